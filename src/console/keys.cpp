// Function keys, Enter and the space bar on the acquisition form; replacing the last recorded
// value with the current raw or average reading.
#include "console/keys.h"

#include <optional>

#include "acquisition/run_steps.h"
#include "console/acquire_setup.h"
#include "console/dialog_handlers.h"
#include "console/save_and_print.h"
#include "model/session.h"
#include "output/sample_results.h"
#include "output/station_save.h"
#include "settings/settings_file.h"
#include "station/station_rows.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {

namespace {

bool Yes(Prompter& prompter, const char* prompt, const char* title, Buttons buttons,
         Icon icon = Icon::None) {
  return prompter.ask(prompt, title, buttons, icon) == Answer::Yes;
}

void SaveAndStartOver(Session& s) {
  SaveAndPrint(s);
  // A save given up on keeps the settings file's last station, so the unsaved one is run again.
  if (s.id.stationSaved) SaveStationSettings(s);
  s.run.runMode = RunMode::Blank;
  ChooseBeginReadings(s);
  SelectRunType(s, RunType::Blank);
  s.acq.txtStats[0].clear();
  SetStep(s, RunStep::LoadBlank);
  s.acq.text4 = "Load Blank then press <spacebar> or click [Start] when stable";
  s.acq.command1.tooltip = "Load Blank then click here when stable";
}

// F3: lets the coming Ra stand although it is above Rb; only once the sample is acidified.
void AllowRaOverRb(RunState& run, AcquireForm& acq) {
  if (!acq.option(RunType::Samples).selected || run.step != RunStep::Acidified) return;
  if (static_cast<float>(Val(acq.txtReading)) > run.savedRb) {
    SetStep(run, acq, RunStep::ReadingRa);
    run.allowRaOverRb = true;
  }
  acq.text4 = "Manual overide; Ra is higher than Rb but who cares.";
}

void Recalculate(Session& s) {
  if (s.run.runMode == RunMode::Reload || s.run.runMode == RunMode::Blank) {
    RecalcStation(s.station, s.run, s.id, s.ports.files, s.ports.prompter);
    s.whatsNext.select(WhatsNextForm::kPrintSave);
    s.whatsNext.show();
  } else {
    ComputeSample(s.station, s.run, s.id, s.ports.files, s.ports.prompter);
  }
}

void RestartAtBeginBlank(Session& s) {
  SetStep(s, RunStep::LoadBlank);
  s.stats.readCount = 0;
  s.run.chartColor = kMagenta;
  ChooseBeginReadings(s);
  SelectRunType(s, RunType::Blank);
}

void ResetProgram(Session& s) {
  SetStep(s, RunStep::Start);
  s.run.runMode = RunMode::Blank;
  // The run types as the program starts: none selected, each option for the begin readings.
  for (Option& o : s.acq.option1) o.selected = false;
  ChooseBeginReadings(s);
  ClearStation(s.station, s.run);
  s.run.rbOffered = false;
  // The load numbers the station from setting 21, which opening a station has already moved on
  // to the station being run: the reset opens that station again, not the one after it.
  const std::string procNum = s.id.procNum;
  LoadAcquireForm(s);
  if (!procNum.empty()) {
    s.id.procNum = procNum;
    s.station.txtStaInfo[kInfoProcNum] = GeneralNumber(Val(procNum));
  }
}

// The space bar from "&Start": the step to load, by the first selected run type.
void SpaceFromStart(Session& s) {
  const std::string& low = s.run.coproLowId;
  struct Step {
    RunStep step;
    std::string tooltip, instruction;
    std::optional<RunMode> mode;  // the run mode whose Start carries out the step
  };
  const Step steps[] = {
      {RunStep::LoadBlank, "Load Blank then click here when stable",
       "Load the blank and click [Start] or press <Spacebar>.", RunMode::Blank},
      {RunStep::LoadLowStandard, "Load Standard then click here when stable",
       "Load the Standard and click [Start] or press <Spacebar>.", RunMode::Standard},
      {RunStep::LoadCopro1, "Load Copro " + low + " then click here when stable",
       "Load Copro " + low + " and click [Start] or press <Spacebar>.", RunMode::Copros},
      {RunStep::LoadSample, "Load Sample then click here when stable",
       "Load the Sample and click [Start] or press <Spacebar>.", RunMode::Sample}};
  Step step{RunStep::Start, "Click to Start", "Click [Start] or press <Spacebar>.", {}};
  for (RunType type : kRunTypes) {
    if (s.acq.option(type).selected) {
      step = steps[Index(type)];
      break;
    }
  }
  // A run type stays selected after a standby or the change-step dialog's "Start", whose run
  // mode is no run type's: the step loaded is then that run type's. An added sample stays one.
  const bool added = s.run.runMode == RunMode::Added && step.mode == RunMode::Sample;
  if (step.mode && !added) s.run.runMode = *step.mode;
  SetStep(s, step.step);
  s.acq.command1.tooltip = step.tooltip;
  s.acq.text4 = step.instruction;
}

bool SampleRow(int row) { return row >= 1 && row < StationTable::kRows; }

// The value the step caption says was recorded last, where the run is still in the part of the
// station that recorded it; none where the caption follows no such reading (a blank, standard or
// copro step after the samples' last Ra, an end blank under "What's Next?", ...).
struct LastValue {
  std::string* text = nullptr;
  // A sample's step: its results are computed after the replacement, also when the row before
  // the first sample (the title row) has nothing to replace.
  bool sampleStep = false;
};

LastValue LastRecordedValue(const RunState& run, const AcquireForm& acq, StationData& station) {
  const RunStep step = run.step;
  const RunMode mode = run.runMode;
  const bool sampling = Sampling(mode);
  const RunOptions& options = run.options;
  auto& blank = station.txtBlank;
  auto& table = station.datalog;
  const int row = station.currentRow;
  auto cell = [&](int r, int c) { return SampleRow(r) ? &table.at(r, c) : nullptr; };

  if (step == RunStep::Acidify) return {sampling ? cell(row, kColRb) : nullptr};
  if (step == RunStep::LoadLowStandard) return {};  // no blank is read before the standards
  if (step == RunStep::LoadHighStandard)
    return {mode == RunMode::Standard
                ? &blank[options.standards == Readings::End ? kLowStdEnd : kLowStd]
                : nullptr};
  if (step == RunStep::LoadCoproLow)
    return {mode == RunMode::Copros && options.blank == BlankOption::Begin ? &blank[kBeginBlank]
                                                                           : nullptr};
  if (step == RunStep::LoadCoproHigh)
    return {mode == RunMode::Copros ? &blank[options.copros == Readings::End ? kCopro1End : kCopro1]
                                    : nullptr};
  // After the begin high standard the copros' run type is selected, after the high copro the
  // samples'.
  if (step == RunStep::LoadFirstSample)
    return {mode == RunMode::Sample
                ? &blank[acq.option(RunType::Copros).selected ? kHighStd : kCopro2]
                : nullptr};
  if (!sampling) return {};
  if (AtChooser(step)) return {cell(row, kColRa), true};
  // The sample just finished is the row before the current one; never the title row.
  if (KindOf(step) == StepKind::Load) return {cell(row - 1, kColRa), true};
  return {};
}

// The text of the value recorded last; none before the station's first reading.
const std::string* RecordedLast(const RunState& run, StationData& station) {
  const RunState::Recorded& last = run.lastRecorded;
  if (last.blankField >= 0 && last.blankField < kAutoCrit)
    return &station.txtBlank[static_cast<size_t>(last.blankField)];
  if (SampleRow(last.row)) return &station.datalog.at(last.row, last.column);
  return nullptr;
}

// The run's copy of a blank goes with its field: the samples subtract the replaced begin blank.
void KeepRunBlank(const StationData& station, RunState& run, const std::string* text,
                  const std::string& value) {
  if (text == &station.txtBlank[kBeginBlank]) run.beginBlank = value;
  if (text == &station.txtBlank[kEndBlank]) run.endBlank = value;
}

}  // namespace

