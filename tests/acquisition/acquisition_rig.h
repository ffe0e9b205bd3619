#pragma once
// A test Session with an open 2-sample station as the run steps see it: file names, copro
// identifiers and the records set directly, the reading window of 10 counted readings.
#include <string>
#include <vector>

#include "acquisition/reading_loop.h"
#include "support/test_rig.h"
#include "text/format.h"

namespace ravo::test {

inline constexpr const char* kReadingLog = "q:\\data\\chl001.csv";
inline constexpr const char* kTmpCopy = "d:\\backup\\chl001.tmp";
// DataPath & Cruise & the fluorometer's first four letters, before the history file's suffix.
inline constexpr const char* kHistoryStem = "q:\\data\\0707SCBOVA";

struct AcquisitionRig : TestRig {
  explicit AcquisitionRig(int samples = 2) {
    files.createDir("q:\\data");
    files.createDir("d:\\backup");
    s.id.procNum = "001";
    s.id.dataPath = "q:\\data\\";
    s.id.cruise = "0707SC";
    s.id.baseFilePath = "q:\\data\\chl001";
    s.id.readingLogPath = kReadingLog;
    s.id.tmpFilePath = kTmpCopy;
    s.id.backupRoot = "d:\\backup\\";
    s.id.resultsPrnPath = "d:\\backup\\chl001.prn";
    s.run.coproLowId = "3-1";
    s.run.coproHighId = "2-5";
    s.station.sampleCount = static_cast<int16_t>(samples);
    s.station.txtStaInfo = {"1", "93.3 .7", "BOVARK", "0.00987", "2.011", "138", "7", "2",
                            "8", "", "", "", "", ""};
    for (int row = 1; row <= samples; ++row) {
      RecordRow& r = s.station.record(row);
      r = {std::to_string(100 + row), std::to_string(row + 6), "10", "138", "8", "0.00987",
           "2.011", "", "", "5", "", "", "", ""};
      s.station.datalog.at(row, kColV) = r[0];
      s.station.datalog.at(row, kColS) = r[1];
      s.station.datalog.at(row, kColDpt) = r[2];
    }
  }

  // The window as the reading loop leaves it: mean and spread as displayed, and the count.
  void shown(double mean, const std::string& sd, int count) {
    s.stats.windowMean = static_cast<float>(mean);
    s.acq.txtReading = FormatNumber(mean, "#0.0000");
    s.acq.txtStats[2] = sd;
    s.stats.readCount = static_cast<int16_t>(count);
  }

  // Feeds steady readings through the reading loop, one pass per reading, one second apart; a
  // hold after a stored reading is waited out first, as the analyst would wait it out.
  void read(double value, int n) {
    for (int i = 0; i < n; ++i) {
      if (clock.ms < s.run.holdUntilMs) clock.ms = s.run.holdUntilMs;
      serial.feed("F=" + Padded(FormatNumber(value, "#0.000"), 7, "L", "S") + " (RAW)\r\n");
      ReadingPass(s);
      clock.advanceSeconds(1);
    }
  }

  std::vector<std::string> history(const std::string& suffix) const {
    return home.read(kHistoryStem + suffix);
  }
};

}  // namespace ravo::test
