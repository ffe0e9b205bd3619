#include "station/base_file.h"

#include "text/format.h"
#include "text/strings.h"

namespace ravo {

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

}  // namespace ravo
