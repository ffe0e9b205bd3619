#pragma once
// The program object: owns everything the program holds for its whole run (the session with the
// settings, the station, the run and the acquisition side's forms) and the forms of start-up:
// the main menu, the operator login and the settings editor.
#include "model/login_form.h"
#include "model/main_menu_form.h"
#include "model/session.h"
#include "settings/settings_editor.h"

namespace ravo {

struct Program {
  explicit Program(Ports ports) : s(ports) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Session s;
  MainMenuForm menu;
  LoginForm login;
  EditCfgForm editor;
};

// Start-up: the main menu loads (settings, last station run) and is shown.
void StartProgram(Program& p);

}  // namespace ravo
