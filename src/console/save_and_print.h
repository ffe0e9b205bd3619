#pragma once
// Saving the open station from the console: the save and its printed report.
namespace ravo {

struct Session;

// Saves the station (every file of the save) and ends the print document. A save that wrote
// every file is remembered: only readings taken after it count as unsaved.
void SaveAndPrint(Session& s);

}  // namespace ravo
