#pragma once
// The run state shared by the whole acquisition form: the run mode, the step within it and what
// the run-type options stand for. The main button shows the step's caption and the options their
// captions, which StepCaption and OptionCaption give from the one table of each.
#include <array>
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

// Where the run is within its mode: each step is one caption of the main button.
enum class RunStep : uint8_t {
  Start, LoadBlank, LoadBeginBlank, ReadingBeginBlank, ReadBlank, ReadingBlank, SaveBlank,
  LoadLowStandard, ReadingLowStandard, SaveLowStandard,
  LoadHighStandard, ReadingHighStandard, SaveHighStandard,
  LoadCopro1, LoadCoproLow, ReadingCoproLow, SaveCoproLow,
  LoadCoproHigh, ReadingCoproHigh, SaveCoproHigh,
  LoadFirstSample, LoadStationSample, LoadSample, LoadNextSample, LoadAddedSample,
  ReadingStationSample, ReadingRb, ReadRb, SaveRb, Acidify, Acidified, ReadingRa, ReadRa, SaveRa,
  EndOfRun,      // "What's Next": the end readings are done
  ChooseNext,    // "What's Next?": the end blank is read
};

// What a step does: loads a cuvette, reads ("Read ..." or "Reading ..."), offers a save.
enum class StepKind : uint8_t { Other, Load, Read, Reading, Save };
// The standard or copro a step belongs to.
enum class StepOf : uint8_t { None, LowStandard, HighStandard, LowCopro, HighCopro };

struct StepInfo {
  RunStep step;
  StepKind kind;
  StepOf of;
  const char* caption;  // a copro's own step caption ends with its identifier
  bool withCoproId;
};

// The steps and their captions, exactly as the main button shows them ("&" included).
inline constexpr std::array<StepInfo, 36> kSteps{{
    {RunStep::Start, StepKind::Other, StepOf::None, "&Start", false},
    {RunStep::LoadBlank, StepKind::Load, StepOf::None, "Load Blank", false},
    {RunStep::LoadBeginBlank, StepKind::Load, StepOf::None, "Load Begin Blank", false},
    {RunStep::ReadingBeginBlank, StepKind::Reading, StepOf::None, "Reading Begin Blank", false},
    {RunStep::ReadBlank, StepKind::Read, StepOf::None, "Read Blank", false},
    {RunStep::ReadingBlank, StepKind::Reading, StepOf::None, "Reading Blank", false},
    {RunStep::SaveBlank, StepKind::Save, StepOf::None, "Save &Blank", false},
    {RunStep::LoadLowStandard, StepKind::Load, StepOf::LowStandard, "Load Low Standard", false},
    {RunStep::ReadingLowStandard, StepKind::Reading, StepOf::LowStandard, "Reading Low Standard",
     false},
    {RunStep::SaveLowStandard, StepKind::Save, StepOf::LowStandard, "Save Low Standard", false},
    {RunStep::LoadHighStandard, StepKind::Load, StepOf::HighStandard, "Load High Standard", false},
    {RunStep::ReadingHighStandard, StepKind::Reading, StepOf::HighStandard,
     "Reading High Standard", false},
    {RunStep::SaveHighStandard, StepKind::Save, StepOf::HighStandard, "Save High Standard", false},
    // The space bar's name for the low copro's load step.
    {RunStep::LoadCopro1, StepKind::Load, StepOf::LowCopro, "Load Copro 1", false},
    {RunStep::LoadCoproLow, StepKind::Load, StepOf::LowCopro, "Load Copro ", true},
    {RunStep::ReadingCoproLow, StepKind::Reading, StepOf::LowCopro, "Reading ", true},
    {RunStep::SaveCoproLow, StepKind::Save, StepOf::LowCopro, "Save ", true},
    {RunStep::LoadCoproHigh, StepKind::Load, StepOf::HighCopro, "Load Copro ", true},
    {RunStep::ReadingCoproHigh, StepKind::Reading, StepOf::HighCopro, "Reading ", true},
    {RunStep::SaveCoproHigh, StepKind::Save, StepOf::HighCopro, "Save ", true},
    {RunStep::LoadFirstSample, StepKind::Load, StepOf::None, "Load 1st Sample", false},
    {RunStep::LoadStationSample, StepKind::Load, StepOf::None, "Load Station Sample", false},
    {RunStep::LoadSample, StepKind::Load, StepOf::None, "Load Sample", false},
    {RunStep::LoadNextSample, StepKind::Load, StepOf::None, "Load Next Sample", false},
    {RunStep::LoadAddedSample, StepKind::Load, StepOf::None, "Load Added Sample", false},
    {RunStep::ReadingStationSample, StepKind::Reading, StepOf::None, "Reading Station Sample",
     false},
    {RunStep::ReadingRb, StepKind::Reading, StepOf::None, "Reading Rb", false},
    {RunStep::ReadRb, StepKind::Read, StepOf::None, "Read Rb", false},
    {RunStep::SaveRb, StepKind::Save, StepOf::None, "Save Rb", false},
    {RunStep::Acidify, StepKind::Other, StepOf::None, "Acidify", false},
    {RunStep::Acidified, StepKind::Other, StepOf::None, "Acidified", false},
    {RunStep::ReadingRa, StepKind::Reading, StepOf::None, "Reading Ra", false},
    {RunStep::ReadRa, StepKind::Read, StepOf::None, "Read Ra", false},
    {RunStep::SaveRa, StepKind::Save, StepOf::None, "Save Ra", false},
    {RunStep::EndOfRun, StepKind::Other, StepOf::None, "What's Next", false},
    {RunStep::ChooseNext, StepKind::Other, StepOf::None, "What's Next?", false},
}};

