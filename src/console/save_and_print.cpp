/*
 * Hands the session's parts to the same-named overloads that do the saving. SaveAndPrint builds on
 * SaveStation and then looks at stationSaved.
 */
#include "console/save_and_print.h"

#include "model/session.h"
#include "output/station_save.h"
#include "settings/settings_file.h"

namespace ravo {

void SaveStation(Session& s) {
  const WhatsNextForm& chooser = s.whatsNext;
  const SaveChoice choice{chooser.check2[0].checked, chooser.check2[1].checked,
                          chooser.option1[WhatsNextForm::kNextStation].selected};
  SaveStation({s.station, s.id, s.run, s.ports.files, s.ports.clock, s.ports.prompter,
               s.ports.printer},
              choice);
}

void SaveAndPrint(Session& s) {
  SaveStation(s);
  // The print document is ended even after a failed save; only the remembering below waits for
  // stationSaved.
  s.ports.printer.endDocument();
  if (s.id.stationSaved) s.station.rememberSavedReadings();
}

void SaveStationSettings(Session& s) {
  s.acq.text4 = "Saving Station " + s.id.procNum;
  // The six-argument overload's return value becomes the Vial # field.
  s.station.txtStaInfo[kInfoVialNum] = SaveStationSettings(
      s.settings, s.station, s.id.procNum, s.run.runStart, s.ports.files, s.ports.prompter);
}

}  // namespace ravo
