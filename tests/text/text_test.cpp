/*
 * Pins down number reading, rounding, number patterns, padding, word splitting and dates, mostly
 * by inputs with their exact expected results. One FormatNumber test instead draws 200000 values
 * and compares each result with a reference worked out on printf's digits. The last suite repeats
 * a selection of the checks under two other C library locales, since the results must not depend
 * on the locale.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "text/datetime.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"
#include "support/scoped_locale.h"

namespace ravo {
namespace {

// Blanks inside a number are skipped, so " 1 2 . 5" reads as 12.5, and a second point or sign ends
// the reading. Text with no leading number gives 0, not an error.
TEST(Val, TakesTheLeadingNumber) {
  struct Case { const char* text; double value; } cases[] = {
      {"", 0}, {"abc", 0}, {"12.5abc", 12.5}, {" 1 2 . 5", 12.5}, {"-0.0031", -0.0031},
      {"+7", 7}, {"--5", 0}, {"1.2.3", 1.2}, {".5", 0.5}, {"0707SC", 707}, {"-", 0},
      {"93.3 .7", 93.3}, {"9600,n,8,1", 9600}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

// The range applies to the rounded value: 32767.4 becomes 32767 and fits, while 32767.5 would
// become 32768 and gives nullopt.
TEST(ToInt16, RoundsHalvesToEvenAndReportsOverflow) {
  EXPECT_EQ(ToInt16(40.5), 40);
  EXPECT_EQ(ToInt16(41.5), 42);
  EXPECT_EQ(ToInt16(-2.5), -2);
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(32767.5), std::nullopt);
  EXPECT_EQ(ToInt16(-32768.0), -32768);
  EXPECT_EQ(ToInt16(-32769.0), std::nullopt);
  EXPECT_EQ(TextToInt16("99999"), std::nullopt);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  // Beyond 64 bits the result stays at the nearest limit instead of wrapping; 400 nines are more
  // than a double can hold.
  EXPECT_EQ(RoundHalfEven(1e23), INT64_MAX);
  EXPECT_EQ(RoundHalfEven(-Val(std::string(400, '9'))), INT64_MIN);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

// Rounding works on decimal digits, not on the stored binary value: 2.675 is held slightly below
// the half, yet must show 2.68. A pattern's zeros set a least width, so 1 becomes 00001 but 125000
// keeps its sixth digit. A value that rounds to zero loses its minus.
TEST(FormatNumber, RoundsTheVisibleDecimalHalfAwayFromZero) {
  struct Case { double v; const char* pattern; const char* shown; } cases[] = {
      {2.675, "0.00", "2.68"},      {-99, "#0.000", "-99.000"},  {-99, "0.00", "-99.00"},
      {0, "#0.0000", "0.0000"},     {1.45, "#0.0000", "1.4500"}, {4.4899999, "##0.000", "4.490"},
      {1.8889, "0.00", "1.89"},     {0.30277, "0.0000", "0.3028"}, {1234.5, "#####0", "1235"},
      {2.5, "#####0", "3"},         {0, "#####0", "0"},          {1, "00000", "00001"},
      {125000, "00000", "125000"},  {-990000, "00000", "-990000"}, {-0.0001, "0.00", "0.00"},
      {0.99995, "#0.0000", "1.0000"}, {9.9999, "#0.000", "10.000"}, {0.123, "#0.000", "0.123"},
      {-9.99995, "#0.0000", "-10.0000"},  // just under the half in binary, carried into a new digit
      {-0.00005, "0.0000", "-0.0001"}};
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.v, c.pattern), c.shown) << c.v << " " << c.pattern;
  EXPECT_EQ(FormatNumber(1e300, "#0.0"), "1" + std::string(300, '0') + ".0");
}

// What the formatting must give: printf's "%.14e" digits of the value, rounded half away from
// zero to the pattern's decimals, worked out on the digits as text.
std::string FifteenDigitsRounded(double v, int decimals) {
  char form[64];
  std::snprintf(form, sizeof form, "%.14e", std::fabs(v));
  std::string digits;
  const char* e = std::strchr(form, 'e');
  for (const char* c = form; c < e; ++c)
    if (*c != '.') digits += *c;
  // The value is digits x 10^shift once scaled by 10^decimals.
  const int shift = std::atoi(e + 1) - 14 + decimals;
  std::string whole;
  if (shift >= 0) {
    whole = digits + std::string(shift, '0');
  } else {
    // For 2.675 with two decimals the digits are 267500000000000 and the shift is -12, so three
    // are kept: 267. The next digit, 5, rounds them up to 268, shown as 2.68.
    const int kept = static_cast<int>(digits.size()) + shift;
    whole = kept > 0 ? digits.substr(0, kept) : "0";
    // With nothing kept the first digit still decides: 0.005 at two decimals goes from 0 to 1,
    // shown as 0.01. A negative count means less than a tenth of the last place, which cannot
    // round up and would index before the digits.
    if (kept >= 0 && digits[kept] >= '5') {
      // Trailing nines become zeros and carry to the left; if all were nines, a 1 goes in front,
      // as from 99 to 100.
      int at = static_cast<int>(whole.size()) - 1;
      while (at >= 0 && whole[at] == '9') whole[at--] = '0';
      if (at < 0) whole.insert(0, "1");
      else ++whole[at];
    }
  }
  // For all zeros the search finds nothing, and the limit of size minus one keeps a single zero.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  if (whole.size() <= static_cast<size_t>(decimals)) whole.insert(0, decimals + 1 - whole.size(), '0');
  if (decimals > 0) whole.insert(whole.size() - decimals, ".");
  const bool zero = whole.find_first_not_of("0.") == std::string::npos;
  return (v < 0 && !zero ? "-" : "") + whole;
}

TEST(FormatNumber, GivesTheFifteenDigitFormRoundedForEveryKindOfValue) {
  const test::ScopedLocale c("C", LC_NUMERIC);  // printf's point, whatever the suite runs in
  // The fixed seed draws the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    // The top 53 bits of a draw give a factor from 1 to just under 2, and the exponent runs from
    // -35 to 34, so sizes go from about 3e-11 to 3.4e10.
    double v = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53,
                          static_cast<int>(random() % 70) - 35);
    if (i % 2) {  // a short decimal, as readings and results are
      char text[32];
      // Keeps 1 to 15 significant digits. from_chars reads only a point, which the C locale set
      // above makes snprintf write.
      const int n = std::snprintf(text, sizeof text, "%.*g", static_cast<int>(random() % 15) + 1, v);
      std::from_chars(text, text + n, v);
    }
    if (i % 3 == 0) v = -v;
    const int decimals = static_cast<int>(random() % 7);
    const std::string pattern = decimals ? "0." + std::string(decimals, '0') : "0";
    ASSERT_EQ(FormatNumber(v, pattern), FifteenDigitsRounded(v, decimals)) << v << " " << pattern;
  }
}

TEST(FormatSingle, UsesSevenSignificantDigits) {
  EXPECT_EQ(FormatSingle(1.45f, "#0.0000"), "1.4500");
  EXPECT_EQ(FormatSingle(0.00405f, "#0.0000"), "0.0041");  // 0.004050000 with 7 digits
  EXPECT_EQ(FormatSingle(12.345f, "#0.000"), "12.345");
  EXPECT_EQ(FormatSingle(0.1f, "0.000000000000"), "0.100000000000");
  EXPECT_EQ(FormatNumber(0.1f, "0.000000000000"), "0.100000001490");  // the same float as a double
}

TEST(GeneralNumber, IsTheShortestForm) {
  EXPECT_EQ(GeneralSingle(0.01f), "0.01");
  EXPECT_EQ(GeneralSingle(0.035f), "0.035");
  EXPECT_EQ(GeneralSingle(0.001f), "0.001");
  EXPECT_EQ(GeneralNumber(47), "47");
  EXPECT_EQ(GeneralNumber(0.00001), "1E-05");
}

// The third argument picks the side and the fourth the fill, 0 for zeros and S for blanks. An
// unknown side (X) or fill (x) leaves the text unpadded.
TEST(PadText, FillsWithoutCutting) {
  EXPECT_EQ(Padded("7", 3, "L", "0"), "007");
  EXPECT_EQ(Padded("1234", 3, "L", "0"), "1234");
  EXPECT_EQ(Padded("ab", 4, "r", "S"), "ab  ");
  EXPECT_EQ(Padded("ab", 4, "X", "S"), "ab");
  EXPECT_EQ(Padded("ab", 4, "L", "x"), "ab");
}

TEST(SplitWords, CountsBlankSeparatedWords) {
  RecordRow row{};
  EXPECT_EQ(SplitWords("2 07    3  138 8 ", row), 5);
  EXPECT_EQ(row[0], "2");
  EXPECT_EQ(row[1], "07");
  EXPECT_EQ(row[4], "8");
  RecordRow two{};
  // The count is 1 although both words get a cell: no blank follows the last word, whereas the
  // first text ends in a blank and counts all five. So the result is not the number of filled
  // cells.
  EXPECT_EQ(SplitWords("TQR  PWV", two), 1);
  EXPECT_EQ(two[0], "TQR");
  EXPECT_EQ(two[1], "PWV");
  RecordRow many{};
  SplitWords("a b c d e f g h i j k l m n o p", many);  // 16 words: the last two have no cell
  EXPECT_EQ(many[13], "n");
}

TEST(SplitDateTime, SplitsAtTheFirstBlank) {
  std::string d, t;
  SplitDateTime("12May2003 1300", d, t);
  EXPECT_EQ(d, "12May2003");
  EXPECT_EQ(t, "1300");
  SplitDateTime("5/13/2003 1:05:00 PM", d, t);
  EXPECT_EQ(d, "5/13/2003");
  EXPECT_EQ(t, "1:05:00 PM");
  // The time must be emptied here, not left at the value of the call before.
  SplitDateTime("noblank", d, t);
  EXPECT_EQ(d, "noblank");
  EXPECT_EQ(t, "");
}

TEST(DateTime, WritesAndReadsTheUnitedStatesForms) {
  const DateTime t{2026, 12, 17, 13, 23, 45};
  EXPECT_EQ(GeneralDateTime(t), "12/17/2026 1:23:45 PM");
  EXPECT_EQ(LongTime(DateTime{2003, 5, 13, 0, 5, 9}), "12:05:09 AM");
  EXPECT_EQ(LongTime(DateTime{2003, 5, 13, 12, 5, 9}), "12:05:09 PM");
  EXPECT_EQ(ParseDateTime("May 13 2003 12:00:00"), (DateTime{2003, 5, 13, 12, 0, 0}));
  EXPECT_EQ(ParseDateTime("Jul 15 2007 10:05:23"), (DateTime{2007, 7, 15, 10, 5, 23}));
  EXPECT_EQ(ParseDateTime("5/13/2003 1:05:00 PM"), (DateTime{2003, 5, 13, 13, 5, 0}));
  EXPECT_EQ(ParseDateTime("5/13/2003 23:30:00"), (DateTime{2003, 5, 13, 23, 30, 0}));
  EXPECT_EQ(ParseDateTime("13 May 2003 12:00:00"), (DateTime{2003, 5, 13, 12, 0, 0}));
  EXPECT_EQ(ParseDateTime("bottle 3 fired"), std::nullopt);
  // Each field is in its usual range, so the day has to be checked against the month.
  EXPECT_EQ(ParseDateTime("2/30/2003 10:00:00"), std::nullopt);
  // Eleven digits do not fit a 32-bit integer; such a field must be refused, not wrapped into a
  // plausible number.
  for (const char* tooLong : {"May 99999999999 2003", "13 May 99999999999", "99999999999 May 2003",
                              "5/13/2003 99999999999:00:00", "May 13 2003 12:00:99999999999"})
    EXPECT_EQ(ParseDateTime(tooLong), std::nullopt) << tooLong;
  EXPECT_EQ(AddHours(DateTime{2003, 12, 31, 23, 30, 0}, 1), (DateTime{2004, 1, 1, 0, 30, 0}));
  EXPECT_EQ(To24HourTime("12:05:09 PM"), "12:05:09");
  // The hour 12 AM becomes 0, written without a leading zero, while 12 PM stays 12.
  EXPECT_EQ(To24HourTime("12:05:09 AM"), "0:05:09");
  EXPECT_EQ(To24HourTime("9:15:00 PM"), "21:15:00");
  EXPECT_EQ(To24HourTime("99999999999:00:00 PM"), "99999999999:00:00 PM");  // not a time: kept
}

// Locales with a decimal comma, and Turkish, whose "i" has no upper case of one byte, set as
// QApplication sets the environment's: numbers, dates and letter case are as in the C locale.
class InALocale : public ::testing::TestWithParam<const char*> {};

TEST_P(InALocale, NumbersKeepTheirPointAndLettersFoldAsAscii) {
  const test::ScopedLocale locale(GetParam());
  // With a missing locale the earlier one would stay in force, and the checks below could pass
  // without testing anything.
  ASSERT_TRUE(locale.set()) << GetParam() << " is not installed (scripts/install-deps.sh makes it)";
  EXPECT_DOUBLE_EQ(Val("1.5321"), 1.5321);
  EXPECT_DOUBLE_EQ(Val(" -0.004 (RAW)"), -0.004);
  EXPECT_DOUBLE_EQ(Val("2,5"), 2);  // a comma is never a decimal point
  EXPECT_EQ(FormatNumber(4.4899999, "##0.000"), "4.490");
  EXPECT_EQ(GeneralSingle(0.035f), "0.035");
  EXPECT_EQ(GeneralNumber(1.5e-05), "1.5E-05");
  EXPECT_EQ(GeneralDateTime(DateTime{2026, 12, 17, 9, 5, 1}), "12/17/2026 9:05:01 AM");
  EXPECT_EQ(Upper("line.sta zirka \xE9"), "LINE.STA ZIRKA \xE9");
}

// Test names may not hold the point or hyphen of a locale name, so the first two letters serve, de
// and tr.
INSTANTIATE_TEST_SUITE_P(Locales, InALocale, ::testing::Values("de_DE.UTF-8", "tr_TR.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
}  // namespace ravo
