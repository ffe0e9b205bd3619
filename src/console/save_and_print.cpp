#include "console/save_and_print.h"

#include "model/session.h"
#include "output/station_save.h"

namespace ravo {

void SaveAndPrint(Session& s) {
  SaveStation(s);
  s.ports.printer.endDocument();
  if (s.id.stationSaved) s.station.rememberSavedReadings();
}

}  // namespace ravo
