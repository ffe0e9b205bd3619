// The What's Next chooser: what follows the last sample of a station.
#include "console/whats_next.h"

#include <string>

#include "acquisition/run_steps.h"
#include "console/next_station.h"
#include "console/save_and_print.h"
#include "console/station_display.h"
#include "model/session.h"
#include "output/station_save.h"
#include "settings/settings_file.h"
#include "station/station_rows.h"

namespace ravo {

namespace {

enum class Path { Ok, DoubleClick };

// The progress form of the OK path; the double-click path shows none.
struct Progress {
  Session& s;
  bool shown;
  void show() {
    if (shown) s.progress.show();
  }
  void message(const char* text) {
    if (shown) s.progress.message(text);
  }
  void unload() {
    if (shown) s.progress.unload();
  }
};

void ShowStep(RunState& run, AcquireForm& acq, RunStep step, std::string tooltip,
              std::string instruction) {
  SetStep(run, acq, step);
  acq.command1.tooltip = std::move(tooltip);
  acq.text4 = std::move(instruction);
}

// Clearing the station or ending the program after a save that did not write its files would lose
// the station's readings: the station stays open and the chooser stays up for another try.
bool KeptUnsaved(Session& s, Path path) {
  if (s.id.stationSaved) return false;
  if (path == Path::Ok) {
    s.progress.unload();
    s.whatsNext.nextButton.enabled = true;
  }
  s.ports.prompter.tell("Station " + s.id.procNum +
                            " was not saved, so it stays open and nothing was cleared.  Fix the "
                            "file problem, then choose what's next again.",
                        kProgramTitle, Icon::Exclamation);
  return true;
}

// The reading boxes only; the read counters stay.
void EmptyReadingBoxes(AcquireForm& acq) {
  for (auto& t : acq.txtStats) t.clear();
  for (auto& t : acq.txtMean) t.clear();
  for (auto& t : acq.txtRead) t.clear();
}

bool NextStationChoice(Session& s, Path path) {
  Progress progress{s, path == Path::Ok};
  progress.show();
  if (path == Path::Ok) s.whatsNext.nextButton.enabled = false;
  SaveStation(s);
  if (KeptUnsaved(s, path)) return false;
  progress.message("Printing and Saving Data...");
  s.ports.printer.endDocument();
  SaveStationSettings(s);
  ShowCarriedOver(s, NextStation(s));
  progress.message("Loading Next Station...");
  s.run.runMode = RunMode::Sample;
  SelectRunType(s, RunType::Samples);
  if (path == Path::Ok) ChooseEndReadings(s);
  ShowStep(s.run, s.acq, RunStep::LoadSample, "Load Sample then click here when stable",
           "Load Sample then press <spacebar> or <click> when stable");
  if (path == Path::Ok) {
    ClearReadingDisplays(s.acq, s.stats);
    s.whatsNext.nextButton.enabled = true;
  }
  progress.unload();
  return true;
}

void EndBlankChoice(Session& s, Path path) {
  s.run.runMode = RunMode::Blank;
  SelectRunType(s, RunType::Blank);
  SetStep(s, RunStep::LoadBlank);
  s.acq.command1.tooltip = "Load Blank then click here when stable";
  // The blank chosen is an end blank, also after F2 or F8 chose the begin readings again.
  SetBlankOption(s, BlankOption::End);
  if (path == Path::DoubleClick) {
    if (s.ports.prompter.ask("Run Another Begin Blank = Y or End Blank = N", "Begin or End Blank?",
                             Buttons::YesNo, Icon::None) == Answer::Yes)
      SetBlankOption(s, BlankOption::Begin);
  }
  s.acq.text4 = "Load Blank then press <spacebar> or <click> when stable";
  if (path == Path::Ok) {
    ClearReadingDisplays(s.acq, s.stats);
    s.whatsNext.select(WhatsNextForm::kPrintSave);  // for the chooser's next showing
  }
}

void EndStandardChoice(Session& s, Path path) {
  s.run.runMode = RunMode::Standard;
  ShowStep(s.run, s.acq, RunStep::LoadLowStandard, "Load Standard then click here when stable",
           "Load Standard then press <spacebar> or <click> when stable");
  if (path == Path::DoubleClick) SetStandardReadings(s, Readings::End);
  SelectRunType(s, RunType::Standard);
  if (path == Path::Ok) {
    SetStandardReadings(s, Readings::End);
    ClearReadingDisplays(s.acq, s.stats);
  }
}

void EndCoprosChoice(Session& s, Path path) {
  const std::string low = s.run.coproLowId;
  s.run.runMode = RunMode::Copros;
  ShowStep(s.run, s.acq, RunStep::LoadCoproLow,
           "Load Copro " + low + " then click here when stable",
           "Load Copro " + low + " then press <spacebar> or <click> when stable");
  if (path == Path::DoubleClick) {
    const bool again = s.ports.prompter.ask("Run Another Set of Begin Copros = Y or End Copros = N",
                                            "Begin or End Copros?", Buttons::YesNo,
                                            Icon::None) == Answer::Yes;
    SetCoproReadings(s, again ? Readings::Begin : Readings::End);
    SelectRunType(s, RunType::Copros);
    return;
  }
  SelectRunType(s, RunType::Copros);
  SetCoproReadings(s, Readings::End);
  ClearReadingDisplays(s.acq, s.stats);
}

bool QuitChoice(Session& s, Path path) {
  Progress progress{s, path == Path::Ok};
  if (path == Path::Ok) s.whatsNext.nextButton.enabled = false;
  progress.show();
  SaveStation(s);
  if (KeptUnsaved(s, path)) return false;
  progress.message("Printing And Saving Data...");
  s.ports.printer.endDocument();
  SaveStationSettings(s);
  // The run type's own handling sets "BLANK"; the program leaves in standby.
  SelectRunType(s, RunType::Blank);
  s.run.runMode = RunMode::Standby;
  // Every file is closed after each write: nothing is held open here.
  ShowStep(s.run, s.acq, RunStep::Start, "Click to Start", "Click [Start] to begin");
  s.acq.txtReading.clear();
  if (path == Path::Ok) {
    ClearReadingDisplays(s.acq, s.stats);
    progress.unload();
    s.whatsNext.nextButton.enabled = true;
  } else {
    EmptyReadingBoxes(s.acq);
  }
  if (s.ports.serial.isOpen()) s.ports.serial.close();
  s.programEnded = true;
  return true;
}

// Carries out choice k; false when the chooser is to stay up.
bool Carry(Session& s, int k, Path path) {
  switch (k) {
    case WhatsNextForm::kNextStation:
      return NextStationChoice(s, path);
    case WhatsNextForm::kAddSample:
      s.run.runMode = RunMode::Added;
      if (AddSample(s.station, s.ports.prompter)) ShowAddedSample(s);
      break;
    case WhatsNextForm::kEndBlank:
      EndBlankChoice(s, path);
      break;
    case WhatsNextForm::kEndStandard:
      EndStandardChoice(s, path);
      break;
    case WhatsNextForm::kEndCopros:
      EndCoprosChoice(s, path);
      break;
    case WhatsNextForm::kPrintSave:
      SaveAndPrint(s);
      break;
    case WhatsNextForm::kQuit:
      return QuitChoice(s, path);
    default:
      break;
  }
  return true;
}

}  // namespace

void LoadWhatsNext(Session& s) {
  WhatsNextForm& w = s.whatsNext;
  if (w.loaded) return;  // loaded once; the check boxes keep the analyst's ticks from then on
  w.check2[0].checked = s.settings.number(kPrinterOnline, 10) == 1;
  w.check2[1].checked = s.settings.number(kSaveCsv, 10) == 1;
  w.loaded = true;
  w.visible = false;
}

void WhatsNextOk(Session& s) {
  for (int k = 0; k < static_cast<int>(s.whatsNext.option1.size()); ++k) {
    if (s.whatsNext.option1[static_cast<size_t>(k)].selected) {
      if (!Carry(s, k, Path::Ok)) return;
      break;
    }
  }
  s.whatsNext.visible = false;
}

void WhatsNextDoubleClick(Session& s, int k) {
  if (k < 0 || k >= static_cast<int>(s.whatsNext.option1.size())) return;
  s.whatsNext.select(k);  // the first click of the double-click selects the choice
  if (Carry(s, k, Path::DoubleClick)) s.whatsNext.visible = false;
}

void WhatsNextCancel(Session& s) {
  if (s.ports.prompter.ask("ARE YOU SURE YOU WANT TO CANCEL/ABORT?! Y/N?", "DUMPING DATA!!!",
                           Buttons::YesNoCancel, Icon::Critical) != Answer::Yes)
    return;
  s.whatsNext.visible = false;
  s.acq.visible = true;
}

void WhatsNextPrinterSelect(Session& s) { s.ports.dialogs.selectPrinter(); }

void WhatsNextKey(Session& s, Key key) {
  // The chooser takes the raw reading shown in its box, as the analyst sees it.
  if (key == Key::F5) ReplaceLastValue(s, s.acq.txtStats[1], ReplaceBy::F5);
  else if (key == Key::F7) ReplaceLastValue(s, s.acq.txtReading, ReplaceBy::F7);
}

}  // namespace ravo
