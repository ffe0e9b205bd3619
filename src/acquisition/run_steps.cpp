#include "acquisition/run_steps.h"

#include <array>
#include <limits>
#include <string>

#include "acquisition/accept_reading.h"
#include "acquisition/reading_log.h"
#include "acquisition/reading_loop.h"
#include "model/session.h"
#include "output/sample_results.h"
#include "text/datetime.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr const char* kWaitBeforeSaveText = "Wait! Read minimum number of reads before save...";

std::string& Tooltip(AcquireForm& acq) { return acq.command1.tooltip; }
std::string& Instruction(AcquireForm& acq) { return acq.text4; }

// Clears the readings, shows the step and (re)starts the one reading loop.
void StartAReading(Session& s, RunStep step, const std::string& tooltip,
                   const char* instruction = nullptr) {
  ClearReadings(s.stats, s.acq);
  SetStep(s, step);
  Tooltip(s.acq) = tooltip;
  if (instruction) Instruction(s.acq) = instruction;
  s.run.chartColor = kGreen;
  StartReadingLoop(s.run, s.stats, s.settings);
}

void BlankStep(Session& s) {
  const RunStep step = s.run.step;
  // After a standby ("Load Blank") the blank saved is the next readings' begin blank.
  if (KindOf(step) == StepKind::Save && s.run.options.blank == BlankOption::Load)
    ChooseBeginReadings(s);
  const BlankOption blankOption = s.run.options.blank;
  if (Reads(step)) {
    Instruction(s.acq) = kWaitBeforeSaveText;
  } else if (step == RunStep::Start && s.run.runMode != RunMode::Standby) {
    SetBlankOption(s, BlankOption::Begin);
    StartAReading(s, RunStep::ReadingBeginBlank, kWaitForMinReadsTip, "Reading initial blank");
  } else if (step == RunStep::Start) {
    // The next station's readings begin: every option for its begin readings, the blank's
    // waiting for it.
    ChooseBeginReadings(s);
    SetBlankOption(s, BlankOption::Load);
    SetStep(s, RunStep::LoadBeginBlank);
    Tooltip(s.acq) = "Load Blank then click here when stable";
    Instruction(s.acq) = "Load the initial blank and when stable, press <spacebar>";
    s.run.runMode = RunMode::Blank;
    s.run.timer1Enabled = false;
  } else if (step == RunStep::LoadBlank || step == RunStep::LoadBeginBlank) {
    // After a standby "Load Begin Blank" begins the next station's readings: its begin blank,
    // then its begin copros.
    if (step == RunStep::LoadBeginBlank) ChooseBeginReadings(s);
    // The space bar from "&Start" in standby comes here without the blank's run mode, which the
    // save needs.
    if (s.run.runMode == RunMode::Standby) s.run.runMode = RunMode::Blank;
    // The blank already in the cuvette goes on being averaged.
    SetStep(s, RunStep::ReadBlank);
    Instruction(s.acq) = "Averaging blank readings...";
    StartReadingLoop(s.run, s.stats, s.settings);
  } else if (EnoughReads(s.stats) && blankOption == BlankOption::Begin) {
    s.run.beginBlank = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kBeginBlank, s.run.beginBlank);
    SelectRunType(s, RunType::Copros);
    const std::string& low = s.run.coproLowId;
    SetStep(s, RunStep::LoadCoproLow);
    Tooltip(s.acq) = "Click to Start reading the low standard";
    Instruction(s.acq) = "Load Copro " + low + " and click [Start] or press <Spacebar>.";
    s.run.runMode = RunMode::Copros;
    s.stats.readCount = 0;
  } else if (EnoughReads(s.stats) && blankOption == BlankOption::End) {
    s.run.endBlank = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kEndBlank, s.run.endBlank);
    SetStep(s, RunStep::ChooseNext);
    Tooltip(s.acq) = Instruction(s.acq) = "Select what you want to do next...";
    s.stats.readCount = 0;  // a further Start must not save this window again
    s.whatsNext.show();
  }
}

