#include "acquisition/run_steps.h"

#include <array>
#include <limits>
#include <string>

#include "acquisition/accept_reading.h"
#include "acquisition/reading_log.h"
#include "acquisition/reading_loop.h"
#include "model/session.h"
#include "output/sample_results.h"
#include "text/datetime.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr const char* kWaitBeforeSaveText = "Wait! Read minimum number of reads before save...";

std::string& Caption(Session& s) { return s.acq.command1.caption; }
std::string& Tooltip(Session& s) { return s.acq.command1.tooltip; }
std::string& Instruction(Session& s) { return s.acq.text4; }

bool EnoughReads(const Session& s) { return s.stats.readCount >= s.stats.minReads; }
// A saved value is the window mean at the moment of saving, with four decimals.
std::string SavedValue(const Session& s) { return FormatSingle(s.stats.windowMean, "#0.0000"); }

// Clears the readings, shows the step and (re)starts the one reading loop.
void StartAReading(Session& s, const std::string& caption, const std::string& tooltip,
                   const char* instruction = nullptr) {
  ClearReadings(s);
  Caption(s) = caption;
  Tooltip(s) = tooltip;
  if (instruction) Instruction(s) = instruction;
  s.run.chartColor = kGreen;
  StartReadingLoop(s);
}

void BlankStep(Session& s) {
  const std::string& caption = Caption(s);
  // After a standby ("Load Blank") the blank saved is the next readings' begin blank.
  if (StartsWith(caption, "Save") && s.acq.option1[0].caption == "Load Blank")
    s.acq.chooseBeginReadings();
  const std::string& blankOption = s.acq.option1[0].caption;
  if (StartsWith(caption, "Read")) {
    Instruction(s) = kWaitBeforeSaveText;
  } else if (caption == "&Start" && s.run.runMode != "STANDBY") {
    s.acq.option1[0].caption = "Begin Blank";
    StartAReading(s, "Reading Begin Blank", kWaitForMinReadsTip, "Reading initial blank");
  } else if (caption == "&Start") {
    // The next station's readings begin: every option for its begin readings, the blank's
    // waiting for it.
    s.acq.chooseBeginReadings();
    s.acq.option1[0].caption = "Load Blank";
    Caption(s) = "Load Begin Blank";
    Tooltip(s) = "Load Blank then click here when stable";
    Instruction(s) = "Load the initial blank and when stable, press <spacebar>";
    s.run.runMode = "BLANK";
    s.run.timer1Enabled = false;
  } else if (caption == "Load Blank" || caption == "Load Begin Blank") {
    // After a standby "Load Begin Blank" begins the next station's readings: its begin blank,
    // then its begin copros.
    if (caption == "Load Begin Blank") s.acq.chooseBeginReadings();
    // The space bar from "&Start" in standby comes here without the blank's run mode, which the
    // save needs.
    if (s.run.runMode == "STANDBY") s.run.runMode = "BLANK";
    // The blank already in the cuvette goes on being averaged.
    Caption(s) = "Read Blank";
    Instruction(s) = "Averaging blank readings...";
    StartReadingLoop(s);
  } else if (EnoughReads(s) && blankOption == "Begin Blank") {
    s.run.beginBlank = SavedValue(s);
    RecordBlankField(s, 0, s.run.beginBlank);
    SelectRunType(s, 2);
    const std::string& low = s.run.coproLowId;
    Caption(s) = "Load Copro " + low;
    Tooltip(s) = "Click to Start reading the low standard";
    Instruction(s) = "Load Copro " + low + " and click [Start] or press <Spacebar>.";
    s.run.runMode = "COPROS";
    s.stats.readCount = 0;
  } else if (EnoughReads(s) && blankOption == "End Blank") {
    s.run.endBlank = SavedValue(s);
    RecordBlankField(s, 1, s.run.endBlank);
    Caption(s) = "What's Next?";
    Tooltip(s) = Instruction(s) = "Select what you want to do next...";
    s.stats.readCount = 0;  // a further Start must not save this window again
    s.whatsNext.show();
  }
}

