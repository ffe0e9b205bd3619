// The acquisition form's load sequence and the three header fields whose edits have side effects.
#include "console/acquire_setup.h"

#include <algorithm>
#include <string>

#include "acquisition/run_steps.h"
#include "console/next_station.h"
#include "console/save_and_print.h"
#include "console/station_display.h"
#include "console/whats_next.h"
#include "model/session.h"
#include "settings/settings_file.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {

namespace {

constexpr const char* kPlaceholderName = "Readme.txt";
constexpr const char* kPlaceholderLine =
    "Do not delete this file, it is used as a placeholder for ravo.exe.";

// The backup directory is marked by its placeholder file; the station save copies into it.
// A failure here never stops the load.
void EnsureBackupPlaceholder(Files& files, const std::string& backupRoot) {
  const std::string placeholder = backupRoot + kPlaceholderName;
  if (files.exists(placeholder)) return;
  files.createDir(backupRoot);
  files.writeLines(placeholder, {kPlaceholderLine});
}

// The initials list of setting 02: its blank-separated words, in order. Split in a scratch row so
// that whatever the record array holds can neither spoil the list nor be spoilt by it.
std::vector<std::string> InitialsList(const SettingsLines& settings) {
  RecordRow words{};
  int count = SplitWords(settings.value(kInitialsList), words);
  if (count > static_cast<int>(words.size()) - 1) count = static_cast<int>(words.size()) - 1;
  return {words.begin(), words.begin() + count + 1};
}

// Numbers the V# (column 0) or S# (column 1) column of the station's rows from the number typed
// into its header field; NumberCounter ends at the last row's number.
void RenumberFromField(StationData& st, Prompter& prompter, StaInfoField field, TableCol column,
                       const char* fieldName) {
  const std::string text = st.txtStaInfo[field];
  const int rows = st.sampleCount;
  const auto first = WholeNumberText(text);
  if (!first || (rows > 0 && *first + rows - 1 > INT16_MAX)) {
    prompter.tell(std::string("The ") + fieldName + " \"" + Trim(text) +
                      "\" is not a whole number from -32768 to 32767 (for every row of the "
                      "station); nothing was renumbered.",
                  kProgramTitle, Icon::Exclamation);
    return;
  }
  st.numberCounter = *first;
  for (int r = 1; r <= rows; ++r) {
    st.datalog.at(r, column) = std::to_string(st.numberCounter);
    if (r < rows) ++st.numberCounter;
  }
}

// Another station is about to be opened over this one: with readings not saved yet the analyst
// decides first. False when the open station stays (Cancel, or a save that did not write).
bool LeaveOpenStation(Session& s) {
  if (!s.station.readingsUnsaved()) return true;
  auto& field = s.station.txtStaInfo[kInfoProcNum];
  const bool numbered = std::any_of(field.begin(), field.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
  if (!numbered) return true;  // opening refuses it and keeps the station
  const std::string open = s.id.procNum;
  const std::string next = ThreeDigits(GeneralNumber(Val(Trim(field))));
  const Answer answer = s.ports.prompter.ask(
      "Station " + open + " has readings that are not saved yet.  Save it before opening station " +
          next + "?",
      "Save Station?", Buttons::YesNoCancel, Icon::Exclamation);
  if (answer == Answer::No) {
    s.ports.prompter.tell("Station " + open + " was not saved; its readings are in its reading log " +
                              s.id.readingLogPath + ".",
                          kProgramTitle, Icon::Exclamation);
    return true;
  }
  if (answer == Answer::Yes) {
    const std::string typed = field;
    SaveAndPrint(s);
    if (s.id.stationSaved) {
      SaveStationSettings(s);
      // A save that found a second cast has moved the field on; the analyst's number stands.
      field = typed;
      return true;
    }
  }
  field = GeneralNumber(Val(open));
  s.id.procNumEdited = false;
  return false;
}

}  // namespace

void LoadAcquireForm(Session& s) {
  const SettingsLines& set = s.settings;
  Prompter& prompter = s.ports.prompter;

  // The strip chart model lives in the session for the whole run.
  s.id.procNumEdited = false;
  s.run.beginBlank.clear();
  s.run.endBlank.clear();
  s.run.runMode = RunMode::Blank;
  s.run.labRun = false;
  s.station.currentRow = 1;
  s.run.chartColor = kMagenta;

  const int16_t tubeCount = SettingInteger(set, kTubeCount, 0, prompter);
  s.station.numberCounter = tubeCount;

  s.acq.command6.visible = false;
  s.run.allowRaOverRb = false;

  s.acq.frame1Caption = "Fluorometer " + set.value(kFluorometer);

  // Loaded once, hidden; a later load keeps it as it is.
  if (!s.runRemarks.loaded) {
    s.runRemarks.loaded = true;
    s.runRemarks.visible = false;
  }

  auto& info = s.station.txtStaInfo;
  info[kInfoProcNum] = set.value(kProcNum);
  info[kInfoLineSta] = set.value(kLineSta);
  info[kInfoFluorId] = set.value(kFluorometer);
  info[kInfoF] = set.value(kMachineFactor);
  info[kInfoTau] = set.value(kAcidRatio);
  info[kInfoFiltrVol] = set.value(kVolumeFiltered);
  info[kInfoSampNum] = set.value(kStartingBottle);
  info[kInfoVialNum] = std::to_string(tubeCount + 1);
  info[kInfoExtrctVol] = set.value(kExtractionVolume);
  info[kInfoFltDate] = s.id.filtrationDate;
  info[kInfoFltrTime] = s.id.filtrationTime;

  // The window needs at least two readings for a spread; twenty is the most the form shows.
  s.stats.readsToAverage = SettingInteger(set, kReadsToAverage, 10, prompter, 2, 20);
  s.stats.minReads = SettingInteger(set, kMinReads, 10, prompter, 1);

  const int lastProc = SettingInteger(set, kProcNum, 0, prompter);
  const std::string procNum = std::to_string(lastProc + 1);
  info[kInfoProcNum] = procNum;

  s.id.cruise = set.value(kCruise);
  s.id.ship = set.value(kShip);
  const std::string low = set.value(kCoproLowId);
  s.run.coproLowId = low;
  s.station.lblBlank[kCopro1] = "Copro " + low;
  s.station.lblStaInfo[kInfoAveCopro1] = "Ave" + low;
  s.station.lblBlank[kCopro1End] = "Copro " + low + " End";
  const std::string high = set.value(kCoproHighId);
  s.run.coproHighId = high;
  s.station.lblStaInfo[kInfoAveCopro2] = "Ave" + high;
  s.station.lblBlank[kCopro2] = "Copro " + high;
  s.station.lblBlank[kCopro2End] = "Copro " + high + " End";

  // An interval of 0 or less would never tick: no reading log would be written at all.
  s.run.logInterval =
      SettingInteger(set, kReadInterval, 1000, prompter, 1, INT16_MAX, BelowMin::UseFallback);

  s.id.backupRoot = set.value(kBackupRoot);
  if (!EndsWith(s.id.backupRoot, "\\")) s.id.backupRoot += "\\";
  EnsureBackupPlaceholder(s.ports.files, s.id.backupRoot);

  // The header field keeps the unpadded number.
  s.id.procNum = ThreeDigits(procNum);

  // A reload replaces the list rather than adding the same initials again.
  s.station.combo1List = InitialsList(set);

  s.stats.readBuffer.assign(static_cast<size_t>(s.stats.readsToAverage), 0.0f);
  if (s.stats.readIndex >= s.stats.readsToAverage) s.stats.readIndex = 0;

  // Setting up the table walks its current cell through the title row; typing goes on into the
  // cell the analyst had (the first sample's Rb on a fresh table), never into a title.
  StationTable& table = s.station.datalog;
  const int row = table.row >= 1 ? table.row : 1, col = table.row >= 1 ? table.col : 3;
  table.setup();
  table.row = row, table.col = col;

  LoadWhatsNext(s);
  s.acq.loaded = true;
  // The login is the program object's form: it answers this once the event is done.
  s.acq.loginRequested = true;
}

void ClickHeaderField(Session& s, int i) {
  s.acq.focus = "txtStaInfo(" + std::to_string(i) + ")";
  switch (i) {
    case kInfoProcNum:
      s.id.procNumEdited = true;
      SetStep(s, RunStep::Start);
      break;
    case kInfoSampNum:
      s.id.sampNumEdited = true;
      break;
    case kInfoVialNum:
      s.id.vialNumEdited = true;
      break;
    default:
      break;
  }
}

void LeaveHeaderField(Session& s, int i) {
  StationIdentity& id = s.id;
  switch (i) {
    case kInfoProcNum: {
      if (!id.procNumEdited || Val(Trim(s.station.txtStaInfo[kInfoProcNum])) == Val(id.procNum)) {
        id.procNumEdited = false;
        return;
      }
      if (!LeaveOpenStation(s)) return;
      struct ModeOption {
        RunMode mode;
        RunType option;
        const char* instruction;
      };
      static constexpr ModeOption kByMode[] = {
          {RunMode::Blank, RunType::Blank, "Load Blank then press <spacebar> twice."},
          {RunMode::Standard, RunType::Standard, "Load Standard then press <spacebar> twice."},
          {RunMode::Copros, RunType::Copros, "Load Copro then press <spacebar> twice."},
          {RunMode::Sample, RunType::Samples, "Load Sample then press <spacebar> twice."}};
      for (const ModeOption& m : kByMode) {
        if (s.run.runMode != m.mode) continue;
        s.acq.focus = "Option1(" + std::to_string(Index(m.option)) + ")";
        SelectRunType(s, m.option);
        s.acq.text4 = m.instruction;
        break;
      }
      ShowCarriedOver(s, NextStation(s));  // uses, then clears, ProcNumEdited
      s.acq.command1.tooltip = "Press <spacebar> to restart...";
      return;
    }
    case kInfoSampNum:
      if (id.sampNumEdited)
        RenumberFromField(s.station, s.ports.prompter, kInfoSampNum, kColS, "Samp #");
      id.sampNumEdited = false;
      return;
    case kInfoVialNum:
      if (id.vialNumEdited)
        RenumberFromField(s.station, s.ports.prompter, kInfoVialNum, kColV, "Vial #");
      id.vialNumEdited = false;
      return;
    default:
      return;
  }
}

}  // namespace ravo
