#pragma once
// The settings editor's events, wired to the program (the model and its rules are in
// settings/settings_editor.h).
namespace ravo {

struct Program;

void OpenSettingsEditor(Program& p);
void EditorCruiseLostFocus(Program& p);
void EditorUpdate(Program& p);
void EditorCancel(Program& p);
void EditorQuit(Program& p);

}  // namespace ravo