void ReplaceLastValue(Session& s, const std::string& value, ReplaceBy by) {
  // An empty display has no reading to offer: the recorded value is kept.
  if (Trim(value).empty()) return;
  const std::string& caption = s.acq.command1.caption;
  if (by == ReplaceBy::MeanBox && AtChooser(s.run.step)) return;
  LastValue last = LastRecordedValue(s.run, s.acq, s.station);
  // A step reached again by Back, relocation or the change-step dialog names a value that a
  // later reading has followed: only the value recorded last is ever replaced.
  if (last.text && last.text != RecordedLast(s.run, s.station)) last = {};
  if (last.text) {
    *last.text = value;
    KeepRunBlank(s.station, s.run, last.text, value);
  }
  if (by == ReplaceBy::MeanBox) return;  // F6 computes a sample later
  if (last.sampleStep)
    return ComputeSample(s.station, s.run, s.id, s.ports.files, s.ports.prompter);
  if (last.text) return;
  s.ports.prompter.tell(std::string(by == ReplaceBy::F5 ? "F5" : "F7") +
                            " replaced nothing: the step \"" + caption +
                            "\" follows no recorded reading that the " +
                            (by == ReplaceBy::F5 ? "last raw reading" : "current average") +
                            " could replace.",
                        kProgramTitle, Icon::Exclamation);
}