void StandardStep(Session& s) {
  const RunStep step = s.run.step;
  const bool endStandards = s.run.options.standards == Readings::End;
  if (Reads(step)) {
    Instruction(s.acq) = kWaitBeforeSaveText;
  } else if (step == RunStep::SaveLowStandard && EnoughReads(s.stats)) {
    s.run.lowStandard = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, endStandards ? kLowStdEnd : kLowStd, s.run.lowStandard);
    s.stats.readCount = 0;
    SetStep(s, RunStep::LoadHighStandard);
    Instruction(s.acq) = kFlipToHighStandardText;
    Tooltip(s.acq) = kHighStandardTip;
  } else if (step == RunStep::SaveHighStandard && EnoughReads(s.stats) && endStandards) {
    s.run.highStandard = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kHighStdEnd, s.run.highStandard);
    s.run.runMode = RunMode::Standby;
    s.stats.readCount = 0;
    ShowEndOfRun(s.run, s.acq, s.whatsNext);
  } else if (step == RunStep::SaveHighStandard && EnoughReads(s.stats)) {
    s.run.highStandard = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kHighStd, s.run.highStandard);
    SelectRunType(s, RunType::Copros);
    SetStep(s, RunStep::LoadFirstSample);
    Instruction(s.acq) = kLoadFirstSampleText;
    Tooltip(s.acq) = "Click to read Copro1";
    s.run.runMode = RunMode::Sample;
    s.stats.readCount = 0;
  } else if (step == RunStep::LoadHighStandard) {
    StartAReading(s, RunStep::ReadingHighStandard, kWaitForMinReadsTip);
  } else if (step == RunStep::LoadLowStandard) {
    StartAReading(s, RunStep::ReadingLowStandard, kWaitForMinReadsTip);
  } else if (step == RunStep::Start) {
    SetStep(s, RunStep::LoadLowStandard);
  }
}

void CoproStep(Session& s) {
  const RunStep step = s.run.step;
  const std::string& high = s.run.coproHighId;
  const bool endCopros = s.run.options.copros == Readings::End;
  if (Reads(step)) {
    Instruction(s.acq) = kWaitBeforeSaveText;
  } else if (step == RunStep::SaveCoproLow && EnoughReads(s.stats)) {
    const std::string v = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, endCopros ? kCopro1End : kCopro1, v);
    AppendStandardValue(HistoryWriteOf(s), v, "1");
    s.stats.readCount = 0;
    SetStep(s, RunStep::LoadCoproHigh);
    Instruction(s.acq) =
        "Load the 2nd copro standard;\r\nWait for Fluorometer to stabilize;\r\n"
        "then press <pressbar> or click [Load...]";
    Tooltip(s.acq) = "Click to Start reading Copro " + high;
  } else if (step == RunStep::SaveCoproHigh && EnoughReads(s.stats) && endCopros) {
    const std::string v = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kCopro2End, v);
    AppendStandardValue(HistoryWriteOf(s), v, "2");
    s.run.runMode = RunMode::Standby;
    ShowEndOfRun(s.run, s.acq, s.whatsNext);
    s.stats.readCount = 0;
  } else if (step == RunStep::SaveCoproHigh && EnoughReads(s.stats)) {
    const std::string v = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kCopro2, v);
    SelectRunType(s, RunType::Samples);
    SetStep(s, RunStep::LoadFirstSample);
    Instruction(s.acq) = kLoadFirstSampleText;
    Tooltip(s.acq) = "Click to read the sample";
    // The run mode is "SAMPLE" by now; the value still goes to the high copro's history.
    AppendStandardValue(HistoryWriteOf(s), v, "2");
    s.stats.readCount = 0;
  } else if (step == RunStep::LoadCoproHigh) {
    StartAReading(s, RunStep::ReadingCoproHigh, kWaitForMinReadsTip);
  } else if (step == RunStep::LoadCoproLow || step == RunStep::LoadCopro1) {
    StartAReading(s, RunStep::ReadingCoproLow, kWaitForMinReadsTip);
  } else if (step == RunStep::Start) {
    SetStep(s, RunStep::LoadCoproLow);
  }
}

// Autoread holds an Ra clearly above Rb at "Reading Ra", its count at zero; the instruction then
// offers the space bar to accept it.
bool RaHeldAboveRb(const RunState& run, const AcquireForm& acq, const ReadingStats& stats) {
  return run.step == RunStep::ReadingRa && acq.check1.checked && !run.allowRaOverRb &&
         stats.windowMean > 0 && Val(acq.txtReading) > static_cast<double>(run.savedRb) + 0.1;
}

