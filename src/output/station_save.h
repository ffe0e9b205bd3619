#pragma once
// The station save: station file, base and dated copies, reports, printout, database files.
namespace ravo {

struct Session;

void SaveStation(Session& s);

}  // namespace ravo
