#include "platform/ravo_home.h"

#include "platform/win_text.h"

namespace ravo {

// The drives are the computer's own; the home is the program's folder on drive c, unless
// RAVO_HOME makes the drives folders of another (a test mode).
std::string RavoHome() {
  const std::string home = EnvironmentValue("RAVO_HOME");
  return home.empty() ? "c:\\ravo" : home;
}

}  // namespace ravo
