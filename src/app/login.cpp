#include "app/login.h"

#include "app/program.h"
#include "console/station_opening.h"
#include "text/strings.h"

namespace ravo {

void LoadLogin(Program& p) {
  // The initials offered are those the acquisition form's load took from setting 02.
  p.login.combo1List = p.s.station.combo1List;
  p.login.loaded = true;
  p.s.acq.visible = false;
}

void AnswerLoginRequest(Program& p) {
  if (!p.s.acq.loginRequested || p.s.programEnded) return;
  p.s.acq.loginRequested = false;
  LoadLogin(p);
  p.login.visible = true;
}

void LoginOk(Program& p) {
  Session& s = p.s;
  // Blanks alone name nobody: they would be stored as the last analyst.
  if (Trim(p.login.combo1).empty()) {
    s.ports.prompter.tell("Invalid User Name, try again!", "Login");
    p.login.selectOperatorText = true;
    return;
  }
  s.id.dataPath = s.settings.value(kDataPath);
  if (!EndsWith(s.id.dataPath, "\\")) s.id.dataPath += "\\";
  s.id.baseFilePath = s.id.dataPath + "chl" + s.id.procNum;
  OpenStation(s, s.id.baseFilePath);
  s.station.combo1 = p.login.combo1;
  SetStep(s, RunStep::Start);
  p.login.visible = false;
  p.login.loaded = false;
}

void LoginQuit(Program& p) { p.s.programEnded = true; }

}  // namespace ravo
