// The settings file as start-up, the settings editor's Update and the login read it. What
// Update leaves in memory is what the file reads back as.
#include <cstdint>
#include <string>

#include "app/edit_cfg.h"
#include "app/login.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "fuzz_rig.h"

namespace {

struct ProgramRig : ravo::fuzz::FuzzPorts {
  ravo::Program p{ports()};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ravo;
  ProgramRig rig;
  rig.files.put(kSettingsPath, fuzz::Text(data, size));
  Program& p = rig.p;
  StartProgram(p);
  // Start-up leaves no setting empty: an empty line would be written blank and skipped on reading.
  for (int nn = 0; nn < kSettingsCount; ++nn)
    if (p.s.settings[nn].empty()) fuzz::Fail("setting " + std::to_string(nn) + " is empty after start-up");

  OpenSettingsEditor(p);
  EditorUpdate(p);
  if (rig.files.exists(kSettingsPath)) {
    SettingsLines reread;
    LoadSettings(reread, rig.files, rig.prompter, rig.dialogs);
    for (int nn = 0; nn < kSettingsCount; ++nn)
      if (reread[nn] != p.s.settings[nn])
        fuzz::Fail("setting " + std::to_string(nn) + " is \"" + p.s.settings[nn] +
                   "\" in memory but reads back as \"" + reread[nn] + "\"");
  }

  RunSamples(p);
  p.login.combo1 = "AB";
  LoginOk(p);
  return 0;
}