void SampleStep(Session& s) {
  MarkEndReadingOptions(s.station, s.run, s.acq);
  const RunStep step = s.run.step;
  if (KindOf(step) == StepKind::Load) {
    StartAReading(s, RunStep::ReadingStationSample, kWaitForMinReadsTip,
                  "Reading and averaging sample reads;\r\n<spacebar> will manually save.");
  } else if (step == RunStep::SaveRb) {
    s.run.rbOffered = true;
    s.run.savedRb = s.stats.windowMean;
    Instruction(s.acq) =
        "Press F7 if the current reading is higher than saved; ACIDIFY w/ 200ul (one squirt) "
        "10% HCL using Repipettor";
    SetStep(s, RunStep::Acidify);
    StoreReading(s, kColRb);
  } else if (step == RunStep::SaveRa || RaHeldAboveRb(s.run, s.acq, s.stats)) {
    s.run.rbOffered = false;
    s.run.savedRa = s.stats.windowMean;
    StoreReading(s, kColRa);
    // Picks its row by the step, so it runs before the step moves on.
    ComputeSample(s.station, s.run, s.id, s.ports.files, s.ports.prompter);
    if (s.run.step != RunStep::EndOfRun) SetStep(s, RunStep::LoadNextSample);
    s.run.chartColor = kRed;
    Instruction(s.acq) =
        "Press F7 if the current reading is lower than saved then load the next Station Sample "
        "and click [Start] or press <Spacebar>.";
  } else if (step == RunStep::Acidify || step == RunStep::Acidified) {
    // The running loop goes on reading the acidified sample. "Acidified" (Autoread saw the acid
    // go in) waits for a reading below Rb; Start takes the Ra from here too.
    SetStep(s, RunStep::ReadingRa);
    ClearReadings(s.stats, s.acq);
    Tooltip(s.acq) = kWaitForMinReadsTip;
    Instruction(s.acq) = "Press <spacebar> when reading is stable or wait for Autoread.";
  } else if (step == RunStep::Start) {
    SetStep(s, RunStep::LoadNextSample);
  }
}

}  // namespace

bool EnoughReads(const ReadingStats& stats) { return stats.readCount >= stats.minReads; }

std::string SavedValue(const ReadingStats& stats) {
  return FormatSingle(stats.windowMean, "#0.0000");
}

void ShowEndOfRun(RunState& run, AcquireForm& acq, WhatsNextForm& whatsNext) {
  SetStep(run, acq, RunStep::EndOfRun);
  Instruction(acq) = "Select what you'd like to do next...";
  Tooltip(acq) = "Click on the option then click [OK]";
  whatsNext.show();
}

void RecordBlankField(StationData& station, RunState& run, int k, const std::string& value) {
  station.txtBlank.at(static_cast<size_t>(k)) = value;
  run.lastRecorded = {k};
}

void CompareRaWithRowRb(const StationData& station, RunState& run) {
  const int row = station.currentRow;
  const bool sample = row >= 1 && row < StationTable::kRows;
  const std::string rb = sample ? Trim(station.datalog.at(row, kColRb)) : std::string();
  run.savedRb = rb.empty() || StartsWith(rb, "-99") ? std::numeric_limits<float>::max()
                                                    : static_cast<float>(Val(rb));
}

void MarkEndReadingOptions(const StationData& station, RunState& run, AcquireForm& acq) {
  if (station.currentRow != 1) return;
  ChooseEndReadings(run, acq);
}

void StartCommand(Session& s) {
  if (s.run.step == RunStep::Start) {
    // The analyst has been told; the run stays at "&Start".
    if (!OpenSerialLine(LineOpeningOf(s))) return;
    const DateTime now = s.ports.clock.now();
    s.run.runStart = ShortDate(now) + " " + LongTime(now);
  }
  // Every Start (re)enables the log tick; its interval is s.run.logInterval.
  s.run.timer1Enabled = true;
  const std::string lineSta = Upper(s.station.txtStaInfo[kInfoLineSta]);
  if (Contains(lineSta, "LAB") || Contains(lineSta, "CAL")) s.run.labRun = true;

  const RunMode mode = s.run.runMode;
  if (mode == RunMode::Blank || mode == RunMode::Standby || mode == RunMode::Reload) BlankStep(s);
  else if (mode == RunMode::Standard) StandardStep(s);
  else if (mode == RunMode::Copros) CoproStep(s);
  else if (Sampling(mode)) SampleStep(s);

  // A step that reads needs the loop and the line, whatever caption it began from and however the
  // line was lost: relocation before the first Start leaves a reading step without either. The
  // sample's Rb stays offered, so that the reading is saved as its Ra.
  if (!s.stats.loopRunning && KindOf(s.run.step) == StepKind::Reading) {
    const bool rbOffered = s.run.rbOffered;
    StartReadingLoop(s.run, s.stats, s.settings);
    s.run.rbOffered = rbOffered;
  }
  if (s.stats.loopRunning && s.run.step != RunStep::Start) OpenLineForReading(LineOpeningOf(s));
}

