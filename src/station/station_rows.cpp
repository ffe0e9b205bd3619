/*
 * The station is held twice, as the displayed table and as the record array, and a sample has the
 * same row number in both. Clearing empties the two together. Adding derives a row from the one
 * the station stands on, writes it to both and makes it current.
 */
#include "station/station_rows.h"

#include "model/run_state.h"
#include "model/station_data.h"
#include "platform/prompter.h"
#include "text/format.h"
#include "text/numbers.h"

namespace ravo {
namespace {

constexpr int kMaxRow = 100;

}  // namespace

void ClearStation(StationData& station, RunState& run) {
  run.lastRecorded = {};
  for (auto& row : station.staRecords) row.fill(std::string());
  // Row 0 holds the column titles, so clearing starts below it.
  for (int r = 1; r < StationTable::kRows; ++r)
    for (int c = 0; c < StationTable::kCols; ++c) station.datalog.at(r, c).clear();
}

bool AddSample(StationData& st, Prompter& prompter) {
  // A text with no leading number, or one beyond 16 bits, counts as 0, so the added row gets vial
  // 1.
  const int vial = TextToInt16(st.datalog.at(st.currentRow, kColV)).value_or(0);
  if (st.currentRow >= kMaxRow) {
    prompter.tell("100 Samples is max!  Split your samples into separate runs...");
    return false;
  }
  ++st.currentRow;
  const int row = st.currentRow;
  const RecordRow& previous = st.record(row - 1);
  RecordRow& added = st.record(row);
  const std::string texts[3] = {std::to_string(vial + 1),
                                GeneralNumber(Val(previous[kRecBottle]) + 1), previous[kRecDepth]};
  // One assignment fills table and record alike: after vial 7 and bottle 12 both hold "8", "13"
  // and the same depth.
  for (int c = 0; c < 3; ++c) st.datalog.at(row, c) = added[c] = texts[c];
  st.datalog.at(row, kColFilV) = "138";
  st.datalog.at(row, kColExV) = "8";
  added[kRecBaseRb] = previous[kRecBaseRb];
  added[kRecBaseRa] = previous[kRecBaseRa];
  return true;
}

}  // namespace ravo
