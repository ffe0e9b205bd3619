// Function keys, Enter and the space bar on the acquisition form; replacing the last recorded
// value with the current raw or average reading.
#include "console/keys.h"

#include "acquisition/run_steps.h"
#include "console/acquire_setup.h"
#include "console/dialog_handlers.h"
#include "console/session.h"
#include "output/sample_results.h"
#include "output/station_save.h"
#include "settings/settings_file.h"
#include "station/next_station.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {

namespace {

bool Yes(Session& s, const char* prompt, const char* title, Buttons buttons,
         Icon icon = Icon::None) {
  return s.ports.prompter.ask(prompt, title, buttons, icon) == Answer::Yes;
}

void SaveAndStartOver(Session& s) {
  SaveStation(s);
  s.ports.printer.endDocument();
  // A save given up on keeps the settings file's last station, so the unsaved one is run again.
  if (s.id.stationSaved) SaveStationSettings(s);
  s.run.runMode = "BLANK";
  SelectRunType(s, 0);
  s.acq.txtStats[0].clear();
  s.acq.command1.caption = "Load Blank";
  s.acq.text4 = "Load Blank then press <spacebar> or click [Start] when stable";
  s.acq.command1.tooltip = "Load Blank then click here when stable";
}

// F3: lets the coming Ra stand although it is above Rb; only once the sample is acidified.
void AllowRaOverRb(Session& s) {
  if (!s.acq.option1[3].selected || s.acq.command1.caption != "Acidified") return;
  if (static_cast<float>(Val(s.acq.txtReading)) > s.run.savedRb) {
    s.acq.command1.caption = "Reading Ra";
    s.run.allowRaOverRb = true;
  }
  s.acq.text4 = "Manual overide; Ra is higher than Rb but who cares.";
}

void Recalculate(Session& s) {
  if (s.run.runMode == "RELOAD" || s.run.runMode == "BLANK") RecalcStation(s);
  else ComputeSample(s);
}

void RestartAtBeginBlank(Session& s) {
  s.acq.command1.caption = "Load Blank";
  s.stats.readCount = 0;
  s.run.chartColor = kMagenta;
  s.acq.option1[0].caption = "Begin Blank";
  SelectRunType(s, 0);
}

void ResetProgram(Session& s) {
  s.acq.command1.caption = "&Start";
  s.run.runMode = "BLANK";
  ClearStation(s);
  s.run.rbOffered = false;
  LoadAcquireForm(s);
}

// The space bar from "&Start": the step to load, by the first selected run type.
void SpaceFromStart(Session& s) {
  const std::string& low = s.run.coproLowId;
  struct Step {
    std::string caption, tooltip, instruction;
  };
  const Step steps[] = {
      {"Load Blank", "Load Blank then click here when stable",
       "Load the blank and click [Start] or press <Spacebar>."},
      {"Load Low Standard", "Load Standard then click here when stable",
       "Load the Standard and click [Start] or press <Spacebar>."},
      {"Load Copro 1", "Load Copro " + low + " then click here when stable",
       "Load Copro " + low + " and click [Start] or press <Spacebar>."},
      {"Load Sample", "Load Sample then click here when stable",
       "Load the Sample and click [Start] or press <Spacebar>."}};
  Step step{"&Start", "Click to Start", "Click [Start] or press <Spacebar>."};
  for (size_t k = 0; k < 4; ++k) {
    if (s.acq.option1[k].selected) {
      step = steps[k];
      break;
    }
  }
  s.acq.command1.caption = step.caption;
  s.acq.command1.tooltip = step.tooltip;
  s.acq.text4 = step.instruction;
}

bool SampleRow(int row) { return row >= 1 && row < StationTable::kRows; }

}  // namespace

void ReplaceLastValue(Session& s, const std::string& value, ReplaceBy by) {
  // An empty display has no reading to offer: the recorded value is kept.
  if (Trim(value).empty()) return;
  const std::string& caption = s.acq.command1.caption;
  const std::string& low = s.run.coproLowId;
  const std::string& high = s.run.coproHighId;
  auto& blank = s.station.txtBlank;
  const int row = s.station.currentRow;

  if (caption == "Acidify") {
    if (SampleRow(row)) s.station.datalog.at(row, 3) = value;
  } else if (caption == "Load Low Standard") {
    blank[0] = value;
  } else if (caption == "Load High Standard") {
    blank[2] = value;
  } else if (caption == "Load Copro " + low) {
    blank[0] = value;
  } else if (caption == "Load Copro " + high) {
    blank[6] = value;
  } else if (caption == "Load 1st Sample") {
    blank[8] = value;
  } else if (StartsWith(caption, "What")) {
    if (by == ReplaceBy::MeanBox) return;
    if (SampleRow(row)) s.station.datalog.at(row, 4) = value;
    ComputeSample(s);
  } else if (StartsWith(caption, "Load")) {
    // The sample just finished is the row before the current one; never the title row.
    if (SampleRow(row - 1)) s.station.datalog.at(row - 1, 4) = value;
    if (by == ReplaceBy::Key) ComputeSample(s);
  }
}

bool HandleFormKey(Session& s, Key key) {
  switch (key) {
    case Key::F1:
      s.ports.prompter.tell("Help is not available yet, look at tips with mouseover");
      return true;
    case Key::F2:
      if (Yes(s, "Do you want to save the datalog?", "Save Data?", Buttons::YesNoCancel))
        SaveAndStartOver(s);
      return true;
    case Key::F3:
      if (Yes(s, "Do you want to allow Ra > Rb?", "Override?", Buttons::YesNoCancel))
        AllowRaOverRb(s);
      return true;
    case Key::F4:
      if (Yes(s, "Do you want to reset the current process to another? Y/N", "Change step?",
              Buttons::YesNo, Icon::Critical))
        ShowChangeStep(s);
      return true;
    case Key::F5:
      ReplaceLastValue(s, s.stats.lastRaw, ReplaceBy::Key);
      return true;
    case Key::F6:
      if (Yes(s, "Recalculate all values? Y/N", "Recalculate?", Buttons::YesNo, Icon::Critical))
        Recalculate(s);
      return true;
    case Key::F7:
      ReplaceLastValue(s, s.acq.txtReading, ReplaceBy::Key);
      return true;
    case Key::F8:
      if (Yes(s, "Restart? Y/N", "Do you want to start over?", Buttons::YesNo, Icon::Critical))
        RestartAtBeginBlank(s);
      return true;
    case Key::F9:
      s.runRemarks.loaded = s.runRemarks.visible = true;
      return true;
    case Key::F10:
      if (Yes(s, "This will reset the program! Y/N?", "Reset Program?", Buttons::YesNo))
        ResetProgram(s);
      return true;
    case Key::Enter:
      s.acq.focus = "Command1";
      return true;
    case Key::Space:
      if (s.acq.command1.caption == "&Start") SpaceFromStart(s);
      return false;  // the focused control (normally the main button) gets the space too
    case Key::Other:
      return false;
  }
  return false;
}

void DoubleClickMean(Session& s, int q) {
  if (q < 1 || q > 20) return;
  ReplaceLastValue(s, s.acq.txtMean[static_cast<size_t>(q)], ReplaceBy::MeanBox);
}

}  // namespace ravo
