/*
 * Keeps what two dialogs show and take in as plain data, without methods. The default member
 * initializers carry the design texts, so a newly built form is hidden and already labelled, and
 * becomes visible through its flag alone. Entries and their labels are parallel arrays tied by
 * index.
 */
#pragma once
// The base-file creation form frmCreateBase and the recalculate-or-reload dialog frmRecalc.
#include <array>
#include <string>

#include "model/controls.h"

namespace ravo {

struct CreateBaseForm {
  bool visible = false;
  std::string caption = "Create Chl Base File";
  // text1, label1 and tooltip share one index: entry 2 takes the count labelled "Total Number of
  // Samples: ". Reordering one array without the others puts a value under the wrong label.
  std::array<std::string, 7> text1{};
  std::array<std::string, 7> label1 = {"ProcNum: ",
                                       "Line.Sta: ",
                                       "Total Number of Samples: ",
                                       "Starting Bottle Number: ",
                                       "Starting Vial Number: ",
                                       "Filtration Date: ",
                                       "Filtration Time:"};
  std::array<std::string, 7> tooltip = {
      "Enter the Processing or Station number (ie 01 or 801)",
      "Vantrel Line and Station (ie 90.90 or MOBRA)",
      "Total number of samples for this station (refer to sample log sheet)",
      "Refer to Sample Log - Niskin Number of 1st Sample",
      "Refer to Sample Log or Sample Vial - Vial# of 1st sample",
      "Date the sample(s) were filtered",
      "Time (PST) the sample(s) were filtered"};
  Button createFile{"Create File", "Creates a base file using the above settings"};
  Button quit{"Quit", "CAUTION!  Exits Data Logging Program"};
  // The control is named by text with its index in parentheses, here the ProcNum entry.
  std::string focus = "Text1(0)";
};

struct RecalcForm {
  bool visible = false;
  std::string caption = "Data found - recalculate or reload base?";
  std::string label2 =
      "Samples with this proc# appear to have been run already.  If this is an error, select "
      "[Reload Base File] and run samples or key-enter missing data, otherwise, to "
      "recalculate/reprint use [Recalculate Data].";
  // Entry 4 belongs to "Filtration Vol: " and alone starts filled. Its 138 is written separately
  // from kDefaultFiltered in sample_results.cpp, so changing one leaves the other as it was.
  std::array<std::string, 5> text1 = {"", "", "", "", "138"};
  std::array<std::string, 5> label1 = {"Starting Vial #:", "Beg Blank:", "End Blank:",
                                       "Extraction Vol: ", "Filtration Vol: "};
  std::string labelTooltip = "Enter beginning blank to use or Ravo will use ravo.cfg value";
  std::array<Button, 3> command1{
      Button{"Recalculate Data",
             "Recalculates chl-a and phaeos based on data loaded from previous run; enter blank "
             "and vial values not saved in base file"},
      Button{"Reload Base File", "Loads empty base file for fresh run, data will append"},
      Button{"Cancel", ""}};
};

}  // namespace ravo
