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

void EditorUpdate(Program& p) {
  Session& s = p.s;
  UpdateSettingsFile(p.editor, s.settings, s.ports.files, s.ports.prompter,
                     ThreeDigits(s.id.procNum));
}

// Leaves the editor unwritten and goes on as "Run Samples" does: the acquisition form's load
// brings up the login.
void EditorCancel(Program& p) {
  p.editor.visible = false;
  p.editor.loaded = false;
  RunSamples(p);
}

void EditorQuit(Program& p) {
  if (ConfirmQuitFromEditor(p.s.ports.prompter)) p.s.programEnded = true;
}

}  // namespace ravo
