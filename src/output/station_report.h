#pragma once
// The station report: a header block and one fixed-width line per sample, written to the
// station's report file, as an HTML page and on the printer.
#include <string>
#include <string_view>
#include <vector>

#include "output/table_row.h"

namespace ravo {

struct Session;
class Printer;

inline constexpr const char* kReportFont = "COURIER NEW";
inline constexpr int kReportFontPoints = 12;

// A left text filled out to 34 characters and a right text filled out on the left to 30; a
// longer text is written whole, never cut.
std::string TwoColumnLine(const std::string& left, const std::string& right);

// The header block of the report file; line 8 carries the clock's date and time.
std::vector<std::string> TextReportHeader(const Session& s);
// The same block for the HTML page: "<html>", "<body>", "<pre>" in place of the two empty lines,
// the title in bold up to the end of line 6. Field texts are HTML-escaped.
std::vector<std::string> HtmlReportHeader(const Session& s);
// The lines of the printed header; stores line 8's date and time in ReadDateTime.
std::vector<std::string> PrintReportHeaderLines(Session& s);
// Prints the header in the report font; a printer error ends the header there. False then.
bool PrintReportHeader(Session& s);
// Sends header lines already built to the printer, font first.
bool PrintHeaderLines(Printer& printer, const std::vector<std::string>& lines);

// The report line of one table row (75 characters when no text exceeds its column).
std::string ReportSampleLine(const RowCells& row);

// A report line as it stands inside the HTML page's <pre> block.
std::string HtmlText(std::string_view line);
extern const std::vector<std::string> kHtmlEndLines;

}  // namespace ravo
