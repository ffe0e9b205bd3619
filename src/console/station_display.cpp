/*
 * Brings the acquisition form and the reading options in line with a station move already made;
 * the station's own data is not touched here.
 */
#include "console/station_display.h"

#include "console/next_station.h"
#include "model/session.h"

namespace ravo {

void ShowCarriedOver(Session& s, const CarriedOver& carried) {
  if (carried.endBlank) {
    SetBlankOption(s, BlankOption::Begin);
    s.acq.text4 = "End values moved to beginning";
  }
  if (carried.copros) SetCoproReadings(s, Readings::Begin);
}

void ShowAddedSample(Session& s) {
  SetStep(s, RunStep::LoadAddedSample);
  s.acq.command1.tooltip = "Load Sample, when stable <Click>";
}

void ClearReadingDisplays(AcquireForm& acq, ReadingStats& stats) {
  for (auto& text : acq.txtStats) text.clear();
  // The mean boxes are numbered 1 to 20, so element 0 is left as it is.
  for (int i = 1; i <= 20; ++i) acq.txtMean[i].clear();
  for (auto& text : acq.txtRead) text.clear();
  stats.readCount = 0;
  stats.readIndex = 0;
}

}  // namespace ravo
