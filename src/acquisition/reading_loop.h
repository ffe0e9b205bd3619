#pragma once
// The reading loop, event-driven: each pass does what one turn of the loop does. Passes are run
// when serial data arrives and after any event that may have changed the step.
#include <cstddef>

namespace ravo {

class Prompter;
class SerialLine;
struct AcquireForm;
struct ReadingStats;
struct RunState;
struct Session;
struct SettingsLines;
struct StationData;

// The most one pass takes from the serial line; the rest waits in the port for the next pass. A
// 9600-baud line delivers under 1 KiB a second, so this is never the limit of a working line;
// under a flood a pass takes one reading whatever it reads, and copying more out of the kernel
// only to drop it was most of what a reading cost.
inline constexpr size_t kReadBytesPerPass = 1024;
// Text1 shows the text of one reading; a flood never puts more than this into it.
inline constexpr size_t kText1Cap = 256;

// What opening the serial line touches: the port, its settings (09 and 10), the loop's line state,
// the station (whose readings keep the program open after a failure) and the program's end.
struct LineOpening {
  SerialLine& line;
  Prompter& prompter;
  const SettingsLines& settings;
  const StationData& station;
  ReadingStats& stats;
  bool& programEnded;
};
LineOpening LineOpeningOf(Session& s);

// The Start command's port part: opens the serial line from settings 09 and 10, closing it first.
// On failure the analyst is told " CommPort" & N & " is not talking, fix then restart." with the
// reason, and the program ends (programEnded) unless the station already holds readings, which
// the analyst can still save; returns false then.
bool OpenSerialLine(const LineOpening& with);
// A step that reads needs the line: opens it as above when it is closed (or was lost). True when
// the line is open.
bool OpenLineForReading(const LineOpening& with);
// Whether the station holds a reading that only this program run has: a blank, standard or copro
// field, or a sample's Rb or Ra.
bool StationHoldsReadings(const StationData& station);

// A reading step set by another handler (the change-step dialog): the loop runs (started when it
// did not) and the line is open, even when the step was chosen before the first Start.
void KeepReading(Session& s);

// Empties the window, its counters and the reading boxes.
void ClearReadings(ReadingStats& stats, AcquireForm& acq);
// Starts (or restarts) the reading loop: the loop's entry step.
void StartReadingLoop(RunState& run, ReadingStats& stats, const SettingsLines& settings);

struct PassOutcome {
  size_t bytesRead = 0;    // what the pass took from the serial line
  bool stepMoved = false;  // the step caption or run mode changed: a next pass may act at once
};
// One pass of the loop; does nothing while the loop is not running, paused or held.
PassOutcome ReadingPass(Session& s);

}  // namespace ravo
