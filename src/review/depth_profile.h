#pragma once
// Depth profiles: chlorophyll-a and phaeopigment against depth, one line per cast, each point
// with its QC flag and the tube and bottle that name it.
#include <string>
#include <vector>

#include "review/cruise.h"

namespace ravo {

struct StationTable;

struct ProfilePoint {
  std::string tube, bottle, depthText, chlaText, phaeoText, acidRText, qc;
  double depth = 0, chla = 0, phaeo = 0, acidR = 0;
};

struct ProfileCast {
  std::string procNum;  // the station file (a second cast has a Proc # of its own)
  std::vector<ProfilePoint> points;  // in table order
};

struct DepthProfile {
  std::string lineSta;
  std::vector<ProfileCast> casts;
};

// The Line.Sta texts of the cruise's read stations, in order of their first Proc #.
std::vector<std::string> ProfileStations(const Cruise& cruise);

// The stations just before and after `lineSta` among ProfileStations that lie on the same line
// (the first word of Line.Sta: "93.3" of "93.3 70.0"), to draw beside it; none, one or two.
std::vector<std::string> NeighbourStations(const Cruise& cruise, const std::string& lineSta);

// Every read station file of the Line.Sta is a cast; within one file a bottle number 1 after the
// first row starts another. Samples without a result (skipped, -99) are left out.
DepthProfile ProfileOf(const Cruise& cruise, const std::string& lineSta);

// The open station while it is read: the table's rows 1 to `rows` that hold results.
DepthProfile ProfileOfTable(const StationTable& table, int rows, const std::string& lineSta,
                            const std::string& procNum);

}  // namespace ravo
