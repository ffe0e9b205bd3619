#pragma once
// Starts the desktop's editor on a file, without waiting and never through a shell.
#include "platform/launcher.h"

namespace ravo {

class QtLauncher : public Launcher {
 public:
  // In order: the desktop's default application for the file, xdg-open, then $VISUAL or $EDITOR
  // (inside a terminal emulator when there is a display). False when none could be started.
  bool editFile(const std::string& nativePath) override;
};

}  // namespace ravo