void StandardStep(Session& s) {
  const std::string& caption = Caption(s);
  const bool endStandards = Contains(s.acq.option1[1].caption, "End");
  if (StartsWith(caption, "Read")) {
    Instruction(s) = kWaitBeforeSaveText;
  } else if (caption == "Save Low Standard" && EnoughReads(s)) {
    s.run.lowStandard = SavedValue(s);
    RecordBlankField(s, endStandards ? 3 : 2, s.run.lowStandard);
    s.stats.readCount = 0;
    Caption(s) = "Load High Standard";
    Instruction(s) = kFlipToHighStandardText;
    Tooltip(s) = kHighStandardTip;
  } else if (caption == "Save High Standard" && EnoughReads(s) && endStandards) {
    s.run.highStandard = SavedValue(s);
    RecordBlankField(s, 5, s.run.highStandard);
    s.run.runMode = "STANDBY";
    s.stats.readCount = 0;
    ShowEndOfRun(s);
  } else if (caption == "Save High Standard" && EnoughReads(s)) {
    s.run.highStandard = SavedValue(s);
    RecordBlankField(s, 4, s.run.highStandard);
    SelectRunType(s, 2);
    Caption(s) = "Load 1st Sample";
    Instruction(s) = kLoadFirstSampleText;
    Tooltip(s) = "Click to read Copro1";
    s.run.runMode = "SAMPLE";
    s.stats.readCount = 0;
  } else if (caption == "Load High Standard") {
    StartAReading(s, "Reading High Standard", kWaitForMinReadsTip);
  } else if (caption == "Load Low Standard") {
    StartAReading(s, "Reading Low Standard", kWaitForMinReadsTip);
  } else if (caption == "&Start") {
    Caption(s) = "Load Low Standard";
  }
}

void CoproStep(Session& s) {
  const std::string& caption = Caption(s);
  const std::string& low = s.run.coproLowId;
  const std::string& high = s.run.coproHighId;
  const bool endCopros = Contains(s.acq.option1[2].caption, "End");
  if (StartsWith(caption, "Read")) {
    Instruction(s) = kWaitBeforeSaveText;
  } else if (caption == "Save " + low && EnoughReads(s)) {
    const std::string v = SavedValue(s);
    RecordBlankField(s, endCopros ? 7 : 6, v);
    AppendStandardValue(s, v, "1");
    s.stats.readCount = 0;
    Caption(s) = "Load Copro " + high;
    Instruction(s) =
        "Load the 2nd copro standard;\r\nWait for Fluorometer to stabilize;\r\n"
        "then press <pressbar> or click [Load...]";
    Tooltip(s) = "Click to Start reading Copro " + high;
  } else if (caption == "Save " + high && EnoughReads(s) && endCopros) {
    const std::string v = SavedValue(s);
    RecordBlankField(s, 9, v);
    AppendStandardValue(s, v, "2");
    s.run.runMode = "STANDBY";
    ShowEndOfRun(s);
    s.stats.readCount = 0;
  } else if (caption == "Save " + high && EnoughReads(s)) {
    const std::string v = SavedValue(s);
    RecordBlankField(s, 8, v);
    SelectRunType(s, 3);
    Caption(s) = "Load 1st Sample";
    Instruction(s) = kLoadFirstSampleText;
    Tooltip(s) = "Click to read the sample";
    // The run mode is "SAMPLE" by now; the value still goes to the high copro's history.
    AppendStandardValue(s, v, "2");
    s.stats.readCount = 0;
  } else if (caption == "Load Copro " + high) {
    StartAReading(s, "Reading " + high, kWaitForMinReadsTip);
  } else if (caption == "Load Copro " + low || caption == "Load Copro 1") {
    // "Load Copro 1" is the space bar's name for the low copro's step.
    StartAReading(s, "Reading " + low, kWaitForMinReadsTip);
  } else if (caption == "&Start") {
    Caption(s) = "Load Copro " + low;
  }
}

// Autoread holds an Ra clearly above Rb at "Reading Ra", its count at zero; the instruction then
// offers the space bar to accept it.
bool RaHeldAboveRb(const Session& s) {
  return s.acq.command1.caption == "Reading Ra" && s.acq.check1.checked && !s.run.allowRaOverRb &&
         s.stats.windowMean > 0 && Val(s.acq.txtReading) > static_cast<double>(s.run.savedRb) + 0.1;
}

