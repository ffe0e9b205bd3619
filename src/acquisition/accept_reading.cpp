/*
 * Decides whether the reading now on the form is good enough to keep and, if so, stores it and
 * moves the run to its next step. AcceptReading takes one snapshot of the criteria and displayed
 * values, then passes it to the handler for the run mode. The blank, copro and standard handlers
 * record blank fields and append to the history, while the sample handler goes through
 * StoreReading, which fills the datalog row. They share the Session: the step tells what is being
 * measured, and resetting readCount makes the next value wait for new reads.
 */
#include "acquisition/accept_reading.h"

#include <cmath>
#include <string>

#include "acquisition/reading_log.h"
#include "acquisition/reading_loop.h"
#include "acquisition/run_steps.h"
#include "model/session.h"
#include "output/sample_results.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The values one acceptance check works with, as the analyst sees them on the form.
struct Check {
  float sdCriterion;  // setting 14
  float blankLimit;   // setting 35 for a VRAX fluorometer, else setting 34
  float sd;           // the standard deviation as displayed, four decimals
  double shown;       // the displayed average
  bool stable;
};

// The criterion is shown in txtBlank(kAutoCrit) as it is read.
Check ReadCheck(const SettingsLines& settings, const AcquireForm& acq, StationData& station) {
  Check c{};
  c.sdCriterion = static_cast<float>(settings.number(kSdCriterion));
  station.txtBlank[kAutoCrit] = FormatSingle(c.sdCriterion, "0.0000");
  // Only the first four characters count, in either case, so a longer name that begins with VRAX
  // also takes the VRAX limit.
  const bool vrax = Upper(Left(settings.value(kFluorometer), 4)) == "VRAX";
  c.blankLimit = static_cast<float>(settings.number(vrax ? kBlankLimitVrax : kBlankLimitBovark));
  c.sd = static_cast<float>(Val(acq.txtStats[2]));
  c.shown = Val(acq.txtReading);
  // Equality counts as stable, and both sides are float for that reason: a displayed 0.0100 meets
  // a criterion of 0.01. Against a double 0.01 the float criterion, slightly below 0.01, would
  // fail the same test.
  c.stable = c.sd <= c.sdCriterion;
  return c;
}

// Yes/No plausibility question; only No (or whatever is not Yes) stops the save.
bool AnalystSaysYes(Prompter& prompter, const std::string& prompt, const std::string& title,
                    Icon icon) {
  return prompter.ask(prompt, title, Buttons::YesNo, icon) == Answer::Yes;
}

