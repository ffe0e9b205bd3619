#pragma once
// One value of a database-friendly comma-separated line.
#include <string>
#include <string_view>

namespace ravo {

// The value as written between the commas: unchanged unless it holds a ",", a double quote or a
// line break, in which case it is enclosed in double quotes with each quote inside doubled, so a
// remark with a comma stays one column instead of shifting every later one.
std::string CsvField(std::string_view text);

}  // namespace ravo
