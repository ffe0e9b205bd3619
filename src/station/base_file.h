#pragma once
// The station base file: five header lines (Line.Sta, fluorometer, two blank lines, the station
// line) and one line per sample, written by the creation form.
#include <string>
#include <vector>

#include "model/settings_lines.h"

namespace ravo {

class Files;
class Prompter;
struct CreateBaseForm;

// What the creation form contributes to a base file; the rest comes from the settings.
struct BaseFileRequest {
  std::string procNum;      // three digits or more
  std::string lineSta;      // line 1, trimmed when written
  std::string countText;    // the sample-count text of line 5
  int sampleCount = 0;      // N sample lines (0 when the count is not a positive number)
  double startBottle = 0;   // the bottle number of the first sample
};

std::vector<std::string> BaseFileLines(const BaseFileRequest& request, const SettingsLines& settings);

// The base file the creation form asks for, of station `procNum`.
BaseFileRequest BaseFileRequestOf(const CreateBaseForm& form, const std::string& procNum);
// Writes the base file at `path`; false, the analyst told why, when it was not written.
bool WriteBaseFile(Files& files, Prompter& prompter, const SettingsLines& settings,
                   const std::string& path, const BaseFileRequest& request);

// The bottle number as a base file writes it: no leading blanks, at least two digits ("07").
std::string BottleText(double bottle);

}  // namespace ravo
