#pragma once
// Text helpers shared by every subsystem. The program's strings are 8-bit bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ravo {

// Blanks (spaces) removed from both ends, as the program trims field texts.
std::string Trim(std::string_view text);
// Letters A to Z in upper case, every other byte as it is: file names and keywords compare the
// same in every locale (a Turkish one would keep "i" as it is).
std::string Upper(std::string_view text);
char AsciiUpper(char c);
char AsciiLower(char c);
bool IsAsciiDigit(char c);
bool IsAsciiLetter(char c);
// Equal when letter case is folded as Upper folds it.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The first n characters (the whole text when shorter).
std::string Left(std::string_view text, size_t n);
// The last n characters (the whole text when shorter).
std::string Right(std::string_view text, size_t n);
bool Contains(std::string_view text, std::string_view part);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// Every occurrence of `from` replaced by `to` (exact letter case).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Fills `text` out in place to `width`: side "L" adds on the left, "R" on the right (any case);
// fill "0" adds zeros, "S" blanks. A text is never cut; any other side or fill changes nothing.
void PadText(std::string& text, int width, std::string_view side, std::string_view fill);
// The padded copy, for building lines.
std::string Padded(std::string text, int width, std::string_view side, std::string_view fill);

// The UTF-8 byte-order mark an editor may put in front of a file's text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Drops the byte-order marks (one or more) at the start of the first line that is not blank,
// whatever blank lines come before it; a line of marks alone counts as blank. The first value
// would otherwise carry the mark into every file name made from it.
void DropByteOrderMark(std::vector<std::string>& lines);

// A whole number written with leading zeros to at least three characters ("7" -> "007").
std::string ThreeDigits(std::string_view number);

// Splits a text into blank-separated words, appended to the cells of one record row; returns the
// word count C, one less than the number of words when the text does not end in a blank. Words
// past the row's 14 cells are dropped (the row has no cell for them).
using RecordRow = std::array<std::string, 14>;
int16_t SplitWords(std::string_view text, RecordRow& row);

// Splits a date-time text at its first blank: the date before it, the time (blanks included)
// after it. A text without a blank gives the whole text and an empty time.
void SplitDateTime(std::string_view text, std::string& date, std::string& time);

}  // namespace ravo
