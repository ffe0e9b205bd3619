#pragma once
// The main button, Skip, Back, Pause/Resume, Quit and relocation to a cell of the station table.
namespace ravo {

struct Session;

// Command1: the Start command; under "What's Next" (every sample read) it brings back the chooser.
void Command1Click(Session& s);
void SkipClick(Session& s);   // Command5
void BackClick(Session& s);   // Command4
void PauseClick(Session& s);  // Command2
void QuitClick(Session& s);   // Command3
void RelocateToCell(Session& s, int row, int col);  // double-click on datalog

}  // namespace ravo
