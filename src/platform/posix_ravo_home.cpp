/*
 * Takes RAVO_HOME as it stands, else puts .ravo below HOME, the password entry's folder or /tmp;
 * an empty variable counts as unset.
 */
#include "platform/ravo_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace ravo {

std::string RavoHome() {
  if (const char* home = std::getenv("RAVO_HOME"); home && *home) return home;
  const char* user = std::getenv("HOME");
  if (!user || !*user) {
    const passwd* pw = getpwuid(getuid());
    user = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
  }
  return std::string(user) + "/.ravo";
}

}  // namespace ravo
