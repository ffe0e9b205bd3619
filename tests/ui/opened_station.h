#pragma once
// A station opened as the program opens it: the acquisition form's load, a base file written in
// the base-file layout by the creation form's rule, then OpenStation as the login calls it.
#include <string>

#include "console/acquire_setup.h"
#include "console/station_opening.h"
#include "model/session.h"
#include "station/base_file.h"
#include "support/step_captioned.h"
#include "support/temp_home.h"

namespace ravo::test {

inline constexpr const char* kUiDataPath = "Q:\\zirka\\2007\\0707\\chl\\";

// Processing number 002 (setting 21 is 1), Line.Sta 90.90, `samples` samples from bottle 7.
inline void OpenStationForTest(Session& s, const TempHome& home, int samples) {
  LoadAcquireForm(s);
  BaseFileRequest request{s.id.procNum, "90.90", std::to_string(samples), samples, 7};
  home.write(std::string(kUiDataPath) + "chl" + s.id.procNum, BaseFileLines(request, s.settings));
  s.id.dataPath = kUiDataPath;
  s.id.baseFilePath = s.id.dataPath + "chl" + s.id.procNum;
  OpenStation(s, s.id.baseFilePath);
  SetStepCaptioned(s, "&Start");
  s.acq.visible = true;
}

}  // namespace ravo::test
