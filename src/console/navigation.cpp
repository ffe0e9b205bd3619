// Moving in the run by hand: Skip, Back, Pause/Resume, Quit, and relocation to a table cell.
#include "console/navigation.h"

#include <string>

#include "acquisition/reading_log.h"
#include "acquisition/run_steps.h"
#include "model/session.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {

namespace {

constexpr const char* kSkippedReading = "-99.000";  // station table cells
constexpr const char* kSkippedField = "-99.00";     // blank, standard and copro fields

// The run goes on at the next row, or at the chooser after the last.
void MoveToNextSample(Session& s) {
  StationData& st = s.station;
  if (st.currentRow < st.sampleCount) {
    ++st.currentRow;
    s.acq.command1.caption = "Load Next Sample";
  } else {
    s.acq.command1.caption = "What's Next";
    s.whatsNext.show();
  }
}

void SkipSample(Session& s) {
  StationData& st = s.station;
  const int row = st.currentRow;
  if (row < 1 || row >= StationTable::kRows) return;
  RecordRow& rec = st.record(row);

  s.stats.windowMean = 0;
  s.run.chartColor = kRed;
  s.stats.readCount = 0;
  s.stats.readIndex = 0;
  s.acq.txtStats[0].clear();

  // A row relocated to after its Ra was stored is a finished sample: Skip passes over it and
  // keeps its readings, its results and the vial numbers that follow.
  const std::string& ra = st.datalog.at(row, 4);
  if (!Trim(ra).empty() && ra != kSkippedReading) return MoveToNextSample(s);

  const std::string vial = st.datalog.at(row, 0);
  std::string& rb = st.datalog.at(row, 3);
  if (rb.empty()) rb = kSkippedReading;
  rec[7] = rb;
  st.datalog.at(row, 4) = kSkippedReading;
  rec[8] = kSkippedReading;
  s.run.lastRecorded = {-1, row, 4};
  const std::string line = SampleRecordLine(rec, 8);

  WriteSampleRecord(s, line, ",*");
  MoveToNextSample(s);

  // The skipped vial's number goes to the next sample; every later vial moves down by one.
  const auto first = WholeNumberText(vial);
  if (!first) return;
  st.numberCounter = *first;
  for (int r = st.currentRow; r <= st.sampleCount; ++r) {
    st.datalog.at(r, 0) = std::to_string(st.numberCounter);
    if (r < st.sampleCount && st.numberCounter < INT16_MAX) ++st.numberCounter;
  }
}

// Skipped blank, standard and copro fields: a field of the step being skipped is marked; its
// partner (the end field of a begin step) only while it holds no reading.
void MarkSkipped(Session& s, int k) { RecordBlankField(s, k, kSkippedField); }
void MarkSkippedIfEmpty(std::string& field) {
  if (Trim(field).empty()) field = kSkippedField;
}

// An end reading skipped: the station's samples are read, so the run goes back to the chooser,
// as after the end reading itself.
void BackToChooserAfterBlank(Session& s) {
  s.acq.command1.caption = "What's Next?";
  s.acq.command1.tooltip = s.acq.text4 = "Select what you want to do next...";
  s.whatsNext.show();
}
void BackToChooserInStandby(Session& s) {
  s.run.runMode = "STANDBY";
  ShowEndOfRun(s);
}

void SkipBlank(Session& s) {
  auto& blank = s.station.txtBlank;
  if (s.acq.option1[0].caption == "End Blank") {
    MarkSkipped(s, 1);
    return BackToChooserAfterBlank(s);
  }
  MarkSkipped(s, 0);
  MarkSkippedIfEmpty(blank[1]);
  s.acq.command1.caption = "Load Copro " + s.run.coproLowId;
  s.run.runMode = "COPROS";
}

// The pair, or only the high standard once the low one of the pair is read.
void SkipStandards(Session& s) {
  auto& blank = s.station.txtBlank;
  const bool highOnly = Contains(s.acq.command1.caption, "High");
  if (Contains(s.acq.option1[1].caption, "End")) {
    if (!highOnly) MarkSkipped(s, 3);
    MarkSkipped(s, 5);
    return BackToChooserInStandby(s);
  }
  if (!highOnly) MarkSkipped(s, 2);
  MarkSkipped(s, 4);
  for (size_t i : {3, 5}) MarkSkippedIfEmpty(blank[i]);
  s.acq.command1.caption = "Load Station Sample";
  s.run.runMode = "SAMPLE";
}

void SkipCopro(Session& s) {
  const std::string low = "Load Copro " + s.run.coproLowId;
  const std::string high = "Load Copro " + s.run.coproHighId;
  const bool endCopros = Contains(s.acq.option1[2].caption, "End");
  auto& blank = s.station.txtBlank;
  std::string& caption = s.acq.command1.caption;
  // A copro being read is skipped as at its load step.
  for (const std::string* id : {&s.run.coproLowId, &s.run.coproHighId})
    if (caption == "Reading " + *id || caption == "Save " + *id) caption = "Load Copro " + *id;
  if (caption == low) {
    if (endCopros) {
      MarkSkipped(s, 7);
    } else {
      MarkSkipped(s, 6);
      MarkSkippedIfEmpty(blank[7]);
    }
    caption = high;
    // The high copro is still to be read: its caption only works in copro mode.
    s.run.runMode = "COPROS";
    return;
  }
  if (caption == high) {
    if (endCopros) {
      MarkSkipped(s, 9);
      return BackToChooserInStandby(s);
    }
    MarkSkipped(s, 8);
    MarkSkippedIfEmpty(blank[9]);
    caption = "Load Station Sample";
  }
  s.run.runMode = "SAMPLE";
}

// The run mode and run type of the part of the run a caption set by hand belongs to, so that
// the next Start carries out what the caption says. An added sample stays an added sample.
void AgreeMode(Session& s, const char* mode, int runType) {
  const bool sample = std::string(mode) == "SAMPLE";
  if (s.run.runMode == mode || (sample && s.run.runMode == "ADDED")) return;
  s.run.runMode = mode;
  for (size_t k = 0; k < s.acq.option1.size(); ++k)
    s.acq.option1[k].selected = static_cast<int>(k) == runType;
}
void AgreeSampleMode(Session& s) { AgreeMode(s, "SAMPLE", 3); }

}  // namespace