bool HandleFormKey(Session& s, Key key) {
  switch (key) {
    case Key::F1:
      s.ports.prompter.tell("Help is not available yet, look at tips with mouseover");
      return true;
    case Key::F2:
      if (Yes(s.ports.prompter, "Do you want to save the datalog?", "Save Data?",
              Buttons::YesNoCancel))
        SaveAndStartOver(s);
      return true;
    case Key::F3:
      if (Yes(s.ports.prompter, "Do you want to allow Ra > Rb?", "Override?", Buttons::YesNoCancel))
        AllowRaOverRb(s.run, s.acq);
      return true;
    case Key::F4:
      if (Yes(s.ports.prompter, "Do you want to reset the current process to another? Y/N",
              "Change step?", Buttons::YesNo, Icon::Critical))
        ShowChangeStep(s);
      return true;
    case Key::F5:
      ReplaceLastValue(s, s.stats.lastRaw, ReplaceBy::F5);
      return true;
    case Key::F6:
      if (Yes(s.ports.prompter, "Recalculate all values? Y/N", "Recalculate?", Buttons::YesNo,
              Icon::Critical))
        Recalculate(s);
      return true;
    case Key::F7:
      ReplaceLastValue(s, s.acq.txtReading, ReplaceBy::F7);
      return true;
    case Key::F8:
      if (Yes(s.ports.prompter, "Restart? Y/N", "Do you want to start over?", Buttons::YesNo,
              Icon::Critical))
        RestartAtBeginBlank(s);
      return true;
    case Key::F9:
      s.runRemarks.show();
      return true;
    case Key::F10:
      if (Yes(s.ports.prompter, "This will reset the program! Y/N?", "Reset Program?",
              Buttons::YesNo))
        ResetProgram(s);
      return true;
    case Key::Enter:
      s.acq.focus = "Command1";
      return true;
    case Key::Space:
      if (s.run.step == RunStep::Start) SpaceFromStart(s);
      else if (AtChooser(s.run.step)) s.whatsNext.show();
      return false;  // the focused control (normally the main button) gets the space too
    case Key::Other:
      return false;
  }
  return false;
}

void DoubleClickMean(Session& s, int q) {
  if (q < 1 || q > 20) return;
  ReplaceLastValue(s, s.acq.txtMean[static_cast<size_t>(q)], ReplaceBy::MeanBox);
}

}  // namespace ravo
