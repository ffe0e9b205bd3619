#pragma once
// The main menu's load and its six buttons.
namespace ravo {

struct Program;

void LoadMainMenu(Program& p);
void MainMenuClick(Program& p, int element);  // Command1(element)

void RunSamples(Program& p);
void EditSettings(Program& p);
void ViewChlFile(Program& p);
void ViewBlanksFile(Program& p);
void QuitFromMenu(Program& p);
void ReloadSettings(Program& p);

}  // namespace ravo
