#pragma once
// Moving to the next station and adding a sample, with their two small helpers.
namespace ravo {

struct Session;

void NextStation(Session& s);
void ClearStation(Session& s);
void AddSample(Session& s);
void ClearReadingDisplays(Session& s);

}  // namespace ravo
