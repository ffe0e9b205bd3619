#pragma once
// A C library locale for the length of a test, set as QApplication sets the environment's (every
// category unless one is named), and the one before it put back afterwards.
#include <clocale>
#include <string>

namespace ravo::test {

// The tests name POSIX locales; the Windows C library knows the same ones by other names.
inline const char* SystemLocaleName(const char* name) {
#ifdef _WIN32
  if (std::string(name) == "de_DE.UTF-8") return "German_Germany.1252";
  if (std::string(name) == "tr_TR.UTF-8") return "Turkish_Turkey.1254";
#endif
  return name;
}

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name, int category = LC_ALL)
      : category_(category), before_(std::setlocale(category, nullptr)),
        set_(std::setlocale(category, SystemLocaleName(name)) != nullptr) {}
  ~ScopedLocale() { std::setlocale(category_, before_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the system has no such locale (scripts/install-deps.sh makes the tests' ones).
  bool set() const { return set_; }

 private:
  int category_;
  std::string before_;
  bool set_;
};

}  // namespace ravo::test
