/*
 * Builds the lines of the station file and of the comma-separated database files as text; opening
 * and writing files is left to the caller. Station file lines are padded fields parted by blanks,
 * while database lines collect row cells, header fields and stamp values in a fixed order and pass
 * through JoinCsv. WriteStationHeader is the one function here that changes the station: database
 * lines built after it carry the begin blank it filled in.
 */
#include "output/station_file_layouts.h"

#include <cmath>
#include <cstdint>

#include "output/csv_field.h"
#include "text/format.h"
#include "text/numbers.h"

namespace ravo {

const char* const kEmptyStationField = "''";

// The 27 names stand in the order in which DatabaseLineA lists its values; nothing checks the
// match, so a column must be moved in both places.
const char* const kLayoutAHeader =
    "CruzID,OccLine,OccStation,ProcessingNumber,Niskin,SCTube Number,FiltrVolume,ExtractedVolume,"
    "Blank,Rb,Ra,TempCalcChl,Depth,DateFiltration,TimeFiltration,ReadDate,ReadTime,ReadBy,"
    "Fluorometer,Copro3-1,"
    "Copro2-5,PreCalibrF,PreCalibrTau,StationType,FluorCTD,CommFilterer,CommReader";

// DatabaseLineB fills these 48 columns by position. The last three are ordered differently from
// layout A: FluorCTD comes after the two comment columns here, before them there.
const char* const kLayoutBHeader =
    "CruzID,OccLine,OccStation,ProcessingNumber,Niskin,SCTube Number,FiltrVolume,ExtractedVolume,"
    "Blank,Rb,Ra,TempAR,TempCalcChl,TempCalcPhae,Depth,DateFiltration,TimeFiltration,ReadDate,"
    "ReadTime,ReadBy,Fluorometer,Copro3-1,"
    "Copro2-5,PreCalF,PreCalTau,QCFlag,CorrRb,CorrRa,CorrFlag,PostCalF,PostCalTau,AverBlank,"
    "AverCalF,AveCalTau,ChloroA,Phaeo,AR,HoursToRun,"
    "StaType1,StaType2,StaType3,TAUP,GV,RBB,RAA,CommFilterer,CommReader,FluorCTD";

namespace {

std::string FourTimes(const std::string& value) {
  return value + " " + value + " " + value + " " + value;
}

// The comma depends on the position and not on the text, so an empty value still holds its column:
// a, an empty value and b give a,,b.
std::string JoinCsv(const std::vector<std::string>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) line += ',';
    line += CsvField(values[i]);
  }
  return line;
}

}  // namespace

std::vector<std::string> WriteStationHeader(StationData& st, const RunState& run) {
  // A reference, so the replacement below is stored in the station and not just in the returned
  // lines.
  std::string& beginBlank = st.txtBlank[kBeginBlank];
  // The test is on the text: "0" with blanks around it is replaced, but "0.0" or an empty field is
  // kept.
  if (Trim(beginBlank) == "0")
    beginBlank = run.beginBlank.empty() ? st.txtStaInfo[kInfoAveBlank] : run.beginBlank;
  // Must follow the step above, because an empty end blank is written as the begin blank already
  // filled in. The station's own end blank field stays empty.
  const std::string& endBlank =
      Trim(st.txtBlank[kEndBlank]).empty() ? beginBlank : st.txtBlank[kEndBlank];
  return {st.txtStaInfo[kInfoLineSta], st.txtStaInfo[kInfoFluorId], FourTimes(beginBlank),
          FourTimes(endBlank),
          st.txtStaInfo[kInfoProcNum] + "  " + std::to_string(st.sampleCount) + "  " +
              st.txtStaInfo[kInfoF] + "  " + st.txtStaInfo[kInfoTau]};
}

// For example, "0.25" scales to 2500 and is written as "02500"; "1.5" gives "15000".
std::string TenThousandths(std::string_view cell) {
  const double scaled = Val(cell) * 10000;
  // RoundHalfEven holds 64 bits; a cell too large for them is still rounded, never overflowed.
  const double rounded = std::fabs(scaled) < 9.0e18 ? static_cast<double>(RoundHalfEven(scaled))
                                                    : std::nearbyint(scaled);
  return FormatNumber(rounded, "00000");
}

