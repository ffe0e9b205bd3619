/*
 * Turns chlorophyll results into casts of points, from two sources that share one set of helpers.
 * For stored stations, the samples are recomputed with the F and tau their file carries; for a
 * station table, the result cells are taken as they stand. Both paths feed AddPoint, which decides
 * where a cast begins, so points must arrive in table order. The name lists skip unread and
 * calibration stations, and neighbours are searched in that same list.
 */
#include "review/depth_profile.h"

#include <algorithm>

#include "model/station_data.h"
#include "output/sample_results.h"
#include "output/station_file_layouts.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr double kNoResult = -99;

// Adds a point, starting a new cast at a bottle number 1 after the first point.
void AddPoint(std::vector<ProfileCast>& casts, const std::string& procNum, ProfilePoint p) {
  // Only the last cast is compared, so one file's points must come together. Bottles 1, 2, 3, 1, 2
  // under one procNum give casts of three and two points.
  if (casts.empty() || casts.back().procNum != procNum ||
      (Val(p.bottle) == 1 && !casts.back().points.empty()))
    casts.push_back({procNum, {}});
  casts.back().points.push_back(std::move(p));
}

ProfilePoint PointOf(const std::string& tube, const std::string& bottle, const std::string& depth,
                     const std::string& chla, const std::string& phaeo, const std::string& acidR,
                     const std::string& qc) {
  // Filled by position: the order must follow ProfilePoint's fields, as swapped texts would still
  // compile.
  return {tube, bottle, depth, chla, phaeo, acidR, qc, Val(depth), Val(chla), Val(phaeo), Val(acidR)};
}

std::string LineOf(const std::string& lineSta) {
  std::string line, station;
  SplitLineSta(lineSta, line, station);
  return Trim(line);
}

}  // namespace

std::vector<std::string> NeighbourStations(const Cruise& cruise, const std::string& lineSta) {
  const std::vector<std::string> all = ProfileStations(cruise);
  const auto at = std::find(all.begin(), all.end(), lineSta);
  // An unread or calibration station is not in the list, so it has no neighbours.
  if (at == all.end()) return {};
  const std::string line = LineOf(lineSta);
  std::vector<std::string> neighbours;
  // The decrement comes before the comparison, so the station itself is not tested and the first
  // entry still is.
  for (auto it = at; it != all.begin();)
    if (LineOf(*--it) == line) {
      neighbours.push_back(*it);
      break;
    }
  for (auto it = at + 1; it != all.end(); ++it)
    if (LineOf(*it) == line) {
      neighbours.push_back(*it);
      break;
    }
  return neighbours;
}

std::vector<std::string> ProfileStations(const Cruise& cruise) {
  std::vector<std::string> names;
  for (const CruiseStation& st : cruise.stations)
    if (st.read && !IsCalStation(st) && std::find(names.begin(), names.end(), st.lineSta) == names.end())
      names.push_back(st.lineSta);
  return names;
}

DepthProfile ProfileOf(const Cruise& cruise, const std::string& lineSta) {
  DepthProfile profile{lineSta, {}};
  for (const CruiseStation& st : cruise.stations) {
    if (!st.read || st.lineSta != lineSta) continue;
    // An F or tau that StationResults refuses yields no results, so that file adds no cast.
    const double f = Val(st.f), tau = Val(st.tau);
    for (const StationSampleResult& r : StationResults(cruise, st, f, tau)) {
      if (r.result.chlaValue == kNoResult && r.result.ratioValue == kNoResult) continue;
      const CruiseSample& s = *r.sample;
      AddPoint(profile.casts, st.procNum,
               PointOf(s.tube, s.niskin, s.depth, r.result.chla, r.result.phaeo, r.result.acidR,
                       r.result.qc));
    }
  }
  return profile;
}

DepthProfile ProfileOfTable(const StationTable& table, int rows, const std::string& lineSta,
                            const std::string& procNum) {
  DepthProfile profile{lineSta, {}};
  // Row 0 is not read, and the cap keeps a larger `rows` inside the table.
  for (int r = 1; r <= std::min(rows, StationTable::kRows - 1); ++r) {
    const std::string chla = Trim(table.at(r, kColChla));
    if (chla.empty() || Val(chla) == kNoResult) continue;
    AddPoint(profile.casts, procNum,
             PointOf(Trim(table.at(r, kColV)), Trim(table.at(r, kColS)), Trim(table.at(r, kColDpt)), chla,
                     Trim(table.at(r, kColPhaeo)), Trim(table.at(r, kColAcidR)), Trim(table.at(r, kColQC))));
  }
  return profile;
}

}  // namespace ravo
