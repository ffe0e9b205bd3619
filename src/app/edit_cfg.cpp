#include "app/edit_cfg.h"

#include "app/main_menu.h"
#include "app/program.h"
#include "text/strings.h"

namespace ravo {

void OpenSettingsEditor(Program& p) {
  // A loaded editor keeps its edits; it is only brought up again.
  if (!p.editor.loaded) LoadEditCfg(p.editor, p.s.settings);
  p.editor.visible = true;
}

void EditorCruiseLostFocus(Program& p) {
  CruiseLostFocus(p.editor, p.s.settings, p.s.ports.prompter);
}

bool EditorUpdate(Program& p) {
  Session& s = p.s;
  return UpdateSettingsFile(p.editor, s.settings, s.ports.files, s.ports.prompter,
                            ThreeDigits(s.id.procNum));
}

namespace {
void CloseEditor(Program& p) {
  p.editor.visible = false;
  p.editor.loaded = false;
}
}  // namespace

// Leaves the editor unwritten and goes on as "Run Samples" does: the acquisition form's load
// brings up the login. A form already running is never loaded again from here.
void EditorCancel(Program& p) {
  CloseEditor(p);
  if (!p.s.acq.loaded) RunSamples(p);
}

bool CloseEditorForRun(Program& p) {
  if (!p.editor.visible) return true;
  if (p.editor.edited()) {
    const Answer answer = p.s.ports.prompter.ask(
        "The settings editor has changes that are not in ravo.cfg.  Update ravo.cfg with them "
        "before running samples?",
        "Edit Ravo.cfg", Buttons::YesNoCancel, Icon::Exclamation);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes && !EditorUpdate(p)) return false;
  }
  CloseEditor(p);
  return true;
}

void EditorQuit(Program& p) {
  if (ConfirmQuitFromEditor(p.s.ports.prompter)) p.s.programEnded = true;
}

}  // namespace ravo
