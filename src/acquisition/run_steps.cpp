#include "acquisition/run_steps.h"

// Stub: the run steps are being built.
namespace ravo {
void StartCommand(Session&) {}
void UpdateSaveCaption(Session&) {}
void ShowStepInstruction(Session&) {}
void SelectRunType(Session&, int) {}
}  // namespace ravo
