// A base or station file opened as the login opens it, then saved and opened again: every value
// the station file carries (S#, Dpt, FilV, ExV, Rb, Ra) reads back as it was saved.
#include <cstdint>
#include <string>

#include "console/station_opening.h"
#include "fuzz_rig.h"
#include "output/station_file_layouts.h"
#include "output/station_save.h"
#include "output/table_row.h"
#include "station/station_file_reader.h"
#include "text/numbers.h"

namespace ravo::fuzz {
namespace {

constexpr const char* kDataPath = "q:\\zirka\\2007\\0707\\chl\\";

void SetIdentity(Session& s) {
  s.id.procNum = "001";
  s.id.cruise = "0707SC";
  s.id.dataPath = kDataPath;
  s.id.backupRoot = "d:\\backup\\";
  s.id.baseFilePath = std::string(kDataPath) + "chl001";
  s.run.coproLowId = "3-1";
  s.run.coproHighId = "2-5";
  s.station.datalog.setup();
}

constexpr int kCarried[] = {kColS, kColDpt, kColFilV, kColExV, kColRb, kColRa};

// The value a cell takes after it was saved and opened again; a row without any value stays
// an empty row.
std::string SavedForm(const RowCells& row, int col) {
  const std::string& cell = row[static_cast<size_t>(col)];
  bool empty = true;
  for (int c : kCarried) empty = empty && row[static_cast<size_t>(c)].empty();
  if (empty) return "";
  // A reading never taken stays empty; a reading keeps four implied decimals.
  if ((col == kColRb || col == kColRa) && !cell.empty())
    return WithImpliedDecimals(TenThousandths(cell));
  return cell;
}

}  // namespace
}  // namespace ravo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ravo;
  fuzz::FuzzRig rig;
  Session& s = rig.s;
  fuzz::SetIdentity(s);
  rig.files.put(s.id.baseFilePath, fuzz::Text(data, size));
  rig.files.put("d:\\backup\\Readme.txt", "");
  OpenStation(s, s.id.baseFilePath);
  if (s.createBase.visible || s.id.baseFilePath != std::string(fuzz::kDataPath) + "chl001") return 0;

  // Rows after a bottle number 1 go to the next cast's file; the rows before it stay here.
  const int samples = s.station.sampleCount;
  int kept = samples;
  for (int r = 2; r <= samples; ++r)
    if (Val(Trim(s.station.datalog.at(r, kColS))) == 1) {
      kept = r - 1;
      break;
    }
  std::vector<RowCells> before;
  for (int r = 1; r <= kept; ++r) before.push_back(TrimmedRow(s.station.datalog, r));
  s.station.currentRow = static_cast<int16_t>(samples);
  // Saved as the chooser starts: no box checked, so no printout and no database files.
  SaveStation({s.station, s.id, s.run, s.ports.files, s.ports.clock, s.ports.prompter,
               s.ports.printer},
              SaveChoice{});
  if (!s.id.stationSaved) fuzz::Fail("the save of an opened station failed");

  fuzz::FuzzPorts reopenPorts;
  reopenPorts.files = rig.files;
  Session again{reopenPorts.ports()};
  MakeDefaultSettings(again.settings);
  fuzz::SetIdentity(again);
  OpenStation(again, again.id.baseFilePath);
  if (again.station.sampleCount != kept)
    fuzz::Fail("saved " + std::to_string(kept) + " samples, reopened " +
               std::to_string(again.station.sampleCount));
  for (int r = 1; r <= kept; ++r) {
    const RowCells after = TrimmedRow(again.station.datalog, r);
    for (int col : fuzz::kCarried) {
      const std::string expected = fuzz::SavedForm(before[static_cast<size_t>(r - 1)], col);
      if (after[static_cast<size_t>(col)] != expected)
        fuzz::Fail("row " + std::to_string(r) + " column " + std::to_string(col) + " saved as \"" +
                   expected + "\" reads back as \"" + after[static_cast<size_t>(col)] +
                   "\"; the saved line: " + StationFileLine(before[static_cast<size_t>(r - 1)]));
    }
  }
  return 0;
}
