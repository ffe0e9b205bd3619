/*
 * Lays out the station report for a text file, an HTML page and the printer. All three take their
 * header from HeaderLines, which gets the read time as text, so they differ just in where that
 * time goes and how the lines are wrapped or sent. ReportSampleLine adds one line per sample below
 * the header, and kHtmlEndLines closes the tags that HtmlReportHeader opens.
 */
#include "output/station_report.h"

#include "text/datetime.h"

namespace ravo {

const std::vector<std::string> kHtmlEndLines = {"</pre>", "</body>", "</html>"};

namespace {

constexpr const char* kTitle = "     V a n t r e l   F l u o r o m e t e r   D a t a   L o g";
constexpr const char* kColumnTitles =
    "     TUBE NISK DEPTH  FILV EXTV    Rb      Ra     CHLA    PHAEO     AR   QC";

// Lines 1 to 14 of the header; `readTime` is line 8's date-and-time text.
std::vector<std::string> HeaderLines(const StationData& station, const StationIdentity& id,
                                     const RunState& run, const std::string& readTime) {
  const auto& f = station.txtStaInfo;
  const auto& b = station.txtBlank;
  // Without a filtration stamp the label is still printed, with nothing after it, so the header
  // keeps its fourteen lines.
  const std::string filtered = id.filtrationStamp ? GeneralDateTime(*id.filtrationStamp) : "";
  // An empty left column, which keeps the two Copro lines in the right one.
  const std::string blanks(34, ' ');
  return {
      "",
      "",
      kTitle,
      "",
      TwoColumnLine("    Expedition: Vantrel " + id.cruise, "Cast " + id.procNum),
      TwoColumnLine("    Ship: " + id.ship, "    Station: " + f[kInfoLineSta]),
      TwoColumnLine("    Filtered: " + filtered, "Fluorometer: " + f[kInfoFluorId]),
      TwoColumnLine("    Read: " + readTime, "F=" + f[kInfoF] + ", tau=" + f[kInfoTau]),
      TwoColumnLine("    Read by: " + station.combo1,
                    "begin/end: " + b[kBeginBlank] + "/" + b[kEndBlank]),
      TwoColumnLine(blanks, "Copro " + run.coproLowId + ": " + b[kCopro1] + "/" + b[kCopro1End]),
      TwoColumnLine(blanks, "Copro " + run.coproHighId + ": " + b[kCopro2] + "/" + b[kCopro2End]),
      "",
      kColumnTitles,
      "    " + std::string(74, '='),
  };
}

std::string Now(Clock& clock) { return GeneralDateTime(clock.now()); }

}  // namespace

// The left text is filled up to 34 characters and the right one is aligned to end at character 64.
std::string TwoColumnLine(const std::string& left, const std::string& right) {
  return Padded(left, 34, "R", "S") + Padded(right, 30, "L", "S");
}

std::vector<std::string> TextReportHeader(const StationData& station, const StationIdentity& id,
                                          const RunState& run, Clock& clock) {
  return HeaderLines(station, id, run, Now(clock));
}

std::vector<std::string> HtmlReportHeader(const StationData& station, const StationIdentity& id,
                                          const RunState& run, Clock& clock) {
  const std::vector<std::string> text = HeaderLines(station, id, run, Now(clock));
  // These four entries replace the first three text lines, two empty ones and the title, so the
  // loop below starts at index 3.
  std::vector<std::string> html = {"<html>", "<body>", "<pre>", std::string("<B>") + kTitle + " "};
  for (size_t i = 3; i < text.size(); ++i) html.push_back(HtmlText(text[i]));
  // Index 6 holds text[5], the ship and station line, since the loop put text[3] at index 4. The
  // closing tag is added after HtmlText, which would have escaped its angle brackets.
  html[6] += "</B>";  // line 6 of the header
  return html;
}

std::vector<std::string> PrintReportHeaderLines(const StationData& station, StationIdentity& id,
                                                const RunState& run, Clock& clock) {
  // The same text is kept in id and printed, so both show one time even if the clock moves on. The
  // text and HTML headers leave id unchanged.
  id.readDateTime = Now(clock);
  return HeaderLines(station, id, run, id.readDateTime);
}

bool PrintHeaderLines(Printer& printer, const std::vector<std::string>& lines) {
  // The font is set before the first line, and the first failure ends the job; lines already
  // accepted are not taken back.
  if (!printer.setFont(kReportFont, kReportFontPoints)) return false;
  for (const std::string& line : lines)
    if (!printer.printLine(line)) return false;
  return true;
}

bool PrintReportHeader(const StationData& station, StationIdentity& id, const RunState& run,
                       Clock& clock, Printer& printer) {
  // The lines are built before printing starts, so id.readDateTime is renewed even when the
  // printer fails.
  return PrintHeaderLines(printer, PrintReportHeaderLines(station, id, run, clock));
}

std::string ReportSampleLine(const RowCells& row) {
  // The widths add up to 75 characters. ResultLine in sample_results.cpp has its own, with 4 for
  // the tube and 7 for phaeo where this has 8 for both, so a change here does not carry over.
  static constexpr struct {
    int col, width;
  } kColumns[] = {{kColV, 8},    {kColS, 6},     {kColDpt, 6},   {kColFilV, 6},
                  {kColExV, 5},  {kColRb, 8},    {kColRa, 8},    {kColChla, 8},
                  {kColPhaeo, 8}, {kColAcidR, 7}, {kColQC, 5}};
  std::string line;
  for (const auto& c : kColumns) line += Padded(row[static_cast<size_t>(c.col)], c.width, "L", "S");
  return line;
}

// Each character is handled once, so the ampersand of an inserted entity is not escaped again.
std::string HtmlText(std::string_view line) {
  std::string out;
  for (char c : line) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace ravo
