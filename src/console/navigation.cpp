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
    SetStep(s, RunStep::LoadNextSample);
  } else {
    SetStep(s, RunStep::EndOfRun);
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
  const std::string& ra = st.datalog.at(row, kColRa);
  if (!Trim(ra).empty() && ra != kSkippedReading) return MoveToNextSample(s);

  const std::string vial = st.datalog.at(row, kColV);
  std::string& rb = st.datalog.at(row, kColRb);
  if (rb.empty()) rb = kSkippedReading;
  rec[kRecRb] = rb;
  st.datalog.at(row, kColRa) = kSkippedReading;
  rec[kRecRa] = kSkippedReading;
  s.run.lastRecorded = {-1, row, kColRa};
  const std::string line = SampleRecordLine(rec, 8);

  WriteSampleRecord(LogsOf(s), line, ",*");
  MoveToNextSample(s);

  // The skipped vial's number goes to the next sample; every later vial moves down by one.
  const auto first = WholeNumberText(vial);
  if (!first) return;
  st.numberCounter = *first;
  for (int r = st.currentRow; r <= st.sampleCount; ++r) {
    st.datalog.at(r, kColV) = std::to_string(st.numberCounter);
    if (r < st.sampleCount && st.numberCounter < INT16_MAX) ++st.numberCounter;
  }
}

// Skipped blank, standard and copro fields: a field of the step being skipped is marked; its
// partner (the end field of a begin step) only while it holds no reading.
void MarkSkipped(StationData& station, RunState& run, int k) {
  RecordBlankField(station, run, k, kSkippedField);
}
void MarkSkippedIfEmpty(std::string& field) {
  if (Trim(field).empty()) field = kSkippedField;
}

// An end reading skipped: the station's samples are read, so the run goes back to the chooser,
// as after the end reading itself.
void BackToChooserAfterBlank(RunState& run, AcquireForm& acq, WhatsNextForm& whatsNext) {
  SetStep(run, acq, RunStep::ChooseNext);
  acq.command1.tooltip = acq.text4 = "Select what you want to do next...";
  whatsNext.show();
}
void BackToChooserInStandby(RunState& run, AcquireForm& acq, WhatsNextForm& whatsNext) {
  run.runMode = RunMode::Standby;
  ShowEndOfRun(run, acq, whatsNext);
}

void SkipBlank(Session& s) {
  auto& blank = s.station.txtBlank;
  if (s.run.options.blank == BlankOption::End) {
    MarkSkipped(s.station, s.run, kEndBlank);
    return BackToChooserAfterBlank(s.run, s.acq, s.whatsNext);
  }
  MarkSkipped(s.station, s.run, kBeginBlank);
  MarkSkippedIfEmpty(blank[kEndBlank]);
  SetStep(s, RunStep::LoadCoproLow);
  s.run.runMode = RunMode::Copros;
}

// The pair, or only the high standard once the low one of the pair is read.
void SkipStandards(Session& s) {
  auto& blank = s.station.txtBlank;
  const bool highOnly = PartOf(s.run.step) == StepOf::HighStandard;
  if (s.run.options.standards == Readings::End) {
    if (!highOnly) MarkSkipped(s.station, s.run, kLowStdEnd);
    MarkSkipped(s.station, s.run, kHighStdEnd);
    return BackToChooserInStandby(s.run, s.acq, s.whatsNext);
  }
  if (!highOnly) MarkSkipped(s.station, s.run, kLowStd);
  MarkSkipped(s.station, s.run, kHighStd);
  for (int i : {kLowStdEnd, kHighStdEnd}) MarkSkippedIfEmpty(blank[i]);
  SetStep(s, RunStep::LoadStationSample);
  s.run.runMode = RunMode::Sample;
}

