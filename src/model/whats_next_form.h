#pragma once
// The What's Next chooser frmWhatsNext: shown without blocking, hidden (never unloaded) after
// each choice, so its selection and check boxes keep their state.
#include <array>
#include <functional>
#include <string>

#include "model/controls.h"

namespace ravo {

struct WhatsNextForm {
  // The choices, by their place in option1.
  enum Choice { kNextStation, kAddSample, kEndBlank, kEndStandard, kEndCopros, kPrintSave, kQuit };

  bool loaded = false, visible = false;
  std::string caption = "Select What's Next";
  std::array<Option, 7> option1{
      Option{"&Next Station", "Saves this station and loads the next"},
      Option{"&Add a sample", "Adds a sample to the end of the station data"},
      Option{"&End Blank", "Run End Blanks of 90% Acetone"},
      Option{"End &Standard", "Run Low & High Standards"},
      Option{"End &Copros", ""},
      Option{"Print/Save",
             "When loading a file that is already run, generates new output files & printout"},
      Option{"Quit", "Saves the station and sets the program into Standby mode"}};
  std::array<CheckBox, 2> check2{CheckBox{"Printer Online", "Print out a hardcopy during the run(s)"},
                                 CheckBox{"Access File", "Print out a hardcopy during the run(s)"}};
  Button nextButton{"OK", "Select what's next then click [OK]"};
  Button stopButton{"Cancel", "Return to the aquisition form without saving the file(!)"};
  Button printerSelect{"&Printer Select", ""};
  std::string label1 = "Don't forget to write down the last Ra and Rb...";

  // Set by show(): the window comes to the front, also when it is up already behind the form.
  bool raiseRequested = false;

  // Shows the chooser without blocking and brings it to the front.
  void show() { loaded = visible = raiseRequested = true; }
  void select(int k) {  // a Choice
    for (size_t i = 0; i < option1.size(); ++i) option1[i].selected = static_cast<int>(i) == k;
  }
};

// The progress form frmProgress, shown while the chooser's OK saves.
struct ProgressForm {
  static constexpr const char* kDesignText =
      "Saving, printing data over the network... be patient...";
  bool visible = false;
  std::string caption = "Saving, Printing Data... Please Wait";
  std::string label1 = kDesignText;

  // The form changes in the middle of a handler: a view that sets this draws it at once.
  std::function<void()> drawNow;

  void show() {
    visible = true;
    label1 = kDesignText;
    notify();
  }
  void message(std::string text) {
    label1 = std::move(text);
    notify();
  }
  // Unloading forgets the message: the next showing starts from the design text.
  void unload() {
    visible = false;
    label1 = kDesignText;
    notify();
  }
  void notify() {
    if (drawNow) drawNow();
  }
};

}  // namespace ravo
