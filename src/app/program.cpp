#include "app/program.h"

#include "app/main_menu.h"

namespace ravo {

void StartProgram(Program& p) {
  LoadMainMenu(p);
  p.menu.visible = true;
}

}  // namespace ravo
