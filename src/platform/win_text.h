#pragma once
// The program's UTF-8 texts and Windows' wide ones, converted at the system's calls.
#include <string>

namespace ravo {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// The system's sentence for an error code (GetLastError), without its line end.
std::string SystemErrorText(unsigned long code);
// An environment variable as UTF-8; empty when it is not set.
std::string EnvironmentValue(const char* name);

}  // namespace ravo
