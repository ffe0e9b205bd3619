#pragma once
// The run state shared by the whole acquisition form. Together with the main button's caption
// (the step caption) the run mode is the step; every caption is compared exactly, "&" included.
#include <cstdint>
#include <string>

namespace ravo {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};

struct RunState {
  // "BLANK", "STANDARD", "COPROS", "SAMPLE", "ADDED", "STANDBY", "RELOAD", "RECALC".
  std::string runMode = "BLANK";
  bool rbOffered = false;
  float savedRb = 0, savedRa = 0;
  bool allowRaOverRb = false;
  bool labRun = false;
  Rgb chartColor = kMagenta;
  std::string beginBlank, endBlank, lowStandard, highStandard;  // saved values, "#0.0000"
  std::string coproLowId, coproHighId;

  // The value recorded last, the only one F5 and F7 may replace: the field txtBlank(blankField),
  // or the cell of `row` and `column` (3 Rb, 4 Ra) of the station table. None on a fresh station.
  struct Recorded {
    int blankField = -1;
    int row = 0, column = 0;
    bool operator==(const Recorded&) const = default;
  };
  Recorded lastRecorded;

  // The reading log tick (Timer1).
  bool timer1Enabled = false;
  int16_t logInterval = 1000;
  // Date and time of the last Start from "&Start"; every tick overwrites it.
  std::string runStart;
  // A tick is asking whether to retry a failed write; the ticks that fire while its box is open
  // (a modal box runs the event loop) are skipped instead of piling up questions.
  bool tickAsking = false;

  // The instruction shown when the reading was paused.
  std::string pausedStatus;
  // A stored reading holds the form until this steady-clock time (milliseconds).
  int64_t holdUntilMs = 0;
};

}  // namespace ravo
