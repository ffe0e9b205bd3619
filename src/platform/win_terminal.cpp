/*
 * Asks the C runtime whether standard input is a character device, such as a console.
 */
#include <io.h>
#include <stdio.h>

#include "platform/native_ports.h"

namespace ravo {

bool InputIsTerminal() { return ::_isatty(::_fileno(stdin)) != 0; }

}  // namespace ravo
