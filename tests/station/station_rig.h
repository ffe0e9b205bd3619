#pragma once
// A test Session with a station's identity set as the acquisition form's load and the login
// leave it: default settings, processing number 001, the default data folder present (empty).
#include <string>
#include <vector>

#include "support/test_rig.h"

namespace ravo::test {

inline constexpr const char* kDataPath = "Q:\\zirka\\2007\\0707\\chl\\";

struct StationRig : TestRig {
  StationRig() {
    s.id.procNum = "001";
    s.id.dataPath = kDataPath;
    s.id.cruise = "0707SC";
    s.id.backupRoot = "D:\\backup\\";
    s.run.coproLowId = "3-1";
    s.run.coproHighId = "2-5";
    s.station.datalog.setup();
    makeFolder(kDataPath);
  }

  // Creates a folder and every level above it.
  void makeFolder(const std::string& folder) {
    for (size_t i = 0; i < folder.size(); ++i)
      if (folder[i] == '\\' && i > 2) realFiles.createDir(folder.substr(0, i));
  }
  std::string data(const std::string& name) const { return std::string(kDataPath) + name; }
  void writeData(const std::string& name, const std::vector<std::string>& lines) {
    home.write(data(name), lines);
  }
  const std::string& cell(int row, int col) const { return s.station.datalog.at(row, col); }
};

// A base file of the default settings for `count` samples from bottle 7.
inline std::vector<std::string> BaseLines(const std::string& procNum, int count,
                                          const std::string& lineSta = "90.90") {
  std::vector<std::string> lines = {lineSta, "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                                    procNum + "   " + std::to_string(count) + " 0.00987 2.011"};
  for (int i = 0; i < count; ++i) {
    std::string bottle = std::to_string(7 + i);
    if (bottle.size() < 2) bottle = "0" + bottle;
    lines.push_back("2 " + bottle + "    3  138 8 ");
  }
  return lines;
}

}  // namespace ravo::test
