#pragma once
// The station base file: five header lines (Line.Sta, fluorometer, two blank lines, the station
// line) and one line per sample, written by the creation form.
#include <string>
#include <vector>

#include "model/settings_lines.h"

namespace ravo {

// What the creation form contributes to a base file; the rest comes from the settings.
struct BaseFileRequest {
  std::string procNum;      // three digits or more
  std::string lineSta;      // line 1, trimmed when written
  std::string countText;    // the sample-count text of line 5
  int sampleCount = 0;      // N sample lines (0 when the count is not a positive number)
  double startBottle = 0;   // the bottle number of the first sample
};

std::vector<std::string> BaseFileLines(const BaseFileRequest& request, const SettingsLines& settings);

// The bottle number as a base file writes it: no leading blanks, at least two digits ("07").
std::string BottleText(double bottle);

}  // namespace ravo
