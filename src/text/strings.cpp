/*
 * Works on texts byte by byte, with letter case folded for A to Z alone and no locale consulted.
 * Some helpers return a new string, while the padding, splitting and mark-dropping ones change the
 * caller's objects in place. The comparisons and the padding options share one case folding,
 * through AsciiUpper.
 */
#include "text/strings.h"

#include <algorithm>

namespace ravo {

// Tabs and line ends are kept. A text of blanks alone has no first character to cut from and gives
// an empty string.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z'; }

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Given both ends, std::equal also compares the lengths, so a shorter text is not read past its
  // end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

std::string Left(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

std::string Right(std::string_view text, size_t n) {
  return n >= text.size() ? std::string(text) : std::string(text.substr(text.size() - n));
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first, or the subtraction would wrap around for a text shorter than the
  // suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern is found at the same position again and again, and the loop would not end.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t pos = 0;
  // The search goes on behind the hit in the source text, so inserted text is not searched: "aaa"
  // with "aa" replaced by "a" gives "aa".
  for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size())
    out.append(text.substr(pos, hit - pos)).append(to);
  out.append(text.substr(pos));
  return out;
}

void PadText(std::string& text, int width, std::string_view side, std::string_view fill) {
  // Signed, so that a text longer than the width gives a negative count instead of a huge one.
  const int n = width - static_cast<int>(text.size());
  if (n <= 0) return;
  const std::string s = Upper(side);
  char f;
  if (fill == "0") f = '0';
  else if (Upper(fill) == "S") f = ' ';
  else return;
  if (s == "L") text.insert(0, static_cast<size_t>(n), f);
  else if (s == "R") text.append(static_cast<size_t>(n), f);
}

std::string Padded(std::string text, int width, std::string_view side, std::string_view fill) {
  PadText(text, width, side, fill);
  return text;
}

void DropByteOrderMark(std::vector<std::string>& lines) {
  for (std::string& line : lines) {
    while (line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    // Stopping at the first line with content leaves later lines untouched, marks included.
    if (line.find_first_not_of(" \t") != std::string::npos) return;
  }
}

std::string ThreeDigits(std::string_view number) { return Padded(Trim(number), 3, "L", "0"); }

// The count rises at the blank that ends a word: "a b" gives 1 and "a b " gives 2. Cells are
// appended to, so the caller empties the row first.
int16_t SplitWords(std::string_view text, RecordRow& row) {
  int16_t count = 0;
  char previous = ' ';  // leading blanks open no word
  for (char c : text) {
    if (c != ' ') {
      // Words past the last cell are still counted, though their characters are dropped.
      if (count < static_cast<int16_t>(row.size())) row[static_cast<size_t>(count)] += c;
    } else if (previous != ' ' && count < INT16_MAX) {
      ++count;
    }
    previous = c;
  }
  return count;
}

// The text must not be a view of date or time, because both are emptied before it is read.
void SplitDateTime(std::string_view text, std::string& date, std::string& time) {
  date.clear();
  time.clear();
  const auto blank = text.find(' ');
  if (blank == std::string_view::npos) {
    date = text;
    return;
  }
  date = text.substr(0, blank);
  time = text.substr(blank + 1);
}

}  // namespace ravo
