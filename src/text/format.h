#pragma once
// Display patterns. "0" is a required digit and "#" an optional one; the decimals are fixed by the
// pattern. The value is first written as the decimal an analyst would see (15 significant digits
// for a double, 7 for a single-precision value) and that decimal is rounded half away from zero,
// so 2.675 with two decimals shows 2.68. A rounded zero shows no minus sign.
#include <string>
#include <string_view>

namespace ravo {

// Patterns used: "#0.000", "#0.0000", "##0.000", "0.00", "0.0000", "#####0", "00000".
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatSingle(float value, std::string_view pattern);

// The shortest general form of a number as the program prints it in titles and tooltips:
// 0.01 gives "0.01", 47 gives "47", 1e-05 gives "1E-05".
std::string GeneralNumber(double value);
std::string GeneralSingle(float value);

// The other numbers the program writes, as printf's "%0*lld" and "%.*f" write them, with a "."
// whatever the locale: ZeroPadded(7, 2) gives "07", FixedPoint(-12.34567, 4) "-12.3457".
std::string ZeroPadded(long long value, int width);
std::string FixedPoint(double value, int decimals);

}  // namespace ravo
