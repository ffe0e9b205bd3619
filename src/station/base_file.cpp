#include "station/base_file.h"

#include <cmath>

#include "model/station_forms.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "station/data_folder.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The number of sample lines a count text asks for: whole samples only, none when the text is
// not a positive number.
int SampleLines(const std::string& countText) {
  const double n = Val(countText);
  return n >= 1 ? static_cast<int>(std::floor(n)) : 0;
}

}  // namespace

std::string BottleText(double bottle) { return Padded(GeneralNumber(bottle), 2, "L", "0"); }

std::vector<std::string> BaseFileLines(const BaseFileRequest& request, const SettingsLines& settings) {
  std::vector<std::string> lines;
  lines.push_back(Trim(request.lineSta));
  lines.push_back(settings.value(kFluorometer));
  lines.push_back("0.0 0.0 0.0 0.0");
  lines.push_back("0.0 0.0 0.0 0.0");
  // Three blanks keep a one-digit count in the column of a two-digit one.
  const std::string gap = request.countText.size() < 2 ? "   " : "  ";
  lines.push_back(request.procNum + gap + request.countText + " " + settings.value(kMachineFactor) +
                  " " + settings.value(kAcidRatio));
  const std::string filtered = settings.value(kVolumeFiltered),
                    extraction = settings.value(kExtractionVolume);
  for (int i = 1; i <= request.sampleCount; ++i)
    lines.push_back("2 " + BottleText(request.startBottle + i - 1) + "    3  " + filtered + " " +
                    extraction + " ");
  return lines;
}

BaseFileRequest BaseFileRequestOf(const CreateBaseForm& form, const std::string& procNum) {
  BaseFileRequest request;
  request.procNum = procNum;
  request.lineSta = form.text1[1];
  request.countText = Trim(form.text1[2]);
  request.sampleCount = SampleLines(form.text1[2]);
  request.startBottle = Val(form.text1[3]);
  return request;
}

bool WriteBaseFile(Files& files, Prompter& prompter, const SettingsLines& settings,
                   const std::string& path, const BaseFileRequest& request) {
  // Nothing is written into a folder that is not there; the form keeps what was typed.
  if (!EnsureFolder(files, prompter, FolderOf(path))) return false;
  if (files.writeLines(path, BaseFileLines(request, settings))) return true;
  const std::string why = files.refusal(path);
  prompter.tell("Unable to write the base file " + path + ".  " + (why.empty() ? "" : why + "  ") +
                    "Fix the file path or network connection, then click [Create File] again.",
                kProgramTitle, Icon::Critical);
  return false;
}

}  // namespace ravo