void Command1Click(Session& s) {
  // The chooser hidden by its Cancel is the way on from here, and from a recalculated station,
  // whose run has no step of its own.
  if (StartsWith(s.acq.command1.caption, "What's Next") || s.run.runMode == "RECALC")
    return s.whatsNext.show();
  StartCommand(s);
}

void SkipClick(Session& s) {
  const std::string& mode = s.run.runMode;
  if (StartsWith(s.acq.command1.caption, "What's Next")) {
    // Every sample is read: there is none to skip, and the chooser is where the run goes on.
    s.whatsNext.show();
  } else if (mode == "SAMPLE") {
    SkipSample(s);
  } else if (mode == "BLANK" || mode == "COPROS" || mode == "STANDARD") {
    // The skipped step's window is saved no more, whatever step the run goes on at.
    s.stats.readCount = 0;
    if (mode == "BLANK") SkipBlank(s);
    else if (mode == "COPROS") SkipCopro(s);
    else SkipStandards(s);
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
  else if (caption == "Save Rb") {
    // The Rb is offered again once the window is full; offered still, the next save would be Ra.
    go("Reading Station Sample", kGreen);
    s.run.rbOffered = false;
  }
  else if (caption == "Acidify" || caption == "Acidified") {
    go("Reading Station Sample", kGreen);
    s.run.rbOffered = false;
  } else if (caption == "Reading Ra") go("Acidify", kBlue);
  else if (caption == "Save Ra") go("Reading Ra", kBlue);
  else if (caption == "Reading Rb") go("Load Station Sample", kMagenta);
  else if (caption == "Reading Begin Blank") go("Load Blank", kMagenta);
  else if (caption == "Reading " + low) go("Load Copro " + low, kMagenta);
  else if (caption == "Reading " + high) go("Load Copro " + high, kMagenta);
  else if (caption == "Load Copro " + low) {
    go("Load Blank", kMagenta);
    AgreeMode(s, "BLANK", 0);
  } else if (caption == "Load Copro " + high) go("Load Copro " + low, kMagenta);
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
    AgreeSampleMode(s);
  } else if (col == 4) {
    s.acq.command1.caption = "Acidify";
    s.run.chartColor = kBlue;
    s.run.rbOffered = true;
    CompareRaWithRowRb(s);
    AgreeSampleMode(s);
  }
}

}  // namespace ravo