void SampleStep(Session& s) {
  MarkEndReadingOptions(s);
  const std::string caption = Caption(s);
  if (StartsWith(caption, "Load")) {
    StartAReading(s, "Reading Station Sample", kWaitForMinReadsTip,
                  "Reading and averaging sample reads;\r\n<spacebar> will manually save.");
  } else if (caption == "Save Rb") {
    s.run.rbOffered = true;
    s.run.savedRb = s.stats.windowMean;
    Instruction(s) =
        "Press F7 if the current reading is higher than saved; ACIDIFY w/ 200ul (one squirt) "
        "10% HCL using Repipettor";
    Caption(s) = "Acidify";
    StoreReading(s, 3);
  } else if (caption == "Save Ra" || RaHeldAboveRb(s)) {
    s.run.rbOffered = false;
    s.run.savedRa = s.stats.windowMean;
    StoreReading(s, 4);
    ComputeSample(s);  // picks its row by the caption, so it runs before the caption moves on
    if (Caption(s) != "What's Next") Caption(s) = "Load Next Sample";
    s.run.chartColor = kRed;
    Instruction(s) =
        "Press F7 if the current reading is lower than saved then load the next Station Sample "
        "and click [Start] or press <Spacebar>.";
  } else if (caption == "Acidify" || caption == "Acidified") {
    // The running loop goes on reading the acidified sample. "Acidified" (Autoread saw the acid
    // go in) waits for a reading below Rb; Start takes the Ra from here too.
    Caption(s) = "Reading Ra";
    ClearReadings(s);
    Tooltip(s) = kWaitForMinReadsTip;
    Instruction(s) = "Press <spacebar> when reading is stable or wait for Autoread.";
  } else if (caption == "&Start") {
    Caption(s) = "Load Next Sample";
  }
}

}  // namespace

void ShowEndOfRun(Session& s) {
  Caption(s) = "What's Next";
  Instruction(s) = "Select what you'd like to do next...";
  Tooltip(s) = "Click on the option then click [OK]";
  s.whatsNext.show();
}

void RecordBlankField(Session& s, int k, const std::string& value) {
  s.station.txtBlank.at(static_cast<size_t>(k)) = value;
  s.run.lastRecorded = {k};
}

void CompareRaWithRowRb(Session& s) {
  const int row = s.station.currentRow;
  const std::string rb =
      row >= 1 && row < StationTable::kRows ? Trim(s.station.datalog.at(row, 3)) : std::string();
  s.run.savedRb = rb.empty() || StartsWith(rb, "-99") ? std::numeric_limits<float>::max()
                                                      : static_cast<float>(Val(rb));
}

void MarkEndReadingOptions(Session& s) {
  if (s.station.currentRow != 1) return;
  if (s.acq.option1[0].caption != "End Blank") s.acq.option1[0].caption = "End Blank";
  if (s.acq.option1[2].caption != "EndCopr") s.acq.option1[2].caption = "EndCopr";
}

void StartCommand(Session& s) {
  if (Caption(s) == "&Start") {
    if (!OpenSerialLine(s)) return;  // the analyst has been told; the run stays at "&Start"
    const DateTime now = s.ports.clock.now();
    s.run.runStart = ShortDate(now) + " " + LongTime(now);
  }
  // Every Start (re)enables the log tick; its interval is s.run.logInterval.
  s.run.timer1Enabled = true;
  const std::string lineSta = Upper(s.station.txtStaInfo[1]);
  if (Contains(lineSta, "LAB") || Contains(lineSta, "CAL")) s.run.labRun = true;

  const std::string& mode = s.run.runMode;
  if (mode == "BLANK" || mode == "STANDBY" || mode == "RELOAD") BlankStep(s);
  else if (mode == "STANDARD") StandardStep(s);
  else if (mode == "COPROS") CoproStep(s);
  else if (mode == "SAMPLE" || mode == "ADDED") SampleStep(s);

  // A step that reads needs the loop and the line, whatever caption it began from and however the
  // line was lost: relocation before the first Start leaves a reading step without either. The
  // sample's Rb stays offered, so that the reading is saved as its Ra.
  if (!s.stats.loopRunning && StartsWith(Caption(s), "Reading")) {
    const bool rbOffered = s.run.rbOffered;
    StartReadingLoop(s);
    s.run.rbOffered = rbOffered;
  }
  if (s.stats.loopRunning && Caption(s) != "&Start") OpenLineForReading(s);
}

