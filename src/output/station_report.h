#pragma once
// The station report: a header block and one fixed-width line per sample, written to the
// station's report file, as an HTML page and on the printer.
#include <string>
#include <string_view>
#include <vector>

#include "model/run_state.h"
#include "model/station_data.h"
#include "model/station_identity.h"
#include "output/table_row.h"
#include "platform/clock.h"
#include "platform/printer.h"

namespace ravo {

inline constexpr const char* kReportFont = "COURIER NEW";
inline constexpr int kReportFontPoints = 12;

// A left text filled out to 34 characters and a right text filled out on the left to 30; a
// longer text is written whole, never cut.
std::string TwoColumnLine(const std::string& left, const std::string& right);

// The header block of the report file, from the station's header and blank fields, its identity
// and the run's copros; line 8 carries the clock's date and time.
std::vector<std::string> TextReportHeader(const StationData& station, const StationIdentity& id,
                                          const RunState& run, Clock& clock);
// The same block for the HTML page: "<html>", "<body>", "<pre>" in place of the two empty lines,
// the title in bold up to the end of line 6. Field texts are HTML-escaped.
std::vector<std::string> HtmlReportHeader(const StationData& station, const StationIdentity& id,
                                          const RunState& run, Clock& clock);
// The lines of the printed header; stores line 8's date and time in the identity's readDateTime.
std::vector<std::string> PrintReportHeaderLines(const StationData& station, StationIdentity& id,
                                                const RunState& run, Clock& clock);
// Prints the header in the report font; a printer error ends the header there. False then.
bool PrintReportHeader(const StationData& station, StationIdentity& id, const RunState& run,
                       Clock& clock, Printer& printer);
// Sends header lines already built to the printer, font first.
bool PrintHeaderLines(Printer& printer, const std::vector<std::string>& lines);

// The report line of one table row (75 characters when no text exceeds its column).
std::string ReportSampleLine(const RowCells& row);

// A report line as it stands inside the HTML page's <pre> block.
std::string HtmlText(std::string_view line);
extern const std::vector<std::string> kHtmlEndLines;

}  // namespace ravo
