// Stubs: the console is being built; each moves to its own file.
#include "console/acquire_setup.h"
#include "console/dialog_handlers.h"
#include "console/keys.h"
#include "console/navigation.h"
#include "console/whats_next.h"

namespace ravo {
// Empty bodies for the handlers declared in the included headers: a call returns at once and
// leaves the session as it was, with no form shown and no step changed.
void LoadAcquireForm(Session&) {}
void ClickHeaderField(Session&, int) {}
void LeaveHeaderField(Session&, int) {}
// False reports the key as not handled, the same answer HandleFormKey in keys.cpp gives for
// Key::Other.
bool HandleFormKey(Session&, Key) { return false; }
void DoubleClickMean(Session&, int) {}
void SkipClick(Session&) {}
void BackClick(Session&) {}
void PauseClick(Session&) {}
void QuitClick(Session&) {}
void RelocateToCell(Session&, int, int) {}
void LoadWhatsNext(Session&) {}
void WhatsNextOk(Session&) {}
void WhatsNextDoubleClick(Session&, int) {}
void WhatsNextCancel(Session&) {}
void WhatsNextPrinterSelect(Session&) {}
void WhatsNextKey(Session&, Key) {}
void ShowChangeStep(Session&) {}
void ResetToSelection(Session&) {}
void CancelChangeStep(Session&) {}
void RunRemarksOk(Session&) {}
void RunRemarksCancel(Session&) {}
}  // namespace ravo
