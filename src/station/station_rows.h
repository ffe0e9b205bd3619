#pragma once
// The station's rows: emptied for the next station, a sample added after the current one.
namespace ravo {

class Prompter;
struct RunState;
struct StationData;

// Empties the station table and the record array; F5 and F7 have no recorded value to replace.
void ClearStation(StationData& station, RunState& run);
// Adds a sample row after the current one, numbered on from it; false (and told) when the
// table is full.
bool AddSample(StationData& station, Prompter& prompter);

}  // namespace ravo