// Makes at most one move per call, because the step is copied before the branches. Rb is saved at
// SaveRb, then the run waits at Acidify for the signal to become unsteady and at Acidified for it
// to fall below Rb. Only then does reading of Ra begin, and the save at SaveRa ends the sample.
// SaveRa is reached outside this function.
void AcceptSample(Session& s, const Check& c) {
  MarkEndReadingOptions(s.station, s.run, s.acq);
  const RunStep step = s.run.step;
  if (step == RunStep::SaveRb && c.stable && EnoughReads(s.stats)) {
    if (Val(s.station.txtBlank[kBeginBlank]) > s.stats.windowMean &&
        !AnalystSaysYes(s.ports.prompter, "Average sample read is less than the blank! OK? Y/N",
                        "Sample Reading is Lower than Blank!", Icon::Critical)) {
      s.stats.readCount = 1;  // offered again once MinReads is reached
      return;
    }
    // Both lines must come before StoreReading: it chooses its Rb branch by rbOffered, and it sets
    // windowMean to zero, so a later copy would save 0 as Rb.
    s.run.rbOffered = true;
    s.run.savedRb = s.stats.windowMean;
    SetStep(s, RunStep::Acidify);
    s.acq.text4 = "ACIDIFY - ONE squirt of 10% HCL using Repipettor";
    StoreReading(s, kColRb);
  } else if (step == RunStep::SaveRa && s.stats.readCount >= s.stats.minReads + 5 && c.stable) {
    // Ra needs five reads more than minReads: with minReads at 10, nothing is saved before the
    // fifteenth. A mean above Rb is then put to the analyst, and No sends the run back to
    // ReadingRa with its readings cleared.
    if (s.stats.windowMean > s.run.savedRb) {
      s.acq.text4 = "Ra is > than Rb.  Manual save is required or wait till Ra < Rb.";
      if (!AnalystSaysYes(s.ports.prompter, "Ra > Rb! Do you want to save this value anyway? Y/N",
                          "Ra > Rb!", Icon::None)) {
        s.stats.readCount = 0;
        SetStep(s, RunStep::ReadingRa);
        ClearReadings(s.stats, s.acq);
        return;
      }
    }
    // Clearing the flag first makes StoreReading take its Ra branch, which writes the sample
    // record and moves to the next row.
    s.run.rbOffered = false;
    s.run.savedRa = s.stats.windowMean;
    StoreReading(s, kColRa);
    // Picks its row by the step, so it runs before the step moves on.
    ComputeSample(s.station, s.run, s.id, s.ports.files, s.ports.prompter);
    // StoreReading has already set EndOfRun if this was the last sample; without the test that
    // step would be overwritten and the run would go on to load another.
    if (s.run.step != RunStep::EndOfRun) SetStep(s, RunStep::LoadNextSample);
    s.acq.text4 = "Load the next Station Sample and click [Start] or press <Spacebar>.";
    s.run.chartColor = kRed;
    s.run.allowRaOverRb = false;
  } else if (step == RunStep::Acidify && c.sd > 0.06) {
    SetStep(s, RunStep::Acidified);
  } else if (step == RunStep::Acidified && c.shown < s.run.savedRb) {
    // With a saved Rb of 2.5 a displayed 1.9 gets here, while 2.5 itself keeps waiting. The
    // readings are cleared so that those taken before the drop do not count towards Ra.
    SetStep(s, RunStep::ReadingRa);
    ClearReadings(s.stats, s.acq);
    s.acq.command1.tooltip = kWaitForMinReadsTip;
    s.acq.text4 = "Reading acidified sample...";
  } else if (KindOf(step) == StepKind::Load && c.sd > 0.06) {
    s.run.chartColor = kMagenta;  // a new cuvette has gone in
  } else {
    s.acq.command1.tooltip =
        "When SD <= " + GeneralSingle(c.sdCriterion) + ", mean value will be saved.";
  }
}

// A rejected standard or copro goes back to loading it. The count starts again from zero so that
// the save caption, and with it the same question, comes back only after a fresh reading.
void RejectTo(RunState& run, AcquireForm& acq, ReadingStats& stats, RunStep step) {
  SetStep(run, acq, step);
  run.chartColor = kMagenta;
  stats.readCount = 0;
}

// An average of zero or less gives nothing to compare with, so the reading passes without a
// question. With an average of 1.20 and a limit of 0.3, a reading of 1.45 passes and 1.55 asks the
// analyst.
bool CoproNearAverage(Prompter& prompter, const StationData& station, const Check& c,
                      int averageField, double limit) {
  const double average = Val(station.txtStaInfo[static_cast<size_t>(averageField)]);
  if (average <= 0 || std::fabs(c.shown - average) <= limit) return true;
  return AnalystSaysYes(prompter, "Copro reading differs from average! Save anyways? Y/N",
                        kProgramTitle, Icon::Critical);
}

// Saves the low copro, then the high one. Each rejection goes back to loading the same copro, so
// the pair stays in order. End copros go to their own fields and finish in standby; otherwise the
// high copro leads on to the first sample.
void AcceptCopro(Session& s, const Check& c) {
  const std::string& high = s.run.coproHighId;
  const bool endCopros = s.run.options.copros == Readings::End;
  const RunStep step = s.run.step;
  if (!c.stable || !EnoughReads(s.stats)) return;
  if (step == RunStep::SaveCoproLow) {
    if (!CoproNearAverage(s.ports.prompter, s.station, c, kInfoAveCopro1, 0.3))
      return RejectTo(s.run, s.acq, s.stats, RunStep::LoadCoproLow);
    const std::string v = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, endCopros ? kCopro1End : kCopro1, v);
    // The last argument tells the copros apart in the history: "1" for the low and "2" for the
    // high, where blanks and standards pass "0".
    AppendStandardValue(HistoryWriteOf(s), v, "1");
    s.stats.readCount = 0;
    SetStep(s, RunStep::LoadCoproHigh);
    s.acq.text4 =
        "Insert 2nd Copro Standard.\r\nWait for lcd \"OVER\" to become numeric \r\n"
        "then press <pressbar> or click [Load...]";
    s.acq.command1.tooltip = "Click to Start reading " + high;
    s.run.chartColor = kRed;
  } else if (step == RunStep::SaveCoproHigh) {
    if (!CoproNearAverage(s.ports.prompter, s.station, c, kInfoAveCopro2, 0.5))
      return RejectTo(s.run, s.acq, s.stats, RunStep::LoadCoproHigh);
    const std::string v = SavedValue(s.stats);
    if (endCopros) {
      RecordBlankField(s.station, s.run, kCopro2End, v);
      AppendStandardValue(HistoryWriteOf(s), v, "2");
      s.run.runMode = RunMode::Standby;
      s.stats.readCount = 0;
      ShowEndOfRun(s.run, s.acq, s.whatsNext);
    } else {
      RecordBlankField(s.station, s.run, kCopro2, v);
      AppendStandardValue(HistoryWriteOf(s), v, "2");
      SetStep(s, RunStep::LoadFirstSample);
      s.acq.text4 = kLoadFirstSampleText;
      s.run.runMode = RunMode::Sample;
      s.stats.readCount = 0;
      SelectRunType(s, RunType::Samples);  // leaves the caption "Load Station Sample"
    }
    s.run.chartColor = kRed;
  }
}

