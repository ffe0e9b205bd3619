#pragma once
// Moving to the next station and adding a sample, with the station's clearing.
namespace ravo {

class Prompter;
struct RunState;
struct Session;
struct StationData;

// What moving to the next station carried over from the station closed.
struct CarriedOver {
  bool endBlank = false;  // its end blank is the next station's begin blank
  bool copros = false;    // a copro read at its end is the next station's begin copro
};

// Opens the station after the open one, or the one typed in the Proc # field; the end readings
// taken become the next station's begin readings. Nothing is carried when the field holds no
// number: the station open stays open.
CarriedOver NextStation(Session& s);
// Empties the station table and the record array; F5 and F7 have no recorded value to replace.
void ClearStation(StationData& station, RunState& run);
// Adds a sample row after the current one, numbered on from it; false (and told) when the
// table is full.
bool AddSample(StationData& station, Prompter& prompter);

}  // namespace ravo
