#pragma once
// A test Session with a small station on the acquisition form: rows 1 to n with V#, S# and Dpt in
// the table and in the station records, and the station's log files named in the temp home.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/settings_lines.h"
#include "support/step_captioned.h"
#include "support/test_rig.h"

namespace ravo::test {

// A printer that lets a test look at the forms at the moment a document is ended.
class WatchingPrinter : public FakePrinter {
 public:
  std::function<void()> onEnd;
  bool endDocument() override {
    if (onEnd) onEnd();
    return FakePrinter::endDocument();
  }
};

class ConsoleTest : public ::testing::Test {
 protected:
  TestRig rig;
  WatchingPrinter printer;
  Session session{Ports{rig.files, rig.clock, rig.prompter, rig.serial, rig.dialogs, rig.launcher,
                        printer}};
  Session& s = session;

  ConsoleTest() {
    s.settings = rig.s.settings;
    s.run.coproLowId = "3-1";
    s.run.coproHighId = "2-5";
    s.id.dataPath = "c:\\data\\";
    s.id.procNum = "003";
    s.id.baseFilePath = "c:\\data\\chl003";
    s.id.readingLogPath = "c:\\data\\chl003.csv";
    s.id.tmpFilePath = "c:\\backup\\chl003.tmp";
    s.id.resultsPrnPath = "c:\\backup\\chl003.prn";
    s.station.txtStaInfo[kInfoF] = "0.00987";  // F
    s.station.txtStaInfo[kInfoTau] = "2.011";  // tau
    s.station.datalog.setup();
    rig.realFiles.createDir("c:\\data");
    rig.realFiles.createDir("c:\\backup");
  }

  // Setting NN's value field rewritten, its title kept.
  void setting(int nn, const std::string& value) { SetValueField(s.settings[nn], value); }

  // A station of n samples whose vials are numbered from firstVial, bottles from 1, depth 10 * i.
  void station(int n, int firstVial = 1) {
    s.station.sampleCount = static_cast<int16_t>(n);
    for (int r = 1; r <= n; ++r) {
      const std::string v = std::to_string(firstVial + r - 1), b = std::to_string(r),
                        d = std::to_string(10 * r);
      s.station.datalog.at(r, kColV) = v;
      s.station.datalog.at(r, kColS) = b;
      s.station.datalog.at(r, kColDpt) = d;
      RecordRow& rec = s.station.record(r);
      rec[kRecLineKind] = "2", rec[kRecBottle] = b, rec[kRecDepth] = d;
      rec[kRecFiltered] = "138", rec[kRecExtraction] = "8";
    }
  }

  std::string& cell(int r, int c) { return s.station.datalog.at(r, c); }
  const std::string& caption() const { return s.acq.command1.caption; }
  void setCaption(const std::string& caption) { SetStepCaptioned(s, caption); }
};

}  // namespace ravo::test
