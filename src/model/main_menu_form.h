#pragma once
// The main menu FrmMain: what is known about the last station run and the six buttons.
#include <array>
#include <string>

#include "model/controls.h"

namespace ravo {

struct MainMenuForm {
  std::string caption = "Vantrel Fluorometer Logging Program (Ravo) v2019.04";
  bool visible = false;

  // Display fields Text1(0..4), each under its Label1 of the same element; Label1(5) heads them.
  std::array<std::string, 5> text1{};
  std::array<std::string, 6> label1 = {"Proc #",   "Line.Sta ", "Operator",
                                       "Run Time", "LastTube",  "Last Station Run"};
  std::array<std::string, 5> text1Tooltip = {"", "", "", "", "Last sample run"};

  enum Element { kRunSamples, kEditCfg, kViewChlFile, kViewBlanksFile, kQuit, kReloadCfg };
  std::array<Button, 6> command1{
      Button{"Run Samples", "Run Fluorometer Data Aquistion Module"},
      Button{"Edit ravo.cfg", "Edit the ravo.cfg with Notepad or ultraedit"},
      Button{"View/Edit Chlxxx File", "Edit chl raw data file with Notepad or ultraedit"},
      Button{"View/Edit Blanks File", "Edit the YYMMblanks data file with Notepad or ultraedit"},
      Button{"Quit", "Quit the Program"},
      Button{"Reload ravo.cfg", "Click here if you edited/updated the ravo.cfg"}};
};

}  // namespace ravo
