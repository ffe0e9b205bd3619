#pragma once
// The settings file's 41 lines (00 to 40) held exactly as read. Each reader takes the value it
// needs out of the line when it needs it: the first K characters, trimmed.
#include <array>
#include <string>

#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {

inline constexpr int kSettingsCount = 41;
// Every writer uses this one path (the editor spells it "C:\Ravo\ravo.cfg": the same file).
inline constexpr const char* kSettingsPath = "c:\\ravo\\ravo.cfg";
// The value field of a line: columns 1 to 35; the two-digit number and the title follow.
inline constexpr size_t kValueWidth = 35;

// The settings lines by their titles (the defaults list each line's title); 38 to 40 are open.
enum SettingLine : int {
  kCruise = 0, kShip, kInitialsList, kDataPath, kCtdHeaderDir, kBackupRoot, kFluorometer,
  kMachineFactor, kAcidRatio, kComport, kPortSettings, kReadInterval, kMinReads, kReadsToAverage,
  kSdCriterion, kBlankValues1x, kBlankValues100x, kBlanksToSave, kVolumeFiltered,
  kExtractionVolume, kStartingBottle, kProcNum, kLineSta, kCastType, kCastDate, kFiltrationDate,
  kRunDate, kLastAnalyst, kTubeCount, kCoproLowId, kCoproLowAverage, kCoproHighId,
  kCoproHighAverage, kUpperLimit, kBlankLimitBovark, kBlankLimitVrax, kPrinterOnline, kSaveCsv
};

struct SettingsLines {
  std::array<std::string, kSettingsCount> lines{};

  std::string& operator[](int nn) { return lines.at(static_cast<size_t>(nn)); }
  const std::string& operator[](int nn) const { return lines.at(static_cast<size_t>(nn)); }

  // Setting NN read with K characters: the first K, trimmed.
  std::string value(int nn, size_t k = 30) const { return Trim(Left((*this)[nn], k)); }
  // The numeric value of that text.
  double number(int nn, size_t k = 30) const { return Val(value(nn, k)); }
};

enum class Align { Left, Right3 };

// Rewrites the value field (columns 1 to 35) of a line with a new value padded with blanks to 35
// characters, keeping the rest of the line from column 36 on; a longer value is written whole in
// front of the kept rest. Right3 right-aligns a value shorter than 3 characters within 3.
void SetValueField(std::string& line, const std::string& value, Align align = Align::Left);

}  // namespace ravo
