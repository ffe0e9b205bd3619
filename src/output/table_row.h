#pragma once
// One station table row as the output files read it: the 14 cells, each trimmed of blanks.
#include <array>
#include <string>

#include "model/station_data.h"
#include "text/strings.h"

namespace ravo {

using RowCells = std::array<std::string, StationTable::kCols>;

inline RowCells TrimmedRow(const StationTable& table, int r) {
  RowCells row;
  for (int c = 0; c < StationTable::kCols; ++c) row[static_cast<size_t>(c)] = Trim(table.at(r, c));
  return row;
}

}  // namespace ravo
