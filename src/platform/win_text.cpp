/*
 * Converts text between UTF-8 and UTF-16 for the system's calls, and builds error sentences and
 * environment values on those conversions. Each conversion calls the system twice, first for the
 * length and then to fill a string of that size.
 */
#include "platform/win_text.h"

#include <windows.h>

#include "text/strings.h"

namespace ravo {

std::wstring Wide(const std::string& utf8) {
  // The system call fails on a length of 0, so empty text returns first.
  if (utf8.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
  return utf8;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string sentence = n ? Utf8(std::wstring(text, n)) : "error " + std::to_string(code);
  ::LocalFree(text);
  // Trimming takes off the line end first, so the full stop is last and can go: "Access is
  // denied.\r\n" becomes "Access is denied", and callers add their own stop.
  sentence = Trim(sentence);
  if (EndsWith(sentence, ".")) sentence.pop_back();
  return sentence;
}

std::string EnvironmentValue(const char* name) {
  const std::wstring wname = Wide(name);
  const DWORD n = ::GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  const DWORD got = ::GetEnvironmentVariableW(wname.c_str(), value.data(), n);
  // n counts the closing null and got does not: for "abc" they are 4 and 3, so this drops the
  // null.
  value.resize(got);
  return Utf8(value);
}

}  // namespace ravo
