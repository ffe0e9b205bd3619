#pragma once
#include <string>

namespace ravo {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the desktop's text editor on a file without waiting for it. False when no editor could
  // be started (the caller tells the analyst which file it was).
  virtual bool editFile(const std::string& nativePath) = 0;
};

}  // namespace ravo
