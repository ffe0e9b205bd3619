/*
 * Turns a CAL station and the analyst's entries into a calibration record, keeps the records as
 * text files with a CSV index, and finds them again by number or run date. MakeCalibrationRecord
 * resolves the concentrations, runs Calibrate and gathers run date and solid standards;
 * SaveCalibration then numbers the result and writes it. The index is the link between saving and
 * reading: its columns are written and picked out by position, and the highest number read back
 * from it decides the next one. The labels in the record text serve the same way for
 * SourceOfRecord, so both are stored formats.
 */
#include "calibration/calibration_record.h"

#include <cmath>

#include "model/run_state.h"
#include "output/csv_field.h"
#include "platform/files.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The column order is shared by position with SaveCalibration, which writes the values, and
// ReadCalibrationHistory, which picks them as v[0] to v[8]. The header text itself is not checked
// on reading.
constexpr const char* kIndexHeader = "Index,Saved,RunDate,Fluorometer,ProcessingNumber,LineSta,F,Tau,File";
// A line must have exactly this many fields to be read, so a column added to the header needs this
// count changed too.
constexpr size_t kIndexColumns = 9;
constexpr double kLastIndex = 999999;
// The record's lines of the concentrations' source, written and read back.
const std::string kTypedLabel = "Concentrations typed (ug/L): ";
// SourceOfRecord finds each value by its exact label, so a changed label leaves that value empty
// when a record saved earlier is read back.
const std::string kAbsorbanceLabel = "Stock absorbances A664 A750 b (cm): ";
const std::string kStockLabel = "Stock C0 (ug/L): ";
const std::string kDilutionsLabel = "Dilutions (stock mL / total mL): ";

// A number with `significant` significant digits, trailing zeros dropped: 0.0098700 is "0.00987".
std::string Significant(double value, int significant) {
  // The logarithm below needs a positive finite value; others are formatted with `significant` as
  // the number of decimals and keep their trailing zeros.
  if (!(value > 0) || !std::isfinite(value)) return FixedPoint(value, significant);
  // The decimals follow from the power of ten: for 0.00987 and 5 digits the floor of the logarithm
  // is -3, giving 5 - 1 + 3 = 7 decimals; for 2.011 it is 0, giving 4. Large values stop at 0
  // decimals.
  const int decimals = std::max(0, significant - 1 - static_cast<int>(std::floor(std::log10(value))));
  std::string text = FixedPoint(value, decimals);
  // Zeros are dropped only behind a decimal point, otherwise a whole number such as 120000 would
  // shrink to 12.
  if (text.find('.') != std::string::npos) {
    while (EndsWith(text, "0")) text.pop_back();
    if (EndsWith(text, ".")) text.pop_back();
  }
  return text;
}

std::string Fixed(double value, int decimals) { return FixedPoint(value, decimals); }

std::string Column(const std::string& text, int width) { return Padded(text, width, "L", "S"); }

std::string SolidLine(const char* name, const std::optional<double>& value, double f) {
  // A standard without a reading is told apart from one that read 0. With a reading of 100 and F =
  // 0.00987 the line below gives 0.987 ug/mL, times 1000 for 987 ug/L.
  if (!value) return std::string(name) + ": not read";
  // F is ug per mL of extract per reading unit.
  return std::string(name) + ": " + FixedPoint(*value, 4) + " x F = " + FixedPoint(*value * f, 6) +
         " ug/mL = " + FixedPoint(*value * f * 1000, 3) + " ug/L of extract";
}

// The words of a text separated by blanks or commas.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank closes the last word, which would otherwise be lost at the end of the text.
  // Runs of separators give no empty words, so "0.5, 0.01 1" is three words.
  for (char c : text + " ") {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

}  // namespace

