#include "console/save_and_print.h"

#include "model/session.h"
#include "output/station_save.h"
#include "settings/settings_file.h"

namespace ravo {

void SaveAndPrint(Session& s) {
  SaveStation(s);
  s.ports.printer.endDocument();
  if (s.id.stationSaved) s.station.rememberSavedReadings();
}

void SaveStationSettings(Session& s) {
  s.acq.text4 = "Saving Station " + s.id.procNum;
  s.station.txtStaInfo[kInfoVialNum] = SaveStationSettings(
      s.settings, s.station, s.id.procNum, s.run.runStart, s.ports.files, s.ports.prompter);
}

}  // namespace ravo
