#pragma once
// This system's own files and serial line, for main() and the tests that use real ones.
#ifdef _WIN32
#include "platform/win_files.h"
#include "platform/win_serial_line.h"
#else
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#endif

namespace ravo {

#ifdef _WIN32
using NativeFiles = WinFiles;
using NativeSerialLine = WinSerialLine;
#else
using NativeFiles = PosixFiles;
using NativeSerialLine = PosixSerialLine;
#endif

// Whether standard input is a terminal a person types at (a question can be asked there).
bool InputIsTerminal();

}  // namespace ravo
