/*
 * Asks isatty whether standard input is a terminal or redirected.
 */
#include <unistd.h>

#include "platform/native_ports.h"

namespace ravo {

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

}  // namespace ravo