static_assert([] {
  for (size_t i = 0; i < kSteps.size(); ++i)
    if (kSteps[i].step != static_cast<RunStep>(i)) return false;
  return true;
}(), "kSteps lists the steps in their order");

inline constexpr const StepInfo& Info(RunStep step) { return kSteps[static_cast<size_t>(step)]; }
inline constexpr StepKind KindOf(RunStep step) { return Info(step).kind; }
inline constexpr StepOf PartOf(RunStep step) { return Info(step).of; }
// "Read ..." or "Reading ...".
inline constexpr bool Reads(RunStep step) {
  return KindOf(step) == StepKind::Read || KindOf(step) == StepKind::Reading;
}
// "What's Next" or "What's Next?": the chooser is the way on.
inline constexpr bool AtChooser(RunStep step) {
  return step == RunStep::EndOfRun || step == RunStep::ChooseNext;
}
// The caption the main button shows for a step, with the copros' identifiers.
inline std::string StepCaption(RunStep step, const std::string& lowCopro,
                               const std::string& highCopro) {
  const StepInfo& i = Info(step);
  std::string caption = i.caption;
  if (i.withCoproId) caption += i.of == StepOf::HighCopro ? highCopro : lowCopro;
  return caption;
}

// The run mode: the part of the station's run that the Start command and Autoread carry out.
// Added is an added sample, Standby the wait after the end readings, Reload a station read again
// from its base file, Recalc a station recalculated from its file.
enum class RunMode : uint8_t { Blank, Standard, Copros, Sample, Added, Standby, Reload, Recalc };

inline constexpr std::array<const char*, 8> kRunModeNames{
    "BLANK", "STANDARD", "COPROS", "SAMPLE", "ADDED", "STANDBY", "RELOAD", "RECALC"};
// The mode's name, for the run explorer's states and the tests' messages.
inline constexpr const char* RunModeName(RunMode mode) {
  return kRunModeNames[static_cast<size_t>(mode)];
}
// A station sample or an added one.
inline constexpr bool Sampling(RunMode mode) {
  return mode == RunMode::Sample || mode == RunMode::Added;
}

// The run types: the acquisition form's options Option1(0) to Option1(3).
enum class RunType : uint8_t { Blank, Standard, Copros, Samples };
inline constexpr std::array<RunType, 4> kRunTypes{RunType::Blank, RunType::Standard,
                                                  RunType::Copros, RunType::Samples};
inline constexpr size_t Index(RunType type) { return static_cast<size_t>(type); }

// What the blank's option stands for: the station's begin or end blank, or, after a standby, the
// blank still to be loaded before the next station's begin readings.
enum class BlankOption : uint8_t { Begin, End, Load };
// Whether the standards' or the copros' option stands for the station's begin or end readings.
enum class Readings : uint8_t { Begin, End };

struct RunOptions {
  BlankOption blank = BlankOption::Begin;
  Readings standards = Readings::Begin;
  Readings copros = Readings::Begin;
  bool operator==(const RunOptions&) const = default;
};

// The caption a run-type option shows for what it stands for, exactly as the form shows it. The
// blank waiting to be loaded shows the load step's caption.
inline constexpr const char* OptionCaption(RunType type, const RunOptions& o) {
  switch (type) {
    case RunType::Blank:
      if (o.blank == BlankOption::Load) return Info(RunStep::LoadBlank).caption;
      return o.blank == BlankOption::End ? "End Blank" : "Begin Blank";
    case RunType::Standard:
      return o.standards == Readings::End ? "EndStnd" : "Standard";
    case RunType::Copros:
      return o.copros == Readings::End ? "EndCopr" : "Copros";
    case RunType::Samples:
      break;
  }
  return "Samples";
}

struct RunState {
  RunStep step = RunStep::Start;
  RunMode runMode = RunMode::Blank;
  // What the run-type options stand for (their captions follow, see SetRunOptions).
  RunOptions options;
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
