#pragma once
// Saving the open station from the console: the save, its printed report and the settings
// file's station lines.
namespace ravo {

struct Session;

// The station save (output/station_save.h) of the open station, as the What's Next chooser's
// boxes and choice ask for it.
void SaveStation(Session& s);

// Saves the station (every file of the save) and ends the print document. A save that wrote
// every file is remembered: only readings taken after it count as unsaved.
void SaveAndPrint(Session& s);

// Keeps the station just run in the settings file (settings/settings_file.h), showing
// "Saving Station " & ProcNum first, and sets the Vial # header field to the tube count.
void SaveStationSettings(Session& s);

}  // namespace ravo
