#pragma once
// A small cruise on a fresh Ravo home with the default settings (data path
// Q:\zirka\2007\0707\chl\, cruise 0707SC, fluorometer BOVARK, copros 3-1 and 2-5).
#include <string>
#include <vector>

#include "output/station_file_layouts.h"
#include "review/cruise_reader.h"
#include "station/station_rig.h"

namespace ravo::test {

inline constexpr const char* kCtdDir = "Q:\\zirka\\2007\\0707\\CTD\\";

// A station file after a run: the header and one line per (bottle, depth, Rb, Ra) in the station
// file's fixed widths, readings in ten-thousandths.
struct Bottle {
  int bottle;
  int depth;
  const char* rb;
  const char* ra;
};
inline std::vector<std::string> ReadStationLines(const std::string& procNum,
                                                 const std::string& lineSta,
                                                 const std::vector<Bottle>& bottles,
                                                 const std::string& blank = "0.0041",
                                                 const std::string& f = "0.00987",
                                                 const std::string& tau = "2.011") {
  std::vector<std::string> lines = {lineSta, "BOVARK", blank + " " + blank + " " + blank + " " + blank,
                                    blank + " " + blank + " " + blank + " " + blank,
                                    procNum + "  " + std::to_string(bottles.size()) + "  " + f +
                                        "  " + tau};
  for (const Bottle& b : bottles)
    lines.push_back("2" + Padded(std::to_string(b.bottle), 4, "L", "S") +
                    Padded(std::to_string(b.depth), 5, "L", "S") + "  138  8   1 '1'" +
                    Padded(b.rb, 8, "L", "S") + Padded(b.ra, 8, "L", "S"));
  return lines;
}

inline std::string kLayoutAHeaderForTest() { return kLayoutAHeader; }

// A cruise database line (layout A) of a station's bottle with its tube.
inline std::string DbLine(const std::string& procNum, const std::string& niskin,
                          const std::string& tube) {
  return "0707SC,93.3,70.0," + procNum + "," + niskin + "," + tube +
         ",138,8,0.0041,0.2752,0.2049,0.080,150,7/15/2007,4:52:40 AM,7/15/2007,13:05:09,TQR,"
         "BOVARK,1.5307,5.0322,0.00987,2.011,ROS,,\"filtered late, kept cold\",";
}

struct ReviewRig : StationRig {
  Cruise read() { return ReadCruise(files, s.settings); }
};

}  // namespace ravo::test
