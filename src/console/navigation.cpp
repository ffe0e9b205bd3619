// Moving in the run by hand: Skip, Back, Pause/Resume, Quit, and relocation to a table cell.
#include "console/navigation.h"

#include <string>

#include "acquisition/reading_log.h"
#include "console/session.h"
#include "text/numbers.h"

namespace ravo {

namespace {

constexpr const char* kSkippedReading = "-99.000";  // station table cells
constexpr const char* kSkippedField = "-99.00";     // blank, standard and copro fields

void SkipSample(Session& s) {
  StationData& st = s.station;
  const int row = st.currentRow;
  if (row < 1 || row >= StationTable::kRows) return;
  RecordRow& rec = st.record(row);

  const std::string vial = st.datalog.at(row, 0);
  std::string& rb = st.datalog.at(row, 3);
  if (rb.empty()) rb = kSkippedReading;
  rec[7] = rb;
  st.datalog.at(row, 4) = kSkippedReading;
  rec[8] = kSkippedReading;
  const std::string line = SampleRecordLine(rec, 8);

  s.stats.windowMean = 0;
  s.run.chartColor = kRed;
  s.stats.readCount = 0;
  s.stats.readIndex = 0;
  s.acq.txtStats[0].clear();

  WriteSampleRecord(s, line, ",*");

  if (st.currentRow < st.sampleCount) {
    ++st.currentRow;
    s.acq.command1.caption = "Load Next Sample";
  } else {
    s.acq.command1.caption = "What's Next";
    s.whatsNext.show();
  }

  // The skipped vial's number goes to the next sample; every later vial moves down by one.
  const auto first = WholeNumberText(vial);
  if (!first) return;
  st.numberCounter = *first;
  for (int r = st.currentRow; r <= st.sampleCount; ++r) {
    st.datalog.at(r, 0) = std::to_string(st.numberCounter);
    if (r < st.sampleCount && st.numberCounter < INT16_MAX) ++st.numberCounter;
  }
}

void SkipCopro(Session& s) {
  const std::string low = "Load Copro " + s.run.coproLowId;
  const std::string high = "Load Copro " + s.run.coproHighId;
  auto& blank = s.station.txtBlank;
  std::string& caption = s.acq.command1.caption;
  if (caption == low) {
    blank[6] = blank[7] = kSkippedField;
    caption = high;
    // The high copro is still to be read: its caption only works in copro mode.
    s.run.runMode = "COPROS";
    return;
  }
  if (caption == high) {
    blank[8] = blank[9] = kSkippedField;
    caption = "Load Station Sample";
  }
  s.run.runMode = "SAMPLE";
}

}  // namespace

void SkipClick(Session& s) {
  const std::string& mode = s.run.runMode;
  auto& blank = s.station.txtBlank;
  if (mode == "SAMPLE") {
    SkipSample(s);
  } else if (mode == "BLANK") {
    blank[0] = blank[1] = kSkippedField;
    s.acq.command1.caption = "Load Copro " + s.run.coproLowId;
    s.run.runMode = "COPROS";
  } else if (mode == "COPROS") {
    SkipCopro(s);
  } else if (mode == "STANDARD") {
    for (size_t i = 2; i <= 5; ++i) blank[i] = kSkippedField;
    s.acq.command1.caption = "Load Station Sample";
    s.run.runMode = "SAMPLE";
  }
  s.acq.focus = "Command1";
}

void BackClick(Session& s) {
  std::string& caption = s.acq.command1.caption;
  const std::string low = s.run.coproLowId;
  const std::string high = s.run.coproHighId;
  auto go = [&](std::string to, Rgb color) {
    caption = std::move(to);
    s.run.chartColor = color;
  };
  if (caption == "Reading Station Sample") go("Load Station Sample", kMagenta);
  else if (caption == "Save Rb") go("Reading Station Sample", kGreen);
  else if (caption == "Acidify" || caption == "Acidified") {
    go("Reading Station Sample", kGreen);
    s.run.rbOffered = false;
  } else if (caption == "Reading Ra") go("Acidify", kBlue);
  else if (caption == "Save Ra") go("Reading Ra", kBlue);
  else if (caption == "Reading Rb") go("Load Station Sample", kMagenta);
  else if (caption == "Reading Begin Blank") go("Load Blank", kMagenta);
  else if (caption == "Reading " + low) go("Load Copro " + low, kMagenta);
  else if (caption == "Reading " + high) go("Load Copro " + high, kMagenta);
  else if (caption == "Load Copro " + low) go("Load Blank", kMagenta);
  else if (caption == "Load Copro " + high) go("Load Copro " + low, kMagenta);
  s.acq.focus = "Command1";
}

void PauseClick(Session& s) {
  Button& b = s.acq.command2;
  if (b.caption == "&Pause") {
    b.caption = "&Resume";
    b.tooltip = "Click to resume the reading";
    s.run.pausedStatus = s.acq.text4;
    s.acq.text4 = "Sample read suspended, click [Resume] to continue";
  } else if (b.caption == "&Resume") {
    b.caption = "&Pause";
    b.tooltip = "Click to pause the sample reading";
    s.acq.text4 = s.run.pausedStatus;
  }
}

void QuitClick(Session& s) {
  if (s.ports.prompter.ask("Do You Want to Quit? Y/N", "Do You Want to Quit? Y/N",
                           Buttons::YesNoCancel, Icon::Critical) != Answer::Yes)
    return;
  if (s.ports.serial.isOpen()) s.ports.serial.close();
  s.acq.visible = false;
  s.acq.loaded = false;
  s.programEnded = true;
}

void RelocateToCell(Session& s, int row, int col) {
  // The title row holds no sample to read.
  if (row < 1 || row >= StationTable::kRows) return;
  Prompter& p = s.ports.prompter;
  if (p.ask("Do you want to reset the sample logging to this cell?  Y/N",
            "Moving Data Aquistion to selected cell.", Buttons::YesNo,
            Icon::Critical) != Answer::Yes)
    return;
  if (p.ask("Do not use double-clicking to skip samples - use [Skip]; continue edit? Yes to "
            "continue, No to cancel (then click [Skip])",
            "Do not use the double-click relocate feature to skip samples!", Buttons::YesNo,
            Icon::Critical) != Answer::Yes)
    return;
  s.station.datalog.row = row;
  s.station.datalog.col = col;
  s.station.currentRow = static_cast<int16_t>(row);
  if (col == 3) {
    s.acq.command1.caption = "Load Station Sample";
    s.run.chartColor = kMagenta;
    s.run.rbOffered = false;
  } else if (col == 4) {
    s.acq.command1.caption = "Acidify";
    s.run.chartColor = kBlue;
    s.run.rbOffered = true;
  }
}

}  // namespace ravo
