#pragma once
// Plain models of the controls the forms are made of. The Qt layer draws them and forwards the
// analyst's events to the core handlers.
#include <string>

namespace ravo {

struct Button {
  std::string caption, tooltip;
  bool visible = true, enabled = true;
};

struct Option {
  std::string caption, tooltip;
  bool selected = false;
};

struct CheckBox {
  std::string caption, tooltip;
  bool checked = false;
};

}  // namespace ravo
