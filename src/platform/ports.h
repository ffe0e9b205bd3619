#pragma once
// The ports the core calls, handed to the program object once.
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/prompter.h"
#include "platform/serial_line.h"

namespace ravo {

struct Ports {
  Files& files;
  Clock& clock;
  Prompter& prompter;
  SerialLine& serial;
  FileDialogs& dialogs;
  Launcher& launcher;
  Printer& printer;
};

}  // namespace ravo