// Saves the low standard, then the high one, with the same way back to loading as the copros.
// After the high standard, end readings finish in standby and the others go on to the first
// sample.
void AcceptStandard(Session& s, const Check& c) {
  const bool endStandards = s.run.options.standards == Readings::End;
  const RunStep step = s.run.step;
  if (!c.stable || !EnoughReads(s.stats)) return;
  // The reading must be strictly above the begin blank: with a blank of 0.0450, a displayed 0.0450
  // already raises the question.
  const bool aboveBlank = Val(s.run.beginBlank) < c.shown;
  const char* const kTitle = "Current value <= to beginning blank!";
  if (step == RunStep::SaveLowStandard) {
    if (!aboveBlank &&
        !AnalystSaysYes(s.ports.prompter, "Low standard reading is too low! Save anyways? Y/N",
                        kTitle, Icon::Critical))
      return RejectTo(s.run, s.acq, s.stats, RunStep::LoadLowStandard);
    s.run.lowStandard = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, endStandards ? kLowStdEnd : kLowStd, s.run.lowStandard);
    AppendStandardValue(HistoryWriteOf(s), s.run.lowStandard, "0");
    s.stats.readCount = 0;
    SetStep(s, RunStep::LoadHighStandard);
    s.acq.text4 = kFlipToHighStandardText;
    s.acq.command1.tooltip = kHighStandardTip;
    s.run.chartColor = kRed;
  } else if (step == RunStep::SaveHighStandard) {
    if (!aboveBlank &&
        !AnalystSaysYes(s.ports.prompter, "High standard reading is too low! Save anyways? Y/N",
                        kTitle, Icon::Critical))
      return RejectTo(s.run, s.acq, s.stats, RunStep::LoadHighStandard);
    s.run.highStandard = SavedValue(s.stats);
    if (endStandards) {
      RecordBlankField(s.station, s.run, kHighStdEnd, s.run.highStandard);
      AppendStandardValue(HistoryWriteOf(s), s.run.highStandard, "0");
      s.run.runMode = RunMode::Standby;
      ShowEndOfRun(s.run, s.acq, s.whatsNext);
    } else {
      RecordBlankField(s.station, s.run, kHighStd, s.run.highStandard);
      AppendStandardValue(HistoryWriteOf(s), s.run.highStandard, "0");
      SelectRunType(s, RunType::Copros);
      s.run.chartColor = kRed;
      SetStep(s, RunStep::LoadFirstSample);
      s.acq.text4 = kLoadFirstSampleText;
      s.run.runMode = RunMode::Sample;
    }
    s.stats.readCount = 0;
  }
}

