// The change-step dialog (puts the run at a chosen step) and the run remarks dialog.
#include "console/dialog_handlers.h"

#include <string>

#include "acquisition/reading_log.h"
#include "acquisition/reading_loop.h"
#include "acquisition/run_steps.h"
#include "model/session.h"
#include "text/strings.h"

namespace ravo {

void ShowChangeStep(Session& s) {
  // The dialog exists only while it is shown: a fresh one has nothing selected.
  if (!s.changeStep.visible) s.changeStep = ChangeStepForm{};
  s.changeStep.visible = true;
}

void ResetToSelection(Session& s) {
  s.run.rbOffered = false;
  s.stats.readCount = 0;
  s.stats.readIndex = 0;

  struct Step {
    RunStep step;
    Rgb color;
    RunMode mode;
  };
  using enum RunStep;
  static constexpr Step steps[] = {{Start, kMagenta, RunMode::Standby},
                                   {LoadBlank, kMagenta, RunMode::Blank},
                                   {ReadingBlank, kGreen, RunMode::Blank},
                                   {LoadCoproLow, kMagenta, RunMode::Copros},
                                   {ReadingCoproLow, kGreen, RunMode::Copros},
                                   {LoadStationSample, kMagenta, RunMode::Sample},
                                   {ReadRb, kGreen, RunMode::Sample},
                                   {ReadRa, kBlue, RunMode::Sample}};
  for (size_t k = 0; k < s.changeStep.option1.size(); ++k) {
    if (!s.changeStep.option1[k].selected) continue;
    SetStep(s, steps[k].step);
    if (steps[k].step == Start)
      s.ports.prompter.tell(
          "This has stopped data aquistion but has not reinitialized all the station info.  "
          "Quit without saving then restart to do that.");
    s.run.chartColor = steps[k].color;
    s.run.runMode = steps[k].mode;
    if (Reads(steps[k].step)) KeepReading(s);
    if (steps[k].step == ReadRa) {
      s.run.rbOffered = true;
      CompareRaWithRowRb(s.station, s.run);
    }
    break;
  }
  s.changeStep = ChangeStepForm{};
}

void CancelChangeStep(Session& s) { s.changeStep = ChangeStepForm{}; }

void RunRemarksOk(Session& s) {
  const RunRemarksForm& r = s.runRemarks;
  const std::string remark = Trim(r.text1);
  if (remark.empty()) return;
  const auto chosen = [&r](RunRemarksForm::Choice c) { return r.option1[c].selected; };
  const bool sourceChosen = chosen(RunRemarksForm::kFilterer) || chosen(RunRemarksForm::kReader);
  const bool sampleChosen =
      chosen(RunRemarksForm::kCurrentRun) || chosen(RunRemarksForm::kNextSample);
  if (!sourceChosen || !sampleChosen) {
    s.ports.prompter.tell(
        "Choose who makes the remark (Filterer or Reader) and which sample it is for "
        "(Current/Last Run or Next Sample), then click OK.  The remark was not stored.",
        kProgramTitle, Icon::Exclamation);
    return;
  }
  const bool filterer = chosen(RunRemarksForm::kFilterer);
  // Once the run has moved on ("Load Next Sample") the current/last run is the row before.
  const bool movedOn = s.run.step == RunStep::LoadNextSample;
  int row = s.station.currentRow;
  if (chosen(RunRemarksForm::kCurrentRun) && movedOn) --row;
  if (row < 1 || row >= StationTable::kRows) return;  // never a station-level line
  RecordRow& record = s.station.record(row);
  record[filterer ? kRecFiltererRemark : kRecReaderRemark] = remark;
  // The save reads the remark from the table's FiltCom and ReadCom columns.
  s.station.datalog.at(row, filterer ? kColFiltCom : kColReadCom) = remark;
  // A sample already completed has its log line written: the log gets it again, with the remark.
  if (!record[kRecRa].empty()) WriteSampleRecord(LogsOf(s), SampleRecordLine(record), ",**");
}

void RunRemarksCancel(Session& s) { s.runRemarks.visible = false; }

}  // namespace ravo
