#pragma once
// The settings editor frmEditCFG: settings 00 to 32 in labelled boxes, edited on a copy and
// written back only by "Update ravo.cfg". Settings 33 to 40 are edited in the file itself.
#include <array>
#include <string>

#include "model/controls.h"
#include "model/settings_lines.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace ravo {

struct EditCfgForm {
  // Text1 element 200 + NN holds setting NN; element 217 exists but holds no setting (setting 17
  // is the pair of option buttons).
  static constexpr int kFirstElement = 200;
  static constexpr int kLastElement = 232;
  static constexpr int kBlankChoice = 17;
  // The editor reads and writes the first 34 characters of a line; the rest (from column 35)
  // is the blank, the line number and the title, kept as they are.
  static constexpr size_t kFieldWidth = 34;

  std::string caption = "Edit Ravo.cfg";
  bool loaded = false, visible = false;

  std::array<std::string, 33> text1{};  // by NN: element 200 + NN
  std::array<std::string, 33> label1 = {
      "Cruise:",
      "Ship:",
      "Operators:",
      "Data Output Path:",
      "CTD .mrk Path:",
      "Backup Dir Path:",
      "Fluorometer",
      "Machine Factor:",
      "Acid Ratio:",
      "Comm port:",
      "Port Settings:",
      "Tmp File Read Interval",
      "Minimum # of Reads",
      "Reads To Average:",
      "Stnd Deviation Criteria:",
      "Default 1x Blank Values:",
      "Default 100x Blank Values:",
      "",
      "Volume Filtered: ",
      "Acetone Vol:",
      "Starting Btl: ",
      "Last Proc #: ",
      "Last Sta Num: ",
      "Cast Type: ",
      "Cast Date-Time: ",
      "Filtration Date-Time: ",
      "Run Date-Time: ",
      "Last Analyst: ",
      "Last Tube: ",
      "Copro1 (Low):",
      "Copro1 Ave:",
      "Copro2 (High):",
      "Copro2 Ave: "};

  // The headings Label2 and the settings each groups, first to last.
  struct Group {
    const char* heading;
    int first, last;
  };
  static constexpr std::array<Group, 4> kGroups = {Group{"Cruise Settings", 0, 5},
                                                   Group{"Fluorometer Settings", 6, 14},
                                                   Group{"Sample Settings", 15, 20},
                                                   Group{"Station Settings", 21, 32}};

  // Setting 17: exactly one selected.
  std::array<Option, 2> option1{Option{"Ave Blank", "Use average blank reading"},
                                Option{"Current Blank or", "Use current single blank reading"}};

  std::array<Button, 3> command1{Button{"Update ravo.cfg", "Updates ravo.cfg and current settings"},
                                 Button{"Cancel/Menu", "Returns to menu without updating"},
                                 Button{"Quit", "Quit completely out of Ravo"}};

  // Text1 by element number (200 to 232).
  std::string& field(int element) { return text1.at(static_cast<size_t>(element - kFirstElement)); }
  const std::string& field(int element) const {
    return text1.at(static_cast<size_t>(element - kFirstElement));
  }
  void selectOption(int k) {
    option1[0].selected = k == 0;
    option1[1].selected = k == 1;
  }

  // The fields as loaded or last written: only what the analyst changed since is written back,
  // so an update never puts back a value the file no longer holds.
  std::array<std::string, 33> shownText1{};
  int shownOption = -1;
  void remember() {
    shownText1 = text1;
    shownOption = option1[0].selected ? 0 : 1;
  }
  bool changed(int nn) const { return text1[nn] != shownText1[nn]; }
  bool optionChanged() const { return shownOption != (option1[0].selected ? 0 : 1); }
  bool edited() const { return text1 != shownText1 || optionChanged(); }
};

// Form load: every field shows its setting read with K = 34; setting 17 selects "Ave Blank" when
// it contains "AVE" in any case, else "Current Blank or".
void LoadEditCfg(EditCfgForm& form, const SettingsLines& settings);

// The Cruise field lost the focus: when its text does not occur in line 00, offers to carry the
// change (the first four characters) into fields 201 to 232. Only the fields change.
void CruiseLostFocus(EditCfgForm& form, const SettingsLines& settings, Prompter& prompter);

// Copies the fields the analyst changed into the settings lines: a field left empty keeps its
// line, and so does one that still shows what the editor loaded.
void ApplySettingsChange(const EditCfgForm& form, SettingsLines& settings);

// "Update ravo.cfg": backs up the settings file under `procNum`, copies the fields into the lines
// and writes the file; says so only when the write succeeded. True when written; the fields are
// then what the file holds.
bool UpdateSettingsFile(EditCfgForm& form, SettingsLines& settings, Files& files,
                        Prompter& prompter, const std::string& procNum);

// "Quit": true when the analyst confirms leaving the program.
bool ConfirmQuitFromEditor(Prompter& prompter);

}  // namespace ravo