std::string StationFileLine(const RowCells& row) {
  const std::string& sample = row[kColS];
  const std::string& depth = row[kColDpt];
  const std::string& filtered = row[kColFilV];
  const std::string& extracted = row[kColExV];
  // A row without a value (an empty line of the base file) stays an empty line.
  if (sample.empty() && depth.empty() && filtered.empty() && extracted.empty() &&
      row[kColRb].empty() && row[kColRa].empty())
    return "";
  std::string line = "2";
  // Right-aligned in its width, and always one blank from the field before: the reader splits
  // on blanks, so a value that fills or overflows its width must not merge with its neighbour.
  auto field = [&line](const std::string& text, int width) {
    // The placeholder goes in before padding, so there is always a first character to test. In
    // width 3, "8" is padded to two blanks and the digit and needs no separator; "100" fills the
    // width and gets one blank in front.
    const std::string padded = Padded(text.empty() ? kEmptyStationField : text, width, "L", "S");
    if (padded.front() != ' ') line += ' ';
    line += padded;
  };
  field(sample, 4);
  field(depth, 5);
  field(filtered, 5);
  field(extracted, 3);
  field("1", 4);
  field("'1'", 4);
  // A reading never taken stays empty: written as a reading it would come back as 0.0000.
  auto reading = [](const std::string& cell) { return cell.empty() ? cell : TenThousandths(cell); };
  field(reading(row[kColRb]), 8);
  field(reading(row[kColRa]), 8);
  return line;
}

void SplitLineSta(std::string_view text, std::string& linePart, std::string& stationPart) {
  linePart.clear();
  stationPart.clear();
  // The blank takes precedence, so "90.5 60" gives line "90.5" and station "60", with the dot
  // kept. "90.90" has no blank and splits at the dot into "90" and "90"; "MOBRA" has neither and
  // is all line.
  auto cut = text.find(' ');
  if (cut == std::string_view::npos) cut = text.find('.');
  if (cut == std::string_view::npos) {
    linePart = std::string(text);
    return;
  }
  linePart = std::string(text.substr(0, cut));
  stationPart = std::string(text.substr(cut + 1));
}

std::string DatabaseLineA(const StationData& station, const StationIdentity& id,
                          const RowCells& row, const DatabaseStamp& stamp) {
  const auto& f = station.txtStaInfo;
  const auto& b = station.txtBlank;
  return JoinCsv({id.cruise, stamp.occLine, stamp.occStation, f[kInfoProcNum], row[kColS],
                  row[kColV], row[kColFilV], row[kColExV], b[kBeginBlank], row[kColRb],
                  row[kColRa], row[kColChla], row[kColDpt], f[kInfoFltDate], f[kInfoFltrTime],
                  stamp.readDate, stamp.readTime, station.combo1, f[kInfoFluorId], b[kCopro1],
                  b[kCopro2], f[kInfoF], f[kInfoTau], id.castType, row[kColFlV],
                  row[kColFiltCom], row[kColReadCom]});
}

std::string DatabaseLineB(const StationData& station, const StationIdentity& id,
                          const RowCells& row, const DatabaseStamp& stamp) {
  const auto& f = station.txtStaInfo;
  const auto& b = station.txtBlank;
  std::vector<std::string> v = {
      id.cruise, stamp.occLine, stamp.occStation, f[kInfoProcNum], row[kColS], row[kColV],
      row[kColFilV], row[kColExV], b[kBeginBlank], row[kColRb], row[kColRa], row[kColAcidR],
      row[kColChla], row[kColPhaeo], row[kColDpt], f[kInfoFltDate], f[kInfoFltrTime],
      stamp.readDate, stamp.readTime, station.combo1, f[kInfoFluorId], b[kCopro1], b[kCopro2],
      f[kInfoF], f[kInfoTau], row[kColQC]};
  // resize gives the total length, not the number added: the 26 values above grow to 31 with empty
  // texts, which puts the average blank in column 32. One value more in the list would be absorbed
  // here without changing the length, but would shift the columns after it.
  v.resize(31);        // CorrRb, CorrRa, CorrFlag, PostCalF, PostCalTau
  v.push_back(f[kInfoAveBlank]);
  // From 32 to 45 values, so thirteen empty columns precede the two comments and FluorCTD in
  // columns 46 to 48.
  v.resize(45);        // AverCalF to RAA
  v.insert(v.end(), {row[kColFiltCom], row[kColReadCom], row[kColFlV]});
  return JoinCsv(v);
}

std::string StationSummaryLine(const StationData& station, const StationIdentity& id,
                               const DatabaseStamp& stamp) {
  // Going through layout B with a row of empty cells keeps the summary under the same 48 columns
  // as the sample lines.
  return DatabaseLineB(station, id, RowCells{}, stamp);
}

}  // namespace ravo
