#include "station/create_base.h"

#include <cmath>

#include "model/session.h"
#include "station/base_file.h"
#include "station/data_folder.h"
#include "station/open_station.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr int kMaxSamples = 100;

// The number of sample lines a count text asks for: whole samples only, none when the text is
// not a positive number.
int SampleLines(const std::string& countText) {
  const double n = Val(countText);
  return n >= 1 ? static_cast<int>(std::floor(n)) : 0;
}

// The base file the form asks for, of station `procNum`.
BaseFileRequest RequestOf(const CreateBaseForm& form, const std::string& procNum) {
  BaseFileRequest request;
  request.procNum = procNum;
  request.lineSta = form.text1[1];
  request.countText = Trim(form.text1[2]);
  request.sampleCount = SampleLines(form.text1[2]);
  request.startBottle = Val(form.text1[3]);
  return request;
}

// False, the analyst told why, when the base file was not written.
bool WriteBaseFile(Files& files, Prompter& prompter, const SettingsLines& settings,
                   const std::string& path, const BaseFileRequest& request) {
  // Nothing is written into a folder that is not there; the form keeps what was typed.
  if (!EnsureFolder(files, prompter, FolderOf(path))) return false;
  if (files.writeLines(path, BaseFileLines(request, settings))) return true;
  const std::string why = files.refusal(path);
  prompter.tell("Unable to write the base file " + path + ".  " + (why.empty() ? "" : why + "  ") +
                    "Fix the file path or network connection, then click [Create File] again.",
                kProgramTitle, Icon::Critical);
  return false;
}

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
  if (Val(form.text1[2]) > kMaxSamples) {
    prompter.tell("Max number of samples is 100!");
    form.focus = "Text1(2)";
    return;
  }

  s.id.procNum = ThreeDigits(form.text1[0]);
  s.id.baseFilePath = s.id.dataPath + "chl" + s.id.procNum;
  const std::string& path = s.id.baseFilePath;
  const bool present = s.ports.files.exists(path);

  const std::string lineSta = Upper(form.text1[1]);
  if (Contains(lineSta, "LAB") || Contains(lineSta, "CAL")) s.run.labRun = true;

  if (present && prompter.ask("File " + path + " already present!  Overwrite?",
                              "File Found!  Overwrite?", Buttons::YesNo,
                              Icon::None) != Answer::Yes)
    return;

  if (!WriteBaseFile(s.ports.files, prompter, s.settings, path, RequestOf(form, s.id.procNum)))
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
