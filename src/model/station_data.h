#pragma once
// The open station's data on the acquisition form: the station table `datalog`, the record array
// `StaRecords`, the row cursor and count, the header fields and the blank and standard fields.
// All values are held as text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/strings.h"

namespace ravo {

// Columns of the station table.
enum TableCol : int {
  kColV = 0, kColS, kColDpt, kColRb, kColRa, kColChla, kColPhaeo, kColAcidR, kColQC, kColFilV,
  kColExV, kColFlV, kColFiltCom, kColReadCom
};

struct StationTable {
  static constexpr int kRows = 101;  // row 0 holds the titles, rows 1 to 100 the samples
  static constexpr int kCols = 14;
  static constexpr uint32_t kGrey = 0xE0E0E0;
  static constexpr int kDefaultWidth = -1;  // the table's default column width
  static constexpr std::array<const char*, kCols> kTitles = {
      "V#", "S#", "Dpt", "Rb", "Ra", "Chla", "Phaeo", "AcidR", "QC", "FilV", "ExV", "FlV",
      "FiltCom", "ReadCom"};
  static constexpr std::array<int, kCols> kWidthsTwips = {
      400, 400, 500, 700, 700, 700, 700, 700, 500, 500, 500, 600, kDefaultWidth, kDefaultWidth};

  // Not constexpr: clang 14 crashes evaluating the destruction of a constant-initialized table.
  StationTable() {}

  std::array<std::array<std::string, kCols>, kRows> cells{};
  std::array<std::array<bool, kCols>, kRows> bold{};
  std::array<std::array<bool, kCols>, kRows> grey{};
  int row = 0, col = 0;  // the table's current cell, independent of CurrentRow

  // Grows with every access that may change a cell: a view that drew this revision has nothing
  // to redraw.
  uint64_t revision = 1;

  std::string& at(int r, int c) {
    ++revision;
    return cells.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
  }
  const std::string& at(int r, int c) const {
    return cells.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
  }

  // SetupGrid: bold titles in row 0 and the grey background on columns 0-2 and 5-13 of the
  // sample rows. The sample cells' text is left as it is.
  void setup() {
    ++revision;
    for (int c = 0; c < kCols; ++c) {
      row = 0, col = c;
      bold[0][c] = true;
      cells[0][c] = kTitles[c];
    }
    for (int r = 1; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) grey[r][c] = c <= 2 || c >= 5;
  }

  // A key press on the current cell of a sample row: codes 32 to 127 are appended, Backspace
  // removes the last character, anything else leaves the cell unchanged.
  void typeChar(int code) {
    if (row < 1) return;  // the titles are not typed into
    std::string& text = at(row, col);
    if (code >= 32 && code <= 127) text += static_cast<char>(code);
    else if (code == 8 && !text.empty()) text.pop_back();
  }
};

// The header fields txtStaInfo(k), named by their labels.
enum StaInfoField : int {
  kInfoProcNum = 0, kInfoLineSta, kInfoFluorId, kInfoF, kInfoTau, kInfoFiltrVol, kInfoSampNum,
  kInfoVialNum, kInfoExtrctVol, kInfoFltDate, kInfoFltrTime, kInfoAveBlank,
  kInfoAveCopro1, kInfoAveCopro2  // the copros' running averages
};

// The blank, standard and copro fields txtBlank(k), named by their labels; the end fields hold
// the readings at the station's end.
enum BlankField : int {
  kBeginBlank = 0, kEndBlank, kLowStd, kLowStdEnd, kHighStd, kHighStdEnd,
  kCopro1, kCopro1End, kCopro2, kCopro2End, kAutoCrit
};

// The station-level records, rows 0 to 4 of staRecords: their first field holds the line.
enum StationRecord : int {
  kRecLineSta = 0, kRecFluorometer, kRecBeginBlanks, kRecEndBlanks, kRecProcLine
};
// The proc line's fields that the Cruise Review reads: the proc number, F and tau.
enum ProcLineField : int { kProcLineNum = 0, kProcLineF = 2, kProcLineTau = 3 };
// The fields of a sample's record that the table shows or the run writes. A sample's line is of
// kind "2" and has the fixed mark "'1'", also where the row was never read.
enum SampleField : int {
  kRecLineKind = 0, kRecBottle = 1, kRecDepth = 2, kRecFiltered = 3, kRecExtraction = 4,
  kRecSampleMark = 6, kRecRb = 7, kRecRa = 8,
  kRecBaseRb = 9, kRecBaseRa = 10,  // a base file's Rb and Ra, which the table shows on loading
  kRecFiltererRemark = 11, kRecReaderRemark = 12
};

struct StationData {
  StationTable datalog;
  // The record of table row r is row r + 4; rows 0 to 4 hold the station-level lines.
  std::array<RecordRow, 105> staRecords{};
  int16_t currentRow = 1;
  int16_t sampleCount = 0;
  int16_t numberCounter = 0;

  // Header fields txtStaInfo(0..13) and their labels lblStaInfo(0..14) (14 labels Combo1).
  std::array<std::string, 14> txtStaInfo{};
  std::array<std::string, 15> lblStaInfo = {
      "Proc#:",    "Line.Sta:", "FluorID:",  "F = ",      "tau = ",    "FiltrVol:",
      "Samp # ",   "Vial # ",   "ExtrctVol", "Flt Date ", "FltrTime ", "AveBlank",
      "Ave",       "Ave",       "Initials  "};
  std::string combo1;                    // the operator's initials
  std::vector<std::string> combo1List;  // the initials offered

  // Blank and standard fields txtBlank(0..10) with their labels.
  std::array<std::string, 11> txtBlank = {"", "", "", "", "", "", "", "", "", "", "0.0000"};
  std::array<std::string, 11> lblBlank = {
      "Begin Blank ", "End Blank ", "Low Standard ", "Low Stnd End ", "High Standard ",
      "High Stnd End ", "Copro1 ", "Copro1 End ", "Copro2 ", "Copro2 End ", "AutoCrit: "};

  RecordRow& record(int tableRow) { return staRecords.at(static_cast<size_t>(tableRow + 4)); }

  // What the station's save keeps of the run: every row's readings and remarks, and the blank,
  // standard and copro fields.
  std::vector<std::string> readings() const {
    std::vector<std::string> values;
    values.reserve(10 + 4 * (StationTable::kRows - 1));
    values.assign(txtBlank.begin(), txtBlank.begin() + 10);
    for (int r = 1; r < StationTable::kRows; ++r)
      for (int c : {kColRb, kColRa, kColFiltCom, kColReadCom}) values.push_back(datalog.at(r, c));
    return values;
  }
  // Called when the station is opened and after it is saved.
  void rememberSavedReadings() { savedReadings = readings(); }
  bool readingsUnsaved() const {
    const std::vector<std::string> now = readings();
    if (savedReadings.empty())  // nothing opened yet: any reading at all is unsaved
      return std::any_of(now.begin(), now.end(), [](const std::string& v) { return !v.empty(); });
    return now != savedReadings;
  }

 private:
  std::vector<std::string> savedReadings;
};

}  // namespace ravo
