/*
 * Opens a station file, asking the analyst what to do while it is missing, and fills the session
 * from it. OpenStation loops until a file is there or the analyst turns to creating a base.
 * ReloadBaseFile comes back through OpenStation with the base file's path, while RecalculateData
 * works on the station already loaded.
 */
#include "console/station_opening.h"

#include "console/create_base_handlers.h"
#include "model/session.h"
#include "output/sample_results.h"
#include "station/ctd_import.h"
#include "station/open_station.h"
#include "text/strings.h"

namespace ravo {

void StartNewBase(Session& s) {
  SetStep(s, RunStep::Start);
  s.acq.text4 = "Load Sample then press <spacebar>";
  s.acq.visible = false;
  LoadCreateBaseForm(s);
}

void OpenStation(Session& s, std::string& path) {
  Files& files = s.ports.files;
  // Comes before the existence test, here and for each next number below, so that the test sees
  // the files as this call leaves them.
  TakeInACutShortSave(s.ports.clock, s.ports.files, s.ports.prompter, path);
  bool present = files.exists(path);
  for (auto& row : s.station.staRecords) row.fill(std::string());
  s.id.tauWarningShown = false;

  while (!present) {
    s.acq.visible = false;
    // What stands there is no file the program reads (a named pipe, a device, a folder).
    const std::string why = files.refusal(path);
    const Answer answer = s.ports.prompter.ask(
        path + " not found!  Yes to create file, No to search, Cancel to load next sta." +
            (why.empty() ? "" : "\r\n\r\n" + why),
        "Base File Not Found!", Buttons::YesNoCancel, Icon::None);
    if (answer == Answer::Yes) {
      StartNewBase(s);
      break;
    }
    // Closing the search without a pick leads to a new base, as Yes does. A picked file counts as
    // present with no further test.
    if (answer == Answer::No) {
      std::string procNum;
      const auto picked =
          PickStationFile(s.ports.dialogs, s.ports.prompter, s.id.dataPath, procNum);
      if (!picked) {
        StartNewBase(s);
        break;
      }
      path = *picked;
      s.id.procNum = procNum;
      s.station.txtStaInfo[kInfoProcNum] = s.id.procNum;
      s.acq.visible = true;
      present = true;
      break;
    }
    // Cancel tries the following number and asks again if that file is missing too. `path` is the
    // caller's string, so the caller ends up with the path finally opened.
    s.id.procNum = NextProcNum(s.id.procNum);
    path = s.id.dataPath + "chl" + s.id.procNum;
    s.station.txtStaInfo[kInfoProcNum] = s.id.procNum;
    TakeInACutShortSave(s.ports.clock, s.ports.files, s.ports.prompter, path);
    present = files.exists(path);
  }

  if (present) {
    const bool runBefore = LoadStation(s.ports.files, s.ports.prompter, s.id, s.station, path);
    s.acq.visible = true;
    if (runBefore) {
      // The station's begin readings are done: a blank or copro read now is an end reading.
      ChooseEndReadings(s);
      // A fresh form drops whatever was typed for an earlier station.
      s.recalc = RecalcForm{};
      s.recalc.visible = true;
    }
    ImportCtdHeader(s.ports.files, s.ports.prompter, s.settings, s.id, s.station);
    ImportCtdMarks(s.ports.files, s.ports.prompter, s.settings, s.id, s.station);
  }
  const auto average = [&s](const std::string& name) {
    return HistoryAverage(s.ports.files, s.ports.prompter, s.id, s.settings, name);
  };
  s.station.txtStaInfo[kInfoAveBlank] = average("blk");
  s.station.txtStaInfo[kInfoAveCopro1] = average(s.run.coproLowId);
  s.station.txtStaInfo[kInfoAveCopro2] = average(s.run.coproHighId);
  // Taken after loading, so the readings just read from the file don't count as unsaved.
  s.station.rememberSavedReadings();
  s.run.lastRecorded = {};  // nothing of the station opened was recorded in this run
}

void RecalculateData(Session& s) {
  RecalcForm& form = s.recalc;
  // When renumbering is refused, the dialog stays open and the run mode is unchanged.
  if (!form.text1[0].empty() && !RenumberVials(s.ports.prompter, s.station, form.text1[0]))
    return;
  s.run.runMode = RunMode::Recalc;
  // Set before the recalculation, which is handed s.run; an empty box keeps the begin blank
  // already there.
  if (!form.text1[1].empty()) s.run.beginBlank = form.text1[1];
  RecalcStation(s.station, s.run, s.id, s.ports.files, s.ports.prompter);
  s.whatsNext.select(WhatsNextForm::kPrintSave);
  form.visible = false;
  s.whatsNext.show();
}

void ReloadBaseFile(Session& s) {
  s.run.runMode = RunMode::Reload;
  s.id.dataPath = s.settings.value(kDataPath);
  // The path is joined by plain concatenation: "D:\data" and number 012 give "D:\data\chl012Base".
  if (!EndsWith(s.id.dataPath, "\\")) s.id.dataPath += "\\";
  s.id.baseFilePath = s.id.dataPath + "chl" + s.id.procNum + "Base";
  s.recalc.visible = false;
  // The station is read again from its base: none of the blanks the station file gave, and its
  // begin readings first.
  s.station.txtBlank[kBeginBlank].clear();
  s.station.txtBlank[kEndBlank].clear();
  // Must precede OpenStation, which switches to the end readings when the loaded station was run
  // before.
  ChooseBeginReadings(s);
  OpenStation(s, s.id.baseFilePath);
  // OpenStation may have ended in the create-base form, and then the acquisition form stays
  // hidden.
  if (!s.createBase.visible) s.acq.visible = true;
}

void CancelRecalc(Session& s) { s.recalc.visible = false; }

}  // namespace ravo
