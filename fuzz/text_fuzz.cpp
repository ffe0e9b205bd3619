// The numeric value of a text, the display patterns and the other texts read from files and
// the line: no input may crash, and a shown number reads back as the value it shows.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_rig.h"
#include "output/station_file_layouts.h"
#include "platform/posix_serial_line.h"
#include "station/station_file_reader.h"
#include "text/datetime.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo::fuzz {
namespace {

constexpr const char* kPatterns[] = {"#0.000", "#0.0000", "##0.000", "0.00",
                                     "0.0000", "#####0",  "00000"};

// A pattern's decimals: a value it shows is within half its last place of the value.
void CheckShownValue(double value) {
  for (const char* pattern : kPatterns) {
    const std::string shown = FormatNumber(value, pattern);
    const std::string single = FormatSingle(static_cast<float>(value), pattern);
    if (!std::isfinite(value) || std::fabs(value) > 1e9) continue;
    const std::string_view p(pattern);
    const size_t dot = p.find('.');
    const int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(p.size() - dot - 1);
    const double half = 0.5 * std::pow(10.0, -decimals);
    if (std::fabs(Val(shown) - value) > half * (1 + 1e-9) + std::fabs(value) * 1e-14)
      Fail("FormatNumber(" + GeneralNumber(value) + ", \"" + pattern + "\") shows " + shown);
  }
  GeneralNumber(value);
  GeneralSingle(static_cast<float>(value));
}

}  // namespace
}  // namespace ravo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ravo;
  const std::string text = fuzz::Text(data, size);

  const double value = Val(text);
  TextToInt16(text);
  // RoundHalfEven holds 64 bits: its callers keep it within them.
  if (std::fabs(value) < 9.0e18) RoundHalfEven(value);
  fuzz::CheckShownValue(value);
  if (size >= sizeof(double)) {  // the raw bits too: NaN, infinities, denormals
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    fuzz::CheckShownValue(bits);
    ToInt16(bits);
  }

  WithImpliedDecimals(text);
  TenThousandths(text);
  ThreeDigits(text);
  RecordRow row;
  SplitWords(text, row);
  std::string date, time, linePart, stationPart;
  SplitDateTime(text, date, time);
  SplitLineSta(text, linePart, stationPart);
  ParseDateTime(text);
  To24HourTime(text);
  ParseLineSettings(text);
  SplitFileLines(text);
  return 0;
}
