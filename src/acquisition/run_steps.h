#pragma once
// The run steps: the main button's Start command, the upgrade to the save captions, the step
// instruction of each pass, and the run-type options.
#include <string>

#include "model/run_state.h"

namespace ravo {

struct AcquireForm;
struct ReadingStats;
struct Session;
struct StationData;
struct WhatsNextForm;

// The window holds the minimum number of reads a save needs.
bool EnoughReads(const ReadingStats& stats);
// A saved value is the window mean at the moment of saving, with four decimals.
std::string SavedValue(const ReadingStats& stats);

void StartCommand(Session& s);       // Command1 click (or the space bar on it)
// After each computation of the statistics: a full window offers the step's save.
void UpdateSaveCaption(RunState& run, AcquireForm& acq, const ReadingStats& stats);
void ShowStepInstruction(const RunState& run, AcquireForm& acq, ReadingStats& stats);
void SelectRunType(Session& s, RunType type);  // Option1(type) selected, with its effects
// The end readings are done: the caption "What's Next", whose Start reads nothing more, and the
// chooser shown.
void ShowEndOfRun(RunState& run, AcquireForm& acq, WhatsNextForm& whatsNext);
// Writes a blank, standard or copro reading (or a Skip's mark) into txtBlank(k): the value
// recorded last.
void RecordBlankField(StationData& station, RunState& run, int k, const std::string& value);
// An Ra step reached by hand (relocation, the change-step dialog) compares its reading with the
// Rb of its own row; a row without an Rb has none to compare with.
void CompareRaWithRowRb(const StationData& station, RunState& run);
// Once the first sample is read, the blank and copro run types mean the end-of-station readings.
void MarkEndReadingOptions(const StationData& station, RunState& run, AcquireForm& acq);

// Instructions and tooltips that both the Start command and Autoread give.
inline constexpr const char* kWaitForMinReadsTip = "Wait for the min number of reads...";
inline constexpr const char* kLoadFirstSampleText =
    "Load the first Station Sample and click [Start] or press <Spacebar>.";
inline constexpr const char* kFlipToHighStandardText =
    "Flip the standard 180deg to High...\r\nWait for lcd \"OVER\" to become numeric \r\n"
    "then press <pressbar> or click [Load...]";
inline constexpr const char* kHighStandardTip = "Click to Start reading the high standard";

}  // namespace ravo
