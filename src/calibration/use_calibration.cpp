/*
 * Puts a calibration's F and tau into two settings lines by asking, backing up, writing and only
 * then updating the caller's settings, so every early return leaves those as they came in.
 */
#include "calibration/use_calibration.h"

#include "platform/files.h"
#include "platform/prompter.h"
#include "settings/settings_file.h"

namespace ravo {

namespace {
constexpr const char* kTitle = "Use calibration";
}

UseOutcome UseForNextStations(SettingsLines& settings, Files& files, Prompter& prompter,
                              const std::string& fText, const std::string& tauText) {
  const std::string oldF = settings.value(kMachineFactor), oldTau = settings.value(kAcidRatio);
  const Answer answer = prompter.ask(
      "Settings 07 (Machine Factor) and 08 (Acid Ratio) hold F = " + oldF + " and tau = " + oldTau +
          ".\r\nUse F = " + fText + " and tau = " + tauText +
          " for the next stations?\r\nThe station open now keeps its own.",
      kTitle, Buttons::YesNo, Icon::Question);
  // Anything but Yes ends here, ahead of the backup, so declining touches no file.
  if (answer != Answer::Yes) return UseOutcome::Declined;
  const std::string procNum = settings.value(kProcNum);
  if (!BackupSettings(files, procNum)) {
    prompter.tell("The settings could not be backed up to " +
                      files.nativePath(std::string("c:\\ravo\\ravo.") + procNum) +
                      "; they are left as they are.",
                  kTitle, Icon::Exclamation);
    return UseOutcome::Failed;
  }
  // The edits go into a copy because the write can still fail; changing settings directly would
  // then leave memory holding an F and tau that were not written.
  SettingsLines changed = settings;
  SetValueField(changed[kMachineFactor], fText);
  SetValueField(changed[kAcidRatio], tauText);
  if (!WriteSettings(changed, files, prompter)) return UseOutcome::Failed;  // the analyst told
  settings = changed;
  return UseOutcome::Written;
}

}  // namespace ravo
