/*
 * Converts between file content and lines, and recognises the names of a rewrite's temporary
 * files; it works on strings alone and opens no file.
 */
#include "platform/file_lines.h"

#include <algorithm>

#include "text/strings.h"

namespace ravo {

std::vector<std::string> SplitFileLines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF pair, which would otherwise add an empty line.
      if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  // A byte-order mark is an editor's, not part of the text.
  DropByteOrderMark(lines);
  return lines;
}

std::string FileContent(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

std::optional<std::string> RewriteTarget(const std::string& entry) {
  constexpr size_t kUnique = 6;
  // The shortest match is nine characters: two dots, a one-letter name and six at the end.
  if (entry.size() < kUnique + 3 || entry[0] != '.' || entry[entry.size() - kUnique - 1] != '.')
    return std::nullopt;
  if (!std::all_of(entry.end() - kUnique, entry.end(),
                   [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }))
    return std::nullopt;
  // ".a.cfg.Ab12Cd" has 13 characters, so 5 are taken from index 1: "a.cfg".
  return entry.substr(1, entry.size() - kUnique - 2);
}

}  // namespace ravo
