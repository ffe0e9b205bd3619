// The cruise as the review reads it back: a station file, the blank history, the cruise database
// file, the station's CTD header and a station-positions file, separated by lines "@@@". Every
// export line has as many values as its header names, and no reading stops at a bad line.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_rig.h"
#include "review/archive_export.h"
#include "review/control_limits.h"
#include "review/cruise_reader.h"
#include "review/depth_profile.h"
#include "review/recalibration.h"
#include "review/tidy_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ravo;
  fuzz::FuzzRig rig;
  const auto parts = fuzz::Parts(fuzz::Text(data, size), "@@@\n", 5);
  const CruisePaths paths = CruisePathsOf(rig.s.settings);
  rig.files.put(paths.dataPath + "chl001", parts[0]);
  rig.files.put(paths.historyFile("blk"), parts[1]);
  rig.files.put(paths.cruiseDatabaseFile(), parts[2]);
  rig.files.put(paths.ctdDir + Left(paths.cruise, 4) + "001.hdr", parts[3]);
  const Cruise cruise = ReadCruise(rig.files, rig.s.settings);

  for (const HistorySeries& h : cruise.history) ControlLimits(h.values);
  for (const std::string& name : ProfileStations(cruise)) ProfileOf(cruise, name);
  std::string error;
  if (const auto recal = PlanRecalibration(cruise, "0.0100", "2.05", {}, error)) SummaryTable(*recal);

  std::vector<ReadProblem> problems;
  const auto positions =
      ReadStationPositions(SplitFileLines(parts[4]), "positions.csv", problems);
  const auto sb = ArchiveLines(cruise, {{"investigators", "A B"}}, positions, "x.sb");
  bool inData = false;
  long fieldCommas = -1;  // as many in every data line as in the header's /fields= line
  for (const std::string& line : sb) {
    if (line.rfind("/fields=", 0) == 0) fieldCommas = std::count(line.begin(), line.end(), ',');
    // The archive splits at every comma; a value holds no blank or quote.
    if (inData && std::count(line.begin(), line.end(), ',') != fieldCommas)
      fuzz::Fail(".sb line of the wrong width: " + line);
    if ((inData || line.rfind("/", 0) == 0) && line.find_first_of(" \t\"") != std::string::npos)
      fuzz::Fail(".sb line with a blank or a quote: " + line);
    inData = inData || line == "/end_header";
  }
  const auto tidy = TidyLines(cruise);
  const size_t columns = SplitCsvLine(tidy[0]).size();
  for (const std::string& line : tidy)
    if (SplitCsvLine(line).size() != columns) fuzz::Fail("CSV row of the wrong width: " + line);
  return 0;
}
