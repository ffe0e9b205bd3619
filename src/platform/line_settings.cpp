/*
 * Turns a text such as "9600,n,8,1" into line settings, or gives nullopt and a reason. The text is
 * cut at its commas first, then the parts are checked from left to right, so the reason names the
 * first one that fails.
 */
#include "platform/line_settings.h"

#include <utility>
#include <vector>

#include "text/strings.h"

namespace ravo {
namespace {

// A whole decimal number made of digits only.
std::optional<int> Digits(std::string_view text) {
  // Nine digits at most keep n within a 32-bit int; a sign or a blank fails below.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::optional<LineSettings> ParseLineSettings(std::string_view text, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<LineSettings> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // The piece after the last comma is stored too, even when empty, so "9600,n,8,1," gives five
    // parts and is refused.
    parts.push_back(Trim(text.substr(start, comma == std::string_view::npos ? text.npos
                                                                             : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4)
    return fail("it needs four parts separated by commas: baud rate, parity, data bits, stop bits");

  LineSettings ls;
  const auto baud = Digits(parts[0]);
  if (!baud) return fail("the baud rate \"" + parts[0] + "\" is not a whole number");
  if (!BaudSettable(*baud))
    return fail("the baud rate " + parts[0] + " cannot be set on this system");
  ls.baud = *baud;

  // The length is checked first, so an empty part never reaches the [0] below.
  if (parts[1].size() != 1) return fail("the parity must be one letter: n, e, o, m or s");
  const char p = AsciiLower(parts[1][0]);
  if (std::string_view("neoms").find(p) == std::string_view::npos)
    return fail("the parity \"" + parts[1] + "\" is not one of n, e, o, m or s");
  ls.parity = p;

  const auto bits = Digits(parts[2]);
  if (!bits || *bits < 5 || *bits > 8)
    return fail("the data bits \"" + parts[2] + "\" must be 5, 6, 7 or 8");
  ls.dataBits = *bits;

  // Compared as text, so "1.0" or "02" is refused.
  if (parts[3] == "1")
    ls.stopBits = StopBits::One;
  else if (parts[3] == "1.5")
    ls.stopBits = StopBits::OneAndHalf;
  else if (parts[3] == "2")
    ls.stopBits = StopBits::Two;
  else
    return fail("the stop bits \"" + parts[3] + "\" must be 1, 1.5 or 2");
  return ls;
}

}  // namespace ravo
