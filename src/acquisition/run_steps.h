#pragma once
// The run steps: the main button's Start command, the upgrade to the save captions, the step
// instruction of each pass, and the run-type options.
namespace ravo {

struct Session;

void StartCommand(Session& s);       // Command1 click (or the space bar on it)
void UpdateSaveCaption(Session& s);  // after each computation of the statistics
void ShowStepInstruction(Session& s);
void SelectRunType(Session& s, int k);  // Option1(k) selected, with its effects

}  // namespace ravo
