/*
 * Runs the form that creates a station's base file. Loading it hides the acquisition form;
 * creating checks the entries, writes the file, fills the acquisition header and opens the
 * station; quitting ends the program. A refused entry, a declined overwrite or a failed write
 * returns before the forms are swapped, so the creation form stays up.
 */
#include "console/create_base_handlers.h"

#include "console/station_opening.h"
#include "model/session.h"
#include "station/base_file.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr int kMaxSamples = 100;

}  // namespace

// Each opening is a fresh form: the last station's date and time would otherwise go into this
// station's header and files.
void LoadCreateBaseForm(Session& s) {
  s.acq.visible = false;
  s.createBase = CreateBaseForm{};
  s.createBase.text1[0] = s.id.procNum;
  s.createBase.visible = true;
}

void CreateBaseFile(Session& s) {
  CreateBaseForm& form = s.createBase;
  Prompter& prompter = s.ports.prompter;
  // The limit itself is allowed: 100 passes, 101 is refused.
  if (Val(form.text1[2]) > kMaxSamples) {
    prompter.tell("Max number of samples is 100!");
    form.focus = "Text1(2)";
    return;
  }

  // Padded to three digits, so a typed 7 gives 007 and a path ending in chl007.
  s.id.procNum = ThreeDigits(form.text1[0]);
  s.id.baseFilePath = s.id.dataPath + "chl" + s.id.procNum;
  const std::string& path = s.id.baseFilePath;
  const bool present = s.ports.files.exists(path);

  // Upper-cased so that "lab" matches too; the flag is only raised here, and LoadAcquireForm
  // clears it.
  const std::string lineSta = Upper(form.text1[1]);
  if (Contains(lineSta, "LAB") || Contains(lineSta, "CAL")) s.run.labRun = true;

  if (present && prompter.ask("File " + path + " already present!  Overwrite?",
                              "File Found!  Overwrite?", Buttons::YesNo,
                              Icon::None) != Answer::Yes)
    return;

  if (!WriteBaseFile(s.ports.files, prompter, s.settings, path,
                     BaseFileRequestOf(form, s.id.procNum)))
    return;

  auto& info = s.station.txtStaInfo;
  info[kInfoProcNum] = s.id.procNum;
  info[kInfoLineSta] = form.text1[1];
  info[kInfoSampNum] = form.text1[3];
  info[kInfoVialNum] = form.text1[4];
  info[kInfoFltDate] = form.text1[5];
  info[kInfoFltrTime] = form.text1[6];

  s.acq.visible = true;
  form.visible = false;
  OpenStation(s, s.id.baseFilePath);
}

void QuitCreateBase(Session& s) {
  s.createBase.visible = false;
  s.programEnded = true;
}

}  // namespace ravo
