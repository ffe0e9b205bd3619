#pragma once
// Everything the open program holds between events: the settings, the station, the run and the
// forms' models, with the ports the core calls. One Session lives for the whole program run; the
// program object in app/ owns it and hands it to every subsystem.
#include "acquisition/reading_stats.h"
#include "acquisition/run_state.h"
#include "acquisition/strip_chart.h"
#include "console/acquire_form.h"
#include "console/dialogs.h"
#include "console/station_data.h"
#include "console/whats_next_form.h"
#include "platform/ports.h"
#include "settings/settings_lines.h"
#include "station/station_forms.h"
#include "station/station_identity.h"

namespace ravo {

struct Session {
  explicit Session(Ports p) : ports(p) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Ports ports;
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

}  // namespace ravo