void UpdateSaveCaption(RunState& run, AcquireForm& acq, const ReadingStats& stats) {
  if (!EnoughReads(stats)) return;
  const RunMode mode = run.runMode;
  const StepOf of = PartOf(run.step);
  auto offer = [&](RunStep step, const std::string& tooltip) {
    SetStep(run, acq, step);
    Tooltip(acq) = tooltip;
  };
  // A reloaded station's run is a blank run to the Start command, so it is one here too.
  if (mode == RunMode::Blank || mode == RunMode::Reload) {
    offer(RunStep::SaveBlank, "Click to Save Blank");
  } else if (mode == RunMode::Standard) {
    if (of == StepOf::HighStandard) offer(RunStep::SaveHighStandard, "Click to Save High Standard");
    else if (of == StepOf::LowStandard) offer(RunStep::SaveLowStandard, "Click to Save Low Standard");
  } else if (mode == RunMode::Copros) {
    const std::string& low = run.coproLowId;
    const std::string& high = run.coproHighId;
    if (of == StepOf::HighCopro) offer(RunStep::SaveCoproHigh, "Click to Save Reading of " + high);
    else if (of == StepOf::LowCopro) offer(RunStep::SaveCoproLow, "Click to Save Reading of " + low);
  } else if (Sampling(mode)) {
    if (!run.rbOffered) {
      offer(RunStep::SaveRb, "Click to Save Rb");
      run.rbOffered = true;
    } else if (Reads(run.step)) {
      offer(RunStep::SaveRa, "Click to Save Ra");
    }
  }
}

void ShowStepInstruction(const RunState& run, AcquireForm& acq, ReadingStats& stats) {
  const RunStep step = run.step;
  const std::string& low = run.coproLowId;
  const std::string& high = run.coproHighId;
  if (step == RunStep::ReadingLowStandard) {
    Instruction(acq) = "Reading and averaging low standard signal...";
  } else if (step == RunStep::ReadingHighStandard) {
    Instruction(acq) = "Reading and averaging high standard signal...";
  } else if (step == RunStep::ReadingStationSample) {
    Tooltip(acq) = "Wait for minimum number of reads";
    Instruction(acq) = "Reading and averaging initial sample signal...";
  } else if (step == RunStep::ReadingCoproLow) {
    Instruction(acq) = "Reading and averaging " + low + "...";
  } else if (step == RunStep::ReadingCoproHigh) {
    Instruction(acq) = "Reading and averaging " + high + "...";
  } else if (step == RunStep::ReadingRa && acq.check1.checked) {
    // An Ra clearly above Rb is not yet settled: keep counting from zero until it falls.
    if (!run.allowRaOverRb && Val(acq.txtReading) > static_cast<double>(run.savedRb) + 0.1) {
      stats.readCount = 0;
      Instruction(acq) = "Ra greater than Rb... Wait...\r\nor press spacebar to accept Ra value.";
    }
    Tooltip(acq) = "Wait for minimum number of reads";
  }
}

void SelectRunType(Session& s, RunType type) {
  struct TypeStep {
    RunMode mode;
    RunStep step;
    const char* instruction;
    const char* tooltip;
  };
  static constexpr std::array<TypeStep, 4> kTypeSteps{{
      {RunMode::Blank, RunStep::LoadBlank, "Load Blank then hit <Spacebar> or click [Read Blank]'",
       "Click to start reading the blank"},
      {RunMode::Standard, RunStep::LoadLowStandard,
       "Load Standard then hit <Spacebar> or click [Read Blank]'",
       "Click to start reading the low standard"},
      {RunMode::Copros, RunStep::LoadCoproLow,
       "Load Copro then hit <Spacebar> or click [Read Blank]'",
       "Click to start reading the copro standard"},
      {RunMode::Sample, RunStep::LoadStationSample,
       "Load Station Sample then hit <Spacebar> or click [Load Station Sample]'",
       "Click to start reading the sample"},
  }};
  const TypeStep& t = kTypeSteps[Index(type)];
  s.run.runMode = t.mode;
  SetStep(s, t.step);
  Instruction(s.acq) = t.instruction;
  Tooltip(s.acq) = t.tooltip;
  for (RunType other : kRunTypes) s.acq.option(other).selected = other == type;
  if (type == RunType::Samples) s.run.chartColor = kMagenta;
  else s.acq.focus = "Command1";
}

}  // namespace ravo