std::optional<std::vector<std::optional<double>>> ConcentrationsOf(const ConcentrationSource& s,
                                                                   std::string& error) {
  // The forms are tried in a fixed order: typed concentrations, then absorbances, then a typed
  // stock. The first one that is not blank decides, even if it fails to read, and with typed
  // concentrations the dilutions are not looked at.
  if (!Trim(s.concentrations).empty()) return ParseConcentrations(s.concentrations, error);
  std::optional<double> stock;
  if (!Trim(s.absorbance).empty()) {
    std::vector<double> v;
    const std::vector<std::string> words = Words(s.absorbance);
    for (const std::string& word : words)
      if (const auto n = CalibrationNumber(word)) v.push_back(*n);
    // Both counts are needed: "0.5 x 0.01 1" holds three numbers but four words and is refused. A
    // path length not above 0 also leaves the stock empty and ends in the same error. As an
    // example, "0.8777 0.001 1" gives 0.8767 x 10^6 / 87.67 = 10000 ug/L.
    if (v.size() == 3 && words.size() == 3) stock = StockFromAbsorbance(v[0], v[1], v[2]);
    if (!stock) {
      error = "the stock's absorbances are A664, A750 and the path length b in cm, three numbers "
              "(\"" + s.absorbance + "\")";
      return std::nullopt;
    }
  } else if (!Trim(s.stock).empty()) {
    stock = CalibrationNumber(s.stock);
    if (!stock) {
      error = "the stock concentration is a number in ug/L (\"" + s.stock + "\")";
      return std::nullopt;
    }
  } else {
    error = "give the concentrations, or the stock and the dilutions";
    return std::nullopt;
  }
  const auto dilutions = ParseDilutions(s.dilutions, error);
  if (!dilutions) return std::nullopt;
  // A dilution whose total is not above 0 becomes an empty entry instead of failing the whole
  // series, so the entries keep their place against the station's rows. A stock of 10000 with
  // 1/100 gives 100 ug/L.
  return DilutedConcentrations(*stock, *dilutions);
}

std::optional<CalibrationRecord> MakeCalibrationRecord(Files& files, const Cruise& cruise,
                                                       const CruiseStation& station,
                                                       const ConcentrationSource& source,
                                                       CalibrationEntries entries,
                                                       const std::string& fluorometer,
                                                       const DateTime& now, std::string& error) {
  const auto concentrations = ConcentrationsOf(source, error);
  if (!concentrations) return std::nullopt;
  // `entries` is a copy, and concentrations already in it are replaced by those of the source; its
  // left-out rows and limit are kept.
  entries.concentrations = *concentrations;
  auto cal = Calibrate(cruise, station, entries, error);
  if (!cal) return std::nullopt;
  CalibrationRecord r;
  r.saved = now;
  r.runDate = StationRunDate(station).value_or(now);
  r.fluorometer = fluorometer;
  r.cal = std::move(*cal);
  r.source = source;
  // The stock that the absorbances give is recorded beside them. A dilution of 1/1 returns C0
  // unchanged, and the empty first field keeps typed concentrations from taking precedence. If the
  // absorbances do not read, which can happen when concentrations were typed as well, the stock
  // stays as given and the error is dropped.
  if (!r.source.absorbance.empty()) {
    std::string ignored;
    if (const auto c = ConcentrationsOf({"", "", source.absorbance, "1/1"}, ignored))
      r.source.stock = FixedPoint(*c->front(), 3);
  }
  // The solid standards are optional: without a readable log both stay empty, and the record is
  // still made.
  const std::string log = station.path + ".csv";
  if (files.exists(log))
    if (const auto lines = files.readLines(log)) r.solid = SolidStandardsOfLog(*lines);
  return r;
}

std::optional<DateTime> StationRunDate(const CruiseStation& station) {
  // The first pass wants a read date and time that parse together, from the earliest sample that
  // has them. Dates alone are tried only after all samples have failed this, so a later sample
  // with a time can come before an earlier one without.
  for (const CruiseSample& s : station.samples)
    if (!Trim(s.readDate).empty())
      if (const auto t = ParseDateTime(Trim(s.readDate) + " " + Trim(s.readTime))) return t;
  for (const CruiseSample& s : station.samples)
    if (const auto t = ParseDateTime(Trim(s.readDate))) return t;
  return station.castTime;
}

SolidStandards SolidStandardsOfLog(const std::vector<std::string>& readingLog) {
  SolidStandards solid;
  for (const std::string& line : readingLog) {
    const std::vector<std::string> fields = SplitCsvLine(line);
    // The step's caption is field 2 and the average field 6. Skipping a blank average keeps it
    // from replacing a reading found on an earlier line.
    if (fields.size() < 7 || Trim(fields[6]).empty()) continue;
    const std::string step = Trim(fields[2]);
    // Each match overwrites the one before, so the last line of the step remains. The comparison
    // is with the program's current caption, so a renamed step no longer matches logs written
    // under the old one.
    if (step == Info(RunStep::SaveLowStandard).caption) solid.low = Val(fields[6]);
    if (step == Info(RunStep::SaveHighStandard).caption) solid.high = Val(fields[6]);
  }
  return solid;
}

// The index stores this text and the history reads F back from it, so a final data set works with
// F rounded to five significant digits, not with the full mean. The same holds for tau.
std::string FText(double f) { return Significant(f, 5); }
std::string TauText(double tau) { return Significant(tau, 5); }

// The fixed widths matter: the final data set cuts the first 10 characters off as the date for its
// folder name.
std::string IsoDateTime(const DateTime& t) {
  return ZeroPadded(t.year, 4) + "-" + ZeroPadded(t.month, 2) + "-" + ZeroPadded(t.day, 2) + " " +
         ZeroPadded(t.hour, 2) + ":" + ZeroPadded(t.minute, 2) + ":" + ZeroPadded(t.second, 2);
}

