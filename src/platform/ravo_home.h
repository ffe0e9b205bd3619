#pragma once
#include <string>

namespace ravo {

// The native folder that stands for the program's drives: $RAVO_HOME, else ~/.ravo. Read on every
// call, so a test that points RAVO_HOME elsewhere is honoured at once.
std::string RavoHome();

}  // namespace ravo