void SkipCopro(Session& s) {
  const bool endCopros = s.run.options.copros == Readings::End;
  auto& blank = s.station.txtBlank;
  // A copro being read is skipped as at its load step.
  const RunStep step = s.run.step;
  if (step == RunStep::ReadingCoproLow || step == RunStep::SaveCoproLow)
    SetStep(s, RunStep::LoadCoproLow);
  if (step == RunStep::ReadingCoproHigh || step == RunStep::SaveCoproHigh)
    SetStep(s, RunStep::LoadCoproHigh);
  if (s.run.step == RunStep::LoadCoproLow) {
    if (endCopros) {
      MarkSkipped(s.station, s.run, kCopro1End);
    } else {
      MarkSkipped(s.station, s.run, kCopro1);
      MarkSkippedIfEmpty(blank[kCopro1End]);
    }
    SetStep(s, RunStep::LoadCoproHigh);
    // The high copro is still to be read: its caption only works in copro mode.
    s.run.runMode = RunMode::Copros;
    return;
  }
  if (s.run.step == RunStep::LoadCoproHigh) {
    if (endCopros) {
      MarkSkipped(s.station, s.run, kCopro2End);
      return BackToChooserInStandby(s.run, s.acq, s.whatsNext);
    }
    MarkSkipped(s.station, s.run, kCopro2);
    MarkSkippedIfEmpty(blank[kCopro2End]);
    SetStep(s, RunStep::LoadStationSample);
  }
  s.run.runMode = RunMode::Sample;
}

// The run mode and run type of the part of the run a caption set by hand belongs to, so that
// the next Start carries out what the caption says. An added sample stays an added sample.
void AgreeMode(RunState& run, AcquireForm& acq, RunMode mode, RunType runType) {
  const bool sample = mode == RunMode::Sample;
  if (run.runMode == mode || (sample && run.runMode == RunMode::Added)) return;
  run.runMode = mode;
  for (RunType type : kRunTypes) acq.option(type).selected = type == runType;
}
void AgreeSampleMode(RunState& run, AcquireForm& acq) {
  AgreeMode(run, acq, RunMode::Sample, RunType::Samples);
}

}  // namespace

void Command1Click(Session& s) {
  // The chooser hidden by its Cancel is the way on from here, and from a recalculated station,
  // whose run has no step of its own.
  if (AtChooser(s.run.step) || s.run.runMode == RunMode::Recalc) return s.whatsNext.show();
  StartCommand(s);
}

void SkipClick(Session& s) {
  const RunMode mode = s.run.runMode;
  if (AtChooser(s.run.step)) {
    // Every sample is read: there is none to skip, and the chooser is where the run goes on.
    s.whatsNext.show();
  } else if (mode == RunMode::Sample) {
    SkipSample(s);
  } else if (mode == RunMode::Blank || mode == RunMode::Copros || mode == RunMode::Standard) {
    // The skipped step's window is saved no more, whatever step the run goes on at.
    s.stats.readCount = 0;
    if (mode == RunMode::Blank) SkipBlank(s);
    else if (mode == RunMode::Copros) SkipCopro(s);
    else SkipStandards(s);
  }
  s.acq.focus = "Command1";
}

void BackClick(Session& s) {
  const RunStep step = s.run.step;
  auto go = [&](RunStep to, Rgb color) {
    SetStep(s, to);
    s.run.chartColor = color;
  };
  using enum RunStep;
  if (step == ReadingStationSample) go(LoadStationSample, kMagenta);
  else if (step == SaveRb) {
    // The Rb is offered again once the window is full; offered still, the next save would be Ra.
    go(ReadingStationSample, kGreen);
    s.run.rbOffered = false;
  }
  else if (step == Acidify || step == Acidified) {
    go(ReadingStationSample, kGreen);
    s.run.rbOffered = false;
  } else if (step == ReadingRa) go(Acidify, kBlue);
  else if (step == SaveRa) go(ReadingRa, kBlue);
  else if (step == ReadingRb) go(LoadStationSample, kMagenta);
  else if (step == ReadingBeginBlank) go(LoadBlank, kMagenta);
  else if (step == ReadingCoproLow) go(LoadCoproLow, kMagenta);
  else if (step == ReadingCoproHigh) go(LoadCoproHigh, kMagenta);
  else if (step == LoadCoproLow) {
    go(LoadBlank, kMagenta);
    AgreeMode(s.run, s.acq, RunMode::Blank, RunType::Blank);
  } else if (step == LoadCoproHigh) go(LoadCoproLow, kMagenta);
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
  if (col == kColRb) {
    SetStep(s, RunStep::LoadStationSample);
    s.run.chartColor = kMagenta;
    s.run.rbOffered = false;
    AgreeSampleMode(s.run, s.acq);
  } else if (col == kColRa) {
    SetStep(s, RunStep::Acidify);
    s.run.chartColor = kBlue;
    s.run.rbOffered = true;
    CompareRaWithRowRb(s.station, s.run);
    AgreeSampleMode(s.run, s.acq);
  }
}

}  // namespace ravo
