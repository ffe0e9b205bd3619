#pragma once
// The change-step dialog and the run remarks dialog.
namespace ravo {

struct Session;

void ShowChangeStep(Session& s);
void ResetToSelection(Session& s);
void CancelChangeStep(Session& s);
void RunRemarksOk(Session& s);
void RunRemarksCancel(Session& s);

}  // namespace ravo