std::vector<std::string> RecordLines(const CalibrationRecord& r) {
  const Calibration& c = r.cal;
  // Index 0 marks a record that SaveCalibration has not numbered, so the same lines can be shown
  // before saving.
  std::vector<std::string> lines = {
      r.index ? "Ravo calibration " + std::to_string(r.index) : "Ravo calibration, not saved yet",
      "Saved: " + IsoDateTime(r.saved),
      "CAL station read: " + IsoDateTime(r.runDate),
      "Fluorometer: " + r.fluorometer,
      "Proc #: " + c.procNum,
      "Line.Sta: " + c.lineSta,
      "Blank: " + c.blank,
  };
  const ConcentrationSource& s = r.source;
  // Only the parts that were given get a line, and a missing line reads back as an empty text.
  if (!s.concentrations.empty()) lines.push_back(kTypedLabel + s.concentrations);
  if (!s.absorbance.empty()) lines.push_back(kAbsorbanceLabel + s.absorbance);
  if (!s.stock.empty()) lines.push_back(kStockLabel + s.stock);
  if (!s.dilutions.empty()) lines.push_back(kDilutionsLabel + s.dilutions);
  lines.push_back("Deviation limit: " + FixedPoint(c.limitPercent, 1) + " %");
  lines.push_back("");
  lines.push_back("  Row        Rb        Ra   C (ug/L)          Fs      tau   Dev %  Loop %  Use");
  for (const CalibrationRow& row : c.rows) {
    // A dash stands for a value the row does not have: Fs, tau and the deviation depend on being
    // above 0 or on Fs being so, while the loop difference is shown for used rows only.
    std::string line = Column(std::to_string(row.row), 5) + Column(row.rb, 10) + Column(row.ra, 10) +
                       Column(row.c ? Fixed(*row.c, 3) : "-", 11) +
                       Column(row.fs > 0 ? Fixed(row.fs, 7) : "-", 12) +
                       Column(row.tau > 0 ? Fixed(row.tau, 4) : "-", 9) +
                       Column(row.fs > 0 ? Fixed(row.deviationPercent, 2) : "-", 8) +
                       Column(row.used() ? Fixed(row.loopPercent, 2) : "-", 8) + "  ";
    line += row.used() ? (row.beyondLimit ? "used, beyond the limit" : "used")
                       : "left out: " + row.leftOutBecause;
    lines.push_back(line);
  }
  lines.push_back("");
  lines.push_back("Rows used: " + std::to_string(c.used));
  // F appears in its rounded setting form first, then as the mean to 8 decimals, so the rounding
  // can be seen.
  lines.push_back("F: " + FText(c.f) + "  (mean of Fs " + Fixed(c.f, 8) + ", SD " + Fixed(c.fSd, 8) +
                  ", CV " + FixedPoint(c.fCv, 2) + " %)");
  lines.push_back("F_fit: " + Fixed(c.fFit, 8) + "  (slope through the origin)");
  lines.push_back("R2: " + FixedPoint(c.r2, 6) + "  (straight line of C on Rb')");
  lines.push_back("tau: " + TauText(c.tau) + "  (mean " + Fixed(c.tau, 5) + ", SD " +
                  Fixed(c.tauSd, 5) + ", CV " + FixedPoint(c.tauCv, 2) + " %)");
  lines.push_back(SolidLine("Low solid standard", r.solid.low, c.f));
  lines.push_back(SolidLine("High solid standard", r.solid.high, c.f));
  return lines;
}

ConcentrationSource SourceOfRecord(const std::vector<std::string>& lines) {
  ConcentrationSource source;
  // Each label is paired with the field it fills; a label that occurs twice leaves the later
  // value.
  const std::pair<const std::string&, std::string*> fields[] = {
      {kTypedLabel, &source.concentrations},
      {kAbsorbanceLabel, &source.absorbance},
      {kStockLabel, &source.stock},
      {kDilutionsLabel, &source.dilutions}};
  for (const std::string& line : lines)
    for (const auto& [label, value] : fields)
      if (StartsWith(line, label)) *value = Trim(line.substr(label.size()));
  // A stock worked out from absorbances is given by them.
  if (!source.absorbance.empty()) source.stock.clear();
  return source;
}

