#pragma once
// The acquisition form frmAcquire: its controls, by their names and element numbers. The station
// table and the header and blank fields are in StationData.
#include <array>
#include <string>

#include "model/controls.h"
#include "model/run_state.h"

namespace ravo {

struct AcquireForm {
  std::string caption = "Fluoresence Logging Program v2019.0801";
  bool loaded = false, visible = false;
  // Set by the load sequence, which ends by bringing up the operator login: the login belongs to
  // the program object, which loads and shows it once the event is done and clears the flag.
  bool loginRequested = false;

  // The main button: its caption is the step caption.
  Button command1{Info(RunStep::Start).caption,
                  "Press Start to begin or key-enter data then press F6"};
  Button command2{"&Pause", "Pauses data logging until Resume is pressed"};
  Button command3{"&Quit", "Exits the program completely!"};
  Button command4{"&Back",
                  "Jumps back one sample step - can be clicked multiple times to the beginning of "
                  "the sample run"};
  Button command5{"S&kip", "Skips to the next sample (enters -99 for both reads)"};
  Button command6{"What's Next Tester", ""};

  // The run-type options, Option1(k) for RunType k; their captions follow RunState::options.
  std::array<Option, 4> option1{Option{OptionCaption(RunType::Blank, {})},
                                Option{OptionCaption(RunType::Standard, {})},
                                Option{OptionCaption(RunType::Copros, {})},
                                Option{OptionCaption(RunType::Samples, {})}};
  Option& option(RunType type) { return option1[Index(type)]; }
  const Option& option(RunType type) const { return option1[Index(type)]; }

  std::string frame1Caption = "Fluorometer ";
  CheckBox check1{"Autoread", "Autoread<>Manual Read Toggle"};  // Autoread

  // Live reading displays.
  std::string txtReading;              // the average reading
  std::array<std::string, 3> txtStats; // read counter, last raw reading, standard deviation
  std::array<std::string, 10> txtRead; // the raw readings of the ring buffer
  std::array<std::string, 21> txtMean; // ten-second means, elements 1 to 20
  std::string text1;                   // the instrument's text as last parsed

  // The instruction box Text4(0).
  std::string text4 = "1: Load Blank\r\n2: When stable, press <Spacebar>\r\n    or Click [Start]";

  // The control that has the keyboard focus, by name: "Command1", "txtStaInfo(7)", "datalog", ...
  std::string focus = "Command1";
};

}  // namespace ravo
