#pragma once
// The acquisition form's side of the station moves: what moving to the next station or adding
// a sample did, shown on the form, and the reading boxes emptied for the next readings.
namespace ravo {

struct AcquireForm;
struct CarriedOver;
struct ReadingStats;
struct Session;

// An end blank carried over is read as a begin blank again, and the form says so; a copro
// carried over is read as a begin copro.
void ShowCarriedOver(Session& s, const CarriedOver& carried);
// Puts the run at the added sample's load step (SetStep keeps the step and its caption together).
void ShowAddedSample(Session& s);
// Empties the reading boxes and the counters of the readings shown in them.
void ClearReadingDisplays(AcquireForm& acq, ReadingStats& stats);

}  // namespace ravo