std::vector<CalibrationSummary> ReadCalibrationHistory(Files& files,
                                                       std::vector<std::string>* problems) {
  std::vector<CalibrationSummary> history;
  // No index yet is an empty history and not a problem; an index that exists but cannot be read is
  // reported.
  if (!files.exists(kCalibrationIndex)) return history;
  const auto lines = files.readLines(kCalibrationIndex);
  if (!lines) {
    if (problems) problems->push_back("Unable to read " + files.nativePath(kCalibrationIndex));
    return history;
  }
  // Entry 0 is the header. Entry i is line i + 1 of the file, which is the number a problem names.
  for (size_t i = 1; i < lines->size(); ++i) {
    if (Trim((*lines)[i]).empty()) continue;
    const std::vector<std::string> v = SplitCsvLine((*lines)[i]);
    // With a wrong field count `saved` stays empty, and the test below then stops before it
    // reaches v[6] and v[7], which may not exist.
    const auto saved = v.size() == kIndexColumns ? ParseDateTime(v[1]) : std::nullopt;
    const auto run = v.size() == kIndexColumns ? ParseDateTime(v[2]) : std::nullopt;
    // A number past what an index counts to is no index line (nor a whole number to convert).
    const double index = v.size() == kIndexColumns ? Val(v[0]) : 0;
    if (!saved || !run || index < 1 || index > kLastIndex || Val(v[6]) <= 0 || Val(v[7]) <= 1) {
      if (problems)
        problems->push_back(files.nativePath(kCalibrationIndex) + " line " +
                            std::to_string(i + 1) + " does not read; left out");
      continue;
    }
    // F and tau are kept both as numbers for the arithmetic and as the index's own text for
    // display and export.
    history.push_back({static_cast<int>(index), *saved, *run, v[3], v[4], v[5], Val(v[6]),
                       Val(v[7]), v[6], v[7], v[8]});
  }
  return history;
}

bool SaveCalibration(Files& files, CalibrationRecord& record, std::string& error) {
  if (!files.dirExists(kCalibrationsDir) && !files.createDir(kCalibrationsDir)) {
    error = "Unable to create the folder " + files.nativePath(kCalibrationsDir);
    return false;
  }
  std::vector<std::string> index = {kIndexHeader};
  if (files.exists(kCalibrationIndex)) {
    const auto lines = files.readLines(kCalibrationIndex);
    if (!lines) {
      error = "Unable to read " + files.nativePath(kCalibrationIndex);
      return false;
    }
    // An index file without lines gets the header; otherwise the existing lines are carried over
    // as they stand, including those the history leaves out.
    if (!lines->empty()) index = *lines;
  }
  int last = 0;
  // The highest number counts, not how many there are: after 1, 2 and 5 the next is 6.
  for (const CalibrationSummary& c : ReadCalibrationHistory(files)) last = std::max(last, c.index);
  // Set before RecordLines runs, because the record's title carries the number.
  record.index = last + 1;
  // A record file of that number can only be one whose index line was never written: it holds
  // nothing the history shows, and is replaced.
  const std::string name = "cal" + ZeroPadded(record.index, 3) + ".txt";
  const std::string path = std::string(kCalibrationsDir) + "\\" + name;
  if (!files.writeLines(path, RecordLines(record))) {
    error = "Unable to write " + files.nativePath(path);
    return false;
  }
  const Calibration& c = record.cal;
  std::string line;
  // The order is that of kIndexHeader. The number comes first and is not empty, so each later
  // value gets its comma even when it is empty itself, and the field count holds.
  for (const std::string& v :
       {std::to_string(record.index), IsoDateTime(record.saved), IsoDateTime(record.runDate),
        record.fluorometer, c.procNum, c.lineSta, FText(c.f), TauText(c.tau), name})
    line += (line.empty() ? "" : ",") + CsvField(v);
  index.push_back(line);
  if (!files.writeLines(kCalibrationIndex, index)) {
    // The record file was written first, so it is taken away again when its index line cannot be
    // added.
    files.removeFile(path);
    error = "Unable to write " + files.nativePath(kCalibrationIndex);
    return false;
  }
  return true;
}

std::optional<CalibrationSummary> FindCalibration(const std::vector<CalibrationSummary>& history,
                                                  const std::string& name) {
  const std::string text = Trim(name);
  // A text of digits alone is a number and is not tried as a date, so "20070710" looks for
  // calibration 20070710. "003" finds calibration 3.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    for (const CalibrationSummary& c : history)
      if (c.index == Val(text)) return c;
    return std::nullopt;
  }
  const auto date = ParseDateTime(text);
  if (!date) return std::nullopt;
  std::optional<CalibrationSummary> found;
  // The search runs to the end without stopping, so the last match in history order wins. The time
  // of day is ignored on both sides.
  for (const CalibrationSummary& c : history)
    if (c.runDate.year == date->year && c.runDate.month == date->month && c.runDate.day == date->day)
      found = c;
  return found;
}

}  // namespace ravo
