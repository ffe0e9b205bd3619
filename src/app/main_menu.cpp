#include "app/main_menu.h"

#include <string>

#include "app/edit_cfg.h"
#include "app/login.h"
#include "app/program.h"
#include "console/acquire_setup.h"
#include "settings/settings_file.h"
#include "text/strings.h"

namespace ravo {
namespace {

void ShowLastStation(Program& p, size_t runTimeWidth) {
  const SettingsLines& set = p.s.settings;
  p.menu.text1 = {set.value(kProcNum, 10), set.value(kLineSta, 10), set.value(kLastAnalyst, 10),
                  set.value(kRunDate, runTimeWidth), set.value(kTubeCount, 10)};
}

// The values start-up derives from the settings (ProcNum apart).
void TakeStartupValues(Program& p) {
  Session& s = p.s;
  SplitDateTime(s.settings.value(kFiltrationDate), s.id.filtrationDate, s.id.filtrationTime);
  s.id.dataPath = s.settings.value(kDataPath);
  s.id.cruise = s.settings.value(kCruise, 10);
  s.id.vialNumEdited = false;
}

void LoadSettingsFile(Session& s) {
  LoadSettings(s.settings, s.ports.files, s.ports.prompter, s.ports.dialogs);
}

// Starts the text editor on a file; where none can be started the analyst learns which file it was.
void EditInTextEditor(Session& s, const std::string& file) {
  const std::string native = s.ports.files.nativePath(file);
  if (!s.ports.launcher.editFile(native))
    s.ports.prompter.tell("No text editor could be started for the file\r\n" + native,
                          kProgramTitle, Icon::Exclamation);
}

}  // namespace

void LoadMainMenu(Program& p) {
  LoadSettingsFile(p.s);
  ShowLastStation(p, 20);
  p.s.id.procNum = p.s.settings.value(kProcNum);
  TakeStartupValues(p);
}

void MainMenuClick(Program& p, int element) {
  switch (element) {
    case MainMenuForm::kRunSamples: return RunSamples(p);
    case MainMenuForm::kEditCfg: return EditSettings(p);
    case MainMenuForm::kViewChlFile: return ViewChlFile(p);
    case MainMenuForm::kViewBlanksFile: return ViewBlanksFile(p);
    case MainMenuForm::kQuit: return QuitFromMenu(p);
    case MainMenuForm::kReloadCfg: return ReloadSettings(p);
    default: return;
  }
}

void RunSamples(Program& p) {
  // The editor's values would be stale beside a running form: it does not outlive the menu.
  if (!CloseEditorForRun(p)) return;
  p.menu.visible = false;
  LoadAcquireForm(p.s);  // loaded, not shown: its load asks for the login, which comes first
  AnswerLoginRequest(p);
}

void EditSettings(Program& p) { OpenSettingsEditor(p); }

void ViewChlFile(Program& p) {
  Session& s = p.s;
  const auto file = s.ports.dialogs.openFile("Chl Data Files (Chl*)|Chl*", s.id.dataPath);
  if (!file || file->empty()) return;
  EditInTextEditor(s, *file);
}

// The cruise's blank history file, as the reading logs name it when a blank is stored: in the
// data directory, the cruise code, the first four characters of the fluorometer name and "blk".
void ViewBlanksFile(Program& p) {
  Session& s = p.s;
  std::string dir = s.id.dataPath;
  if (!EndsWith(dir, "\\")) dir += "\\";  // as a station opened from the login names it
  EditInTextEditor(s, dir + s.id.cruise + Left(s.settings.value(kFluorometer), 4) + "blk");
}

void QuitFromMenu(Program& p) {
  const Answer answer = p.s.ports.prompter.ask("Do you want to Quit? Y/N", "Exit the Program?",
                                               Buttons::YesNoCancel, Icon::Exclamation);
  if (answer == Answer::Yes) p.s.programEnded = true;
}

void ReloadSettings(Program& p) {
  LoadSettingsFile(p.s);
  ShowLastStation(p, 10);
  TakeStartupValues(p);
  p.s.ports.prompter.tell("New ravo.cfg loaded.");
}

}  // namespace ravo
