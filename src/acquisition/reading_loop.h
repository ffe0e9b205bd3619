#pragma once
// The reading loop, event-driven: each pass does what one turn of the loop does. Passes are run
// when serial data arrives and by a short pass timer while a reading runs.
namespace ravo {

struct Session;

// The Start command's port part: opens the serial line from settings 09 and 10. On failure the
// analyst is told " CommPort" & N & " is not talking, fix then restart." and the program ends
// (Session::programEnded); returns false then.
bool OpenSerialLine(Session& s);
void ClearReadings(Session& s);
// Starts (or restarts) the reading loop: the loop's entry step.
void StartReadingLoop(Session& s);
// One pass of the loop; does nothing while the loop is not running, paused or held.
void ReadingPass(Session& s);

}  // namespace ravo
