#pragma once
// One program per Ravo home: a lock (flock) on c:\ravo\ravo.lock, which holds the process id of
// its holder, kept for the program's whole run. The kernel lets go of it when the program ends,
// however it ends, so a crash never leaves the home locked. A second program on the same home
// is told who holds it and ends before it writes anything.
#include <string>

namespace ravo {

class HomeLock {
 public:
  HomeLock() = default;
  ~HomeLock();
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;

  // Takes the lock. False, with a sentence for the analyst in `why`, when another program holds
  // it ("Ravo is already running on this Ravo home (process N).") or the lock file cannot be
  // made.
  bool take(std::string& why);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace ravo
