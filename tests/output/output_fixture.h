#pragma once
// A station 007 of the 0707SC cruise: identity, header and blank fields and a 12-sample table
// whose rows differ, so every test can tell which rows reached which file.
#include <string>
#include <vector>

#include "output/station_save.h"
#include "support/test_rig.h"
#include "text/format.h"

namespace ravo::test {

inline const std::string kChlDir = "q:\\zirka\\2007\\0707\\chl\\";
inline const std::string kBackupDir = "d:\\backup\\";

// Station 007's base file as the station save finds it before its first save.
inline const std::vector<std::string> kBase007 = {"93.3 70.0", "BOVARK", "0 0 0 0", "0 0 0 0",
                                                  "007  12  0.00987  2.011",
                                                  "2   7   10  138  8   1 '1'   00000   00000"};

inline void SetDataPath(Session& s, const std::string& dir) {
  StationIdentity& id = s.id;
  id.dataPath = dir;
  id.baseFilePath = dir + "chl" + id.procNum;
  id.prnFilePath = id.baseFilePath + ".prn";
  id.readingLogPath = id.baseFilePath + ".csv";
  id.chldbPath = dir + id.cruise + "Chldb.csv";
}

// Row r with bottle number `bottle`; Rb and Ra grow with the row.
inline void SetRow(Session& s, int r, int bottle) {
  const std::vector<std::string> cells = {
      std::to_string(100 + r), std::to_string(bottle), std::to_string(10 * r),
      FormatNumber(r * 0.1, "#0.0000"), FormatNumber(r * 0.05, "#0.0000"), "4.490", "2.016",
      "1.89", "*", "138", "8", "0.5", "", ""};
  for (int c = 0; c < 14; ++c) s.station.datalog.at(r, c) = cells[static_cast<size_t>(c)];
}

// Station 007 with `samples` rows read, its backup folder on disk.
inline void SetUpStation007(Session& s, const TempHome& home, int samples = 12) {
  StationIdentity& id = s.id;
  id.procNum = "007";
  id.cruise = "0707SC";
  id.ship = "Sable Crest";
  id.backupRoot = kBackupDir;
  SetDataPath(s, kChlDir);
  id.castType = "ROS";
  id.filtrationStamp = DateTime{2026, 12, 16, 10, 0, 0};
  s.run.coproLowId = "3-1";
  s.run.coproHighId = "2-5";
  s.station.txtStaInfo = {"007", "93.3 70.0", "BOVARK", "0.00987", "2.011", "138", "7", "101",
                          "8", "12/16/2026", "10:00:00 AM", "0.0040", "1.530", "5.030"};
  s.station.txtBlank = {"0.0050", "0.0060", "", "", "", "", "1.5300", "1.5400", "5.0300",
                        "5.0400", "0.0000"};
  s.station.combo1 = "TQR";
  s.station.sampleCount = static_cast<int16_t>(samples);
  s.station.currentRow = static_cast<int16_t>(samples);
  for (int r = 1; r <= samples; ++r) SetRow(s, r, 6 + r);
  home.write(kBackupDir + "Readme.txt", {});  // the backup folder, made as the form loads
}

// The station save as the console starts it (console/save_and_print.cpp): the What's Next
// chooser's boxes and choice as the session holds them.
inline void SaveStationAsChosen(Session& s) {
  const WhatsNextForm& chooser = s.whatsNext;
  SaveStation({s.station, s.id, s.run, s.ports.files, s.ports.clock, s.ports.prompter,
               s.ports.printer},
              {chooser.check2[0].checked, chooser.check2[1].checked, chooser.option1[0].selected});
}

struct OutputRig : TestRig {
  OutputRig() { SetUpStation007(s, home); }
  void setDataPath(const std::string& dir) { SetDataPath(s, dir); }
  void setRow(int r, int bottle) { SetRow(s, r, bottle); }
  std::string station(const std::string& name) const { return kChlDir + name; }
};

inline std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') out.back() += line[++i];
    else if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace ravo::test
