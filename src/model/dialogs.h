#pragma once
// The change-step dialog frmChangeStep and the run remarks dialog dlgRunRem, both modeless.
#include <array>
#include <string>

#include "model/controls.h"

namespace ravo {

struct ChangeStepForm {
  bool visible = false;
  std::string caption = "Change Ravo Process";
  std::array<Option, 8> option1{Option{"Start - stops everything back to square 1", ""},
                                Option{"Load Blank", ""},  Option{"Read Blank", ""},
                                Option{"Load Copro 1", ""}, Option{"Read Copro 1", ""},
                                Option{"Load Sample", ""}, Option{"Read Rb", ""},
                                Option{"Read Ra", ""}};
  std::string label1 = "Sample #:";
  std::string text1;
  std::array<Button, 2> command1{Button{"Reset to Selection", ""}, Button{"Cancel", ""}};
};

struct RunRemarksForm {
  bool loaded = false, visible = false;
  std::string caption = "Run Remarks";
  std::string label1 = "Enter Run Remarks:";
  std::string text1;
  // Who makes the remark, and which sample it is for.
  enum Choice { kFilterer, kReader, kCurrentRun, kNextSample };
  std::array<Option, 4> option1{Option{"Filterer", ""}, Option{"Reader", ""},
                                Option{"Current/Last Run", ""}, Option{"Next Sample", ""}};
  std::string frameSource = "Source", frameRemarksFor = "Remarks for ";
  Button okButton{"OK", ""}, cancelButton{"Cancel", ""};
  // Set by show(): the window comes to the front, also when it is up already behind the form.
  bool raiseRequested = false;

  void show() { loaded = visible = raiseRequested = true; }
};

}  // namespace ravo