// Saves a stable blank at whichever step of the Save kind the run is in. A refused blank returns
// to LoadBlank with the run mode unchanged, so the next attempt comes through here again.
void AcceptBlank(Session& s, const Check& c) {
  if (KindOf(s.run.step) != StepKind::Save || !EnoughReads(s.stats) || !c.stable) return;
  // After a standby ("Load Blank") the blank saved is the next readings' begin blank.
  if (s.run.options.blank == BlankOption::Load) ChooseBeginReadings(s);
  bool accepted = true;
  if (c.shown > c.blankLimit)
    accepted = AnalystSaysYes(s.ports.prompter, "Blank reading is high! Save anyways? Y/N",
                              "Current value > than" + GeneralSingle(c.blankLimit), Icon::None);
  // Asked only if the high question did not already end in No. A displayed 0.0015 asks, while
  // exactly 0.0028 does not.
  if (accepted && c.shown < 0.0028)
    accepted = AnalystSaysYes(s.ports.prompter, "Blank reading is low! Save anyways? Y/N",
                              "Current value < than 0.0028!", Icon::Critical);
  if (!accepted) {
    SetStep(s, RunStep::LoadBlank);
    s.run.chartColor = kMagenta;
    s.acq.text4 = "Reload blank and click [Start] or press <Spacebar>.";
    s.stats.readCount = 0;
    return;
  }
  // Read after ChooseBeginReadings, not before it, because only Begin and End store a value below.
  const BlankOption blankOption = s.run.options.blank;
  if (blankOption == BlankOption::Begin) {
    // Kept in the run as well as in the blank field, since AcceptStandard compares both standards
    // with this copy.
    s.run.beginBlank = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kBeginBlank, s.run.beginBlank);
    AppendStandardValue(HistoryWriteOf(s), s.run.beginBlank, "0");
    SelectRunType(s, RunType::Copros);
    const std::string& low = s.run.coproLowId;
    SetStep(s, RunStep::LoadCoproLow);
    s.run.chartColor = kRed;
    s.acq.text4 = "Load Copro " + low + " and click [Start] or press <Spacebar> when stable.";
    s.run.runMode = RunMode::Copros;
    s.stats.readCount = 0;
  } else if (blankOption == BlankOption::End) {
    s.run.endBlank = SavedValue(s.stats);
    RecordBlankField(s.station, s.run, kEndBlank, s.run.endBlank);
    AppendStandardValue(HistoryWriteOf(s), s.run.endBlank, "0");
    s.run.chartColor = kRed;
    SetStep(s, RunStep::ChooseNext);
    s.acq.text4 = "Select the option you'd like to do next.";
    s.stats.readIndex = 0;
    s.stats.readCount = 0;  // a further Start must not save this window again
    s.run.runMode = RunMode::Standby;
    s.whatsNext.show();
  }
}

}  // namespace

// The snapshot is taken in every mode, so the displayed criterion is refreshed even in standby,
// where no handler runs.
void AcceptReading(Session& s) {
  const Check c = ReadCheck(s.settings, s.acq, s.station);
  const RunMode mode = s.run.runMode;
  if (Sampling(mode)) AcceptSample(s, c);
  else if (mode == RunMode::Copros) AcceptCopro(s, c);
  else if (mode == RunMode::Standard) AcceptStandard(s, c);
  // A reloaded station's run is a blank run to the Start command, so it is one here too.
  else if (mode == RunMode::Blank || mode == RunMode::Reload) AcceptBlank(s, c);
}

// Stores the displayed average, not windowMean, in the current row. The caller must set rbOffered
// and copy the mean beforehand. Rb keeps the row so that Ra lands beside it; Ra completes the row.
void StoreReading(Session& s, int16_t column) {
  const int row = s.station.currentRow;
  const std::string cell = FormatNumber(Val(s.acq.txtReading), "#0.0000");
  s.station.datalog.at(row, column) = cell;
  s.run.lastRecorded = {-1, row, column};
  RecordRow& record = s.station.record(row);
  if (column == kColRb) record[kRecRb] = cell;
  if (column == kColRa) record[kRecRa] = cell;

  s.stats.windowMean = 0;
  s.run.chartColor = kRed;
  s.stats.readCount = 0;
  s.stats.readIndex = 0;  // the ring buffer keeps its values
  s.acq.txtStats[0].clear();

  if (s.run.rbOffered) {
    StampRunStart(s.ports.clock, s.run);
    LogStoredRb(LogsOf(s), TickLine(TickOf(s)));
    s.run.chartColor = kBlue;
    s.acq.text4 = "ACIDIFY - ONE squirt 10% HCL using Repipettor";
  } else {
    WriteSampleRecord(LogsOf(s), SampleRecordLine(record), ",**");
    if (s.station.currentRow < s.station.sampleCount) {
      // With three samples, Ra of row 2 moves on to row 3, and Ra of row 3 ends the run instead,
      // so the row never passes sampleCount here.
      ++s.station.currentRow;
    } else {
      SetStep(s, RunStep::EndOfRun);
      s.whatsNext.show();
    }
  }
  // The form takes no reading and no input until the hold is over; it keeps painting.
  s.run.holdUntilMs = s.ports.clock.steadyMs() + kStoreHoldMs;
}

}  // namespace ravo
