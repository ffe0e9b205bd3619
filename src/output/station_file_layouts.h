#pragma once
// The station file (five header lines and one fixed-width line per sample) and the
// database-friendly lines: layout A (cruise file, 27 columns), layout B (station and backup files,
// 48 columns) and the station summary line of the backup file.
#include <string>
#include <string_view>
#include <vector>

#include "model/run_state.h"
#include "model/station_data.h"
#include "model/station_identity.h"
#include "output/table_row.h"

namespace ravo {

extern const char* const kLayoutAHeader;
extern const char* const kLayoutBHeader;

// The five header lines of the station file. A begin-blank field showing "0" first takes
// BeginBlank, or the "AveBlank" header field when BeginBlank is empty, and keeps that value.
std::vector<std::string> WriteStationHeader(StationData& station, const RunState& run);

// The sample line: nine right-aligned fixed-width fields, at least one blank apart; Rb and Ra in
// ten-thousandths. An empty S#, Dpt, FilV, ExV, Rb or Ra is written as kEmptyStationField so that
// the fields after it keep their numbers; a row with none of these values is an empty line.
std::string StationFileLine(const RowCells& row);
// An empty cell in a sample line of the station file: two apostrophes, as "'1'" quotes its 1.
extern const char* const kEmptyStationField;
// A reading in the station file's form: value x 10000 rounded halves to even, at least 5 digits.
std::string TenThousandths(std::string_view cell);

// Line and station of a Line.Sta text: split at the first blank, else at the first ".", else the
// whole text is the line and the station is empty.
void SplitLineSta(std::string_view text, std::string& linePart, std::string& stationPart);

// The values a database line takes from outside the table row.
struct DatabaseStamp {
  std::string occLine, occStation;  // SplitLineSta of the Line.Sta field
  std::string readDate, readTime;
};

std::string DatabaseLineA(const StationData& station, const StationIdentity& id,
                          const RowCells& row, const DatabaseStamp& stamp);
std::string DatabaseLineB(const StationData& station, const StationIdentity& id,
                          const RowCells& row, const DatabaseStamp& stamp);
// Layout B with every column taken from the table left empty; the read time as the stamp has it.
std::string StationSummaryLine(const StationData& station, const StationIdentity& id,
                               const DatabaseStamp& stamp);

}  // namespace ravo
