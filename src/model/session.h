#pragma once
// Everything the open program holds between events: the settings, the station, the run and the
// forms' models, with the ports the core calls. One Session lives for the whole program run; the
// program object in app/ owns it and hands it to every subsystem.
#include "model/acquire_form.h"
#include "model/dialogs.h"
#include "model/reading_stats.h"
#include "model/run_state.h"
#include "model/settings_lines.h"
#include "model/station_data.h"
#include "model/station_forms.h"
#include "model/station_identity.h"
#include "model/strip_chart.h"
#include "model/whats_next_form.h"
#include "platform/ports.h"

namespace ravo {

// Everything the open program holds but its ports: a value that can be copied (the run
// explorer keeps one per state it has seen).
struct SessionState {
  SettingsLines settings;
  StationIdentity id;
  StationData station;
  RunState run;
  ReadingStats stats;
  StripChart chart;

  AcquireForm acq;
  WhatsNextForm whatsNext;
  ProgressForm progress;
  ChangeStepForm changeStep;
  RunRemarksForm runRemarks;
  CreateBaseForm createBase;
  RecalcForm recalc;

  // Set when a handler ends the program; the Qt layer then quits its event loop.
  bool programEnded = false;
};

struct Session : SessionState {
  explicit Session(Ports p) : ports(p) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Ports ports;
};

// Puts the run at a step; the main button shows its caption (a copro's with its identifier).
inline void SetStep(RunState& run, AcquireForm& acq, RunStep step) {
  run.step = step;
  acq.command1.caption = StepCaption(step, run.coproLowId, run.coproHighId);
}
inline void SetStep(Session& s, RunStep step) { SetStep(s.run, s.acq, step); }

// Sets what the run-type options stand for; the options show their captions.
inline void SetRunOptions(RunState& run, AcquireForm& acq, const RunOptions& options) {
  run.options = options;
  for (RunType type : kRunTypes) acq.option(type).caption = OptionCaption(type, options);
}
inline void SetRunOptions(Session& s, const RunOptions& options) {
  SetRunOptions(s.run, s.acq, options);
}
inline void SetBlankOption(Session& s, BlankOption blank) {
  RunOptions o = s.run.options;
  o.blank = blank;
  SetRunOptions(s, o);
}
inline void SetStandardReadings(Session& s, Readings standards) {
  RunOptions o = s.run.options;
  o.standards = standards;
  SetRunOptions(s, o);
}
inline void SetCoproReadings(Session& s, Readings copros) {
  RunOptions o = s.run.options;
  o.copros = copros;
  SetRunOptions(s, o);
}
// A new start of the station's readings (F8, F2, a reloaded base file, the begin blank after a
// standby) chooses every option for the begin readings; a station whose samples are read chooses
// the blank's and the copros' for the end readings.
inline void ChooseBeginReadings(Session& s) { SetRunOptions(s, RunOptions{}); }
inline void ChooseEndReadings(RunState& run, AcquireForm& acq) {
  SetRunOptions(run, acq, {BlankOption::End, run.options.standards, Readings::End});
}
inline void ChooseEndReadings(Session& s) { ChooseEndReadings(s.run, s.acq); }

}  // namespace ravo
