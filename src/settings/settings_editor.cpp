/*
 * Moves settings between the lines in memory and the editor form, and from there to the settings
 * file. Loading takes a snapshot of the fields, later edits touch only the form, and an update
 * copies back just what differs from the snapshot. A successful write takes a new snapshot, so the
 * next update starts from what was written.
 */
#include "settings/settings_editor.h"

#include "settings/settings_file.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The line's characters from column 35 on: the blank before the number, the number and the title.
std::string RestOfLine(const std::string& line) {
  // A line of 34 characters or fewer has no number or title to keep and gives an empty rest.
  return line.size() > EditCfgForm::kFieldWidth ? line.substr(EditCfgForm::kFieldWidth)
                                                : std::string();
}

std::string EditorLine(const std::string& value, const std::string& line) {
  return Padded(value, static_cast<int>(EditCfgForm::kFieldWidth), "R", "S") + RestOfLine(line);
}

}  // namespace

void LoadEditCfg(EditCfgForm& form, const SettingsLines& settings) {
  for (int nn = 0; nn < static_cast<int>(form.text1.size()); ++nn)
    form.text1[nn] = nn == EditCfgForm::kBlankChoice ? std::string()
                                                      : settings.value(nn, EditCfgForm::kFieldWidth);
  const bool average =
      Contains(Upper(settings.value(EditCfgForm::kBlankChoice, EditCfgForm::kFieldWidth)), "AVE");
  form.selectOption(average ? 0 : 1);
  // The snapshot must come after the fields and the option are set, or untouched settings would
  // count as changed.
  form.remember();
  form.loaded = true;
}

void CruiseLostFocus(EditCfgForm& form, const SettingsLines& settings, Prompter& prompter) {
  const std::string& typed = form.field(EditCfgForm::kFirstElement + kCruise);
  // The typed text is looked for in the whole stored line, so shortening 0707SC to 0707 raises no
  // question.
  if (Contains(settings[kCruise], typed)) return;
  const Answer answer = prompter.ask(
      "Cruise has changed, do you want all cruise references like ZIRKA path to be changed "
      "automatically? Y/N",
      "Change Cruise Everywhere?", Buttons::YesNo, Icon::None);
  if (answer != Answer::Yes) return;
  // The cruise's YYMM names the cruise's folders and files; the year folder is left alone.
  const std::string oldYymm = Left(settings[kCruise], 4);
  const std::string newYymm = Left(typed, 4);
  // Without an old text to look for there is nothing to replace.
  if (oldYymm.empty()) return;
  for (int e = EditCfgForm::kFirstElement + 1; e <= EditCfgForm::kLastElement; ++e)
    if (Contains(form.field(e), oldYymm)) form.field(e) = ReplaceAll(form.field(e), oldYymm, newYymm);
}

void ApplySettingsChange(const EditCfgForm& form, SettingsLines& settings) {
  for (int nn = 0; nn < static_cast<int>(form.text1.size()); ++nn) {
    // The box of setting 17 is always loaded empty; its value comes from the option buttons below.
    if (nn == EditCfgForm::kBlankChoice || !form.changed(nn)) continue;
    const std::string value = Trim(form.text1[nn]);
    if (!value.empty()) settings[nn] = EditorLine(value, settings[nn]);
  }
  const int blank = EditCfgForm::kBlankChoice;
  if (form.optionChanged())
    settings[blank] = EditorLine(form.option1[0].selected ? "AVE" : "Current", settings[blank]);
}

bool UpdateSettingsFile(EditCfgForm& form, SettingsLines& settings, Files& files,
                        Prompter& prompter, const std::string& procNum) {
  // The backup is the only copy of the settings being replaced: without it the analyst decides.
  if (!BackupSettings(files, procNum)) {
    const std::string backup = files.nativePath(std::string("c:\\ravo\\ravo.") + procNum);
    const Answer answer = prompter.ask(
        "The settings could not be backed up to " + backup + ".\r\nUpdate ravo.cfg anyway?",
        "Backup Failed", Buttons::YesNo, Icon::Exclamation);
    // Leaving here, before the lines are touched, keeps both the settings in memory and the file
    // as they were.
    if (answer != Answer::Yes) return false;
  }
  ApplySettingsChange(form, settings);
  // After a failed write the lines in memory keep the new values, but the snapshot stays old, so
  // the fields still count as edited and the update can be repeated.
  if (!WriteSettings(settings, files, prompter)) return false;  // the analyst has been told
  form.remember();
  prompter.tell("C:\\Ravo\\ravo.cfg updated.");
  return true;
}

// No and Cancel both give false, so the caller is told to leave only on Yes.
bool ConfirmQuitFromEditor(Prompter& prompter) {
  return prompter.ask("Do you want to exit Ravo completely? Y/N", "Close Ravo? Y/N",
                      Buttons::YesNoCancel, Icon::None) == Answer::Yes;
}

}  // namespace ravo
