#pragma once
// A serial line's settings text, which every system's serial line reads the same way.
#include <optional>
#include <string>
#include <string_view>

namespace ravo {

enum class StopBits { One, OneAndHalf, Two };

// A line settings text such as "9600,n,8,1": baud rate, parity letter (n, e, o, m, s), data bits
// (5 to 8), stop bits (1, 1.5, 2).
struct LineSettings {
  int baud = 9600;
  char parity = 'n';
  int dataBits = 8;
  StopBits stopBits = StopBits::One;
  bool operator==(const LineSettings&) const = default;
};

// nullopt, with a sentence for the analyst in `why`, when the text is not of that form or names a
// rate this system cannot set.
std::optional<LineSettings> ParseLineSettings(std::string_view text, std::string* why = nullptr);

// Whether this system's serial lines can run at the rate (each system's serial line answers).
bool BaudSettable(int baud);

}  // namespace ravo
