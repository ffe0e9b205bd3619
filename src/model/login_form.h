#pragma once
// The operator login frmLogin: a drop-down box with free text for the operator's initials.
#include <string>
#include <vector>

#include "model/controls.h"

namespace ravo {

struct LoginForm {
  std::string caption = "Login";
  bool loaded = false, visible = false;

  std::string combo1;                   // the operator's text
  std::vector<std::string> combo1List;  // the initials offered
  std::string lblLabels = "&Operator: ";
  Button cmdOK{"OK", ""};
  Button cmdCancel{"Quit", ""};

  // Set when the operator box is to get the focus back with its whole text selected; the window
  // does so and clears it.
  bool selectOperatorText = false;
};

}  // namespace ravo
