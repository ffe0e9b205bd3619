#pragma once
// The windows' controls as the tests name them: the settings editor's field of a setting and its
// buttons, the main menu's fields and buttons.
#include "model/main_menu_form.h"
#include "model/settings_lines.h"
#include "settings/settings_editor.h"

namespace ravo {

// The settings editor's field of setting NN: its Text1 element 200 + NN.
constexpr int EditorField(SettingLine nn) { return EditCfgForm::kFirstElement + nn; }
// The settings editor's buttons, Command1(k).
enum EditorButton : int { kEditorUpdate, kEditorCancelMenu, kEditorQuit };
// The main menu's display fields, Text1(k).
enum MenuField : int { kMenuProcNum, kMenuLineSta, kMenuOperator, kMenuRunTime, kMenuLastTube };
// The main menu's buttons, Command1(k): MainMenuForm::kRunSamples to kReloadCfg.
using MenuButton = MainMenuForm::Element;

}  // namespace ravo