void UpdateSaveCaption(Session& s) {
  if (!EnoughReads(s)) return;
  const std::string& mode = s.run.runMode;
  const std::string& caption = Caption(s);
  auto offer = [&](const std::string& newCaption, const std::string& tooltip) {
    Caption(s) = newCaption;
    Tooltip(s) = tooltip;
  };
  // A reloaded station's run is a blank run to the Start command, so it is one here too.
  if (mode == "BLANK" || mode == "RELOAD") {
    offer("Save &Blank", "Click to Save Blank");
  } else if (mode == "STANDARD") {
    if (Contains(caption, "High")) offer("Save High Standard", "Click to Save High Standard");
    else if (Contains(caption, "Low")) offer("Save Low Standard", "Click to Save Low Standard");
  } else if (mode == "COPROS") {
    const std::string& low = s.run.coproLowId;
    const std::string& high = s.run.coproHighId;
    if (Contains(caption, high)) offer("Save " + high, "Click to Save Reading of " + high);
    else if (Contains(caption, low)) offer("Save " + low, "Click to Save Reading of " + low);
  } else if (mode == "SAMPLE" || mode == "ADDED") {
    if (!s.run.rbOffered) {
      offer("Save Rb", "Click to Save Rb");
      s.run.rbOffered = true;
    } else if (StartsWith(caption, "Read")) {
      offer("Save Ra", "Click to Save Ra");
    }
  }
}

void ShowStepInstruction(Session& s) {
  const std::string& caption = Caption(s);
  const std::string& low = s.run.coproLowId;
  const std::string& high = s.run.coproHighId;
  if (caption == "Reading Low Standard") {
    Instruction(s) = "Reading and averaging low standard signal...";
  } else if (caption == "Reading High Standard") {
    Instruction(s) = "Reading and averaging high standard signal...";
  } else if (caption == "Reading Station Sample") {
    Tooltip(s) = "Wait for minimum number of reads";
    Instruction(s) = "Reading and averaging initial sample signal...";
  } else if (caption == "Reading " + low) {
    Instruction(s) = "Reading and averaging " + low + "...";
  } else if (caption == "Reading " + high) {
    Instruction(s) = "Reading and averaging " + high + "...";
  } else if (caption == "Reading Ra" && s.acq.check1.checked) {
    // An Ra clearly above Rb is not yet settled: keep counting from zero until it falls.
    if (!s.run.allowRaOverRb && Val(s.acq.txtReading) > static_cast<double>(s.run.savedRb) + 0.1) {
      s.stats.readCount = 0;
      Instruction(s) = "Ra greater than Rb... Wait...\r\nor press spacebar to accept Ra value.";
    }
    Tooltip(s) = "Wait for minimum number of reads";
  }
}

void SelectRunType(Session& s, int k) {
  struct RunType {
    const char* mode;
    const char* caption;
    const char* instruction;
    const char* tooltip;
  };
  static constexpr std::array<RunType, 4> kTypes{{
      {"BLANK", "Load Blank", "Load Blank then hit <Spacebar> or click [Read Blank]'",
       "Click to start reading the blank"},
      {"STANDARD", "Load Low Standard",
       "Load Standard then hit <Spacebar> or click [Read Blank]'",
       "Click to start reading the low standard"},
      {"COPROS", "Load Copro ", "Load Copro then hit <Spacebar> or click [Read Blank]'",
       "Click to start reading the copro standard"},
      {"SAMPLE", "Load Station Sample",
       "Load Station Sample then hit <Spacebar> or click [Load Station Sample]'",
       "Click to start reading the sample"},
  }};
  if (k < 0 || k >= static_cast<int>(kTypes.size())) return;
  const RunType& type = kTypes[static_cast<size_t>(k)];
  s.run.runMode = type.mode;
  Caption(s) = type.caption;
  if (k == 2) Caption(s) += s.run.coproLowId;
  Instruction(s) = type.instruction;
  Tooltip(s) = type.tooltip;
  for (size_t i = 0; i < s.acq.option1.size(); ++i)
    s.acq.option1[i].selected = static_cast<int>(i) == k;
  if (k == 3) s.run.chartColor = kMagenta;
  else s.acq.focus = "Command1";
}

}  // namespace ravo
