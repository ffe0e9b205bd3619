#pragma once
// The settings editor's events, wired to the program (the model and its rules are in
// settings/settings_editor.h).
namespace ravo {

struct Program;

void OpenSettingsEditor(Program& p);
void EditorCruiseLostFocus(Program& p);
bool EditorUpdate(Program& p);  // true when ravo.cfg was written
void EditorCancel(Program& p);
void EditorQuit(Program& p);
// "Run Samples" closes the editor, asking first about edits not in ravo.cfg; false when the
// analyst stays in it.
bool CloseEditorForRun(Program& p);

}  // namespace ravo
