#include <gtest/gtest.h>

#include <algorithm>

#include "settings/settings_editor.h"
#include "settings/settings_file.h"
#include "support/form_elements.h"
#include "support/test_rig.h"

namespace ravo {
namespace {

using test::FileOp;

constexpr const char* kUpdated = "C:\\Ravo\\ravo.cfg updated.";
constexpr const char* kCruiseQuestion =
    "Cruise has changed, do you want all cruise references like ZIRKA path to be changed "
    "automatically? Y/N";
constexpr const char* kCruiseTitle = "Change Cruise Everywhere?";
constexpr const char* kBackup = "c:\\ravo\\ravo.001";

// The editor opened on the rig's settings (the default file).
struct EditorRig {
  test::TestRig rig;
  EditCfgForm form;
  EditorRig() { LoadEditCfg(form, rig.s.settings); }

  void update() {
    rig.prompter.expectTell(kUpdated);
    EXPECT_TRUE(UpdateSettingsFile(form, rig.s.settings, rig.files, rig.prompter, "001"));
    rig.prompter.verify();
  }
  std::vector<std::string> fileLines() const { return rig.home.read(kSettingsPath); }
  // The settings as the next start-up reads them.
  SettingsLines reloaded() {
    SettingsLines lines;
    LoadSettings(lines, rig.files, rig.prompter, rig.dialogs);
    return lines;
  }
};

TEST(SettingsEditor, OpensOnTheDefaultFile) {
  EditorRig e;
  EXPECT_EQ(e.form.field(EditorField(kCruise)), "0707SC");
  EXPECT_EQ(e.form.field(EditorField(kInitialsList)), "TQR PWV HNK ZBX LMY GC DF");
  EXPECT_EQ(e.form.field(EditorField(kDataPath)), "Q:\\zirka\\2007\\0707\\chl\\");
  EXPECT_EQ(e.form.field(EditorField(kBlanksToSave)), "");  // setting 17 is the pair of options
  EXPECT_EQ(e.form.field(EditorField(kCoproHighAverage)), "5.030");
  EXPECT_FALSE(e.form.option1[0].selected);
  EXPECT_TRUE(e.form.option1[1].selected);
  EXPECT_EQ(e.form.option1[1].caption, "Current Blank or");
}

// An update that changes nothing writes the file back byte for byte: the value field and the
// rest of each line from column 35 meet exactly.
TEST(SettingsEditor, UpdateWithoutEditsKeepsEveryLineAndBacksUpEachTime) {
  EditorRig e;
  const std::string before = e.rig.home.bytes(kSettingsPath);
  e.update();
  e.update();
  EXPECT_EQ(e.rig.home.bytes(kSettingsPath), before);
  // Each press backs the file up first: two copies of 41 lines.
  EXPECT_EQ(e.rig.home.read(kBackup).size(), 82u);
}

TEST(SettingsEditor, AveBlankIsWrittenReopenedAndSwitchedBack) {
  EditorRig e;
  const std::string title = "17 - Default Blank Values to save in data file (Current or Ave)";
  e.form.selectOption(0);
  e.update();
  EXPECT_EQ(e.fileLines()[17], Padded("AVE", 35, "R", "S") + title);

  EditCfgForm reopened;
  LoadEditCfg(reopened, e.reloaded());
  EXPECT_TRUE(reopened.option1[0].selected);
  EXPECT_FALSE(reopened.option1[1].selected);

  e.form = reopened;
  e.form.selectOption(1);
  e.update();
  EXPECT_EQ(e.fileLines()[17], Padded("Current", 35, "R", "S") + title);
}

TEST(SettingsEditor, LongValuesAreWrittenWholeAndEmptiedFieldsKeepTheirLine) {
  EditorRig e;
  const std::string ship(40, 'S');
  e.form.field(EditorField(kShip)) = ship;
  e.form.field(EditorField(kInitialsList)) = "   ";  // emptied
  e.form.field(EditorField(kMachineFactor)) = "  0.01012 ";
  e.update();
  const auto lines = e.fileLines();
  EXPECT_EQ(lines[1], ship + " 01 - Ship");  // the numbered title moves to the right
  EXPECT_EQ(lines[2], e.rig.s.settings[kInitialsList]);
  EXPECT_EQ(Left(lines[2], 25), "TQR PWV HNK ZBX LMY GC DF");
  EXPECT_EQ(lines[7], Padded("0.01012", 35, "R", "S") + "07 - Machine Factor");
}

TEST(SettingsEditor, CruiseChangeAnsweredYesCarriesTheYearMonthIntoTheFields) {
  EditorRig e;
  const SettingsLines before = e.rig.s.settings;
  e.form.field(EditorField(kCruise)) = "0804SC";
  e.rig.prompter.expect(kCruiseQuestion, kCruiseTitle, Buttons::YesNo, Icon::None, Answer::Yes);
  CruiseLostFocus(e.form, e.rig.s.settings, e.rig.prompter);

  // The year folder is untouched.
  EXPECT_EQ(e.form.field(EditorField(kDataPath)), "Q:\\zirka\\2007\\0804\\chl\\");
  EXPECT_EQ(e.form.field(EditorField(kCtdHeaderDir)), "Q:\\zirka\\2007\\0804\\mrk\\");
  for (int el = 201; el <= 232; ++el) EXPECT_FALSE(Contains(e.form.field(el), "0707")) << el;
  EXPECT_EQ(e.form.field(EditorField(kBackupRoot)), "D:\\backup\\");
  // Only the fields change until the update.
  EXPECT_EQ(e.rig.s.settings.lines, before.lines);

  e.update();
  EXPECT_EQ(e.reloaded().value(kDataPath), "Q:\\zirka\\2007\\0804\\chl\\");
  EXPECT_EQ(e.reloaded().value(kCruise), "0804SC");
}

TEST(SettingsEditor, CruiseChangeAnsweredNoOrUnchangedChangesNothing) {
  EditorRig e;
  const EditCfgForm loaded = e.form;
  // Unchanged, or a part of line 00: no question at all.
  for (const char* same : {"0707SC", "0707", ""}) {
    e.form.field(EditorField(kCruise)) = same;
    CruiseLostFocus(e.form, e.rig.s.settings, e.rig.prompter);
  }
  EXPECT_TRUE(e.rig.prompter.asked().empty());

  e.form.field(EditorField(kCruise)) = "0804SC";
  e.rig.prompter.expect(kCruiseQuestion, kCruiseTitle, Buttons::YesNo, Icon::None, Answer::No);
  CruiseLostFocus(e.form, e.rig.s.settings, e.rig.prompter);
  for (int el = 201; el <= 232; ++el) EXPECT_EQ(e.form.field(el), loaded.field(el)) << el;
}

// A write that fails is told by the settings file's writer; the editor never says "updated".
TEST(SettingsEditor, FailedWriteIsNotReportedAsUpdated) {
  EditorRig e;
  e.rig.files.failOn(FileOp::WriteLines, "ravo.cfg");
  e.rig.prompter.allowAny();
  e.form.field(EditorField(kShip)) = "Other Ship";
  EXPECT_FALSE(UpdateSettingsFile(e.form, e.rig.s.settings, e.rig.files, e.rig.prompter, "001"));
  const auto prompts = e.rig.prompter.prompts();
  EXPECT_FALSE(prompts.empty());
  EXPECT_EQ(std::count(prompts.begin(), prompts.end(), kUpdated), 0);
}

// A backup that cannot be written is told before the file is replaced; only Yes goes on.
TEST(SettingsEditor, FailedBackupAsksBeforeReplacingTheFile) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    EditorRig e;
    const std::string before = e.rig.home.bytes(kSettingsPath);
    e.rig.files.failOn(FileOp::AppendLines, "ravo.001");
    e.form.field(EditorField(kShip)) = "Other Ship";
    e.rig.prompter.expect("The settings could not be backed up to " +
                              e.rig.files.nativePath(kBackup) + ".\r\nUpdate ravo.cfg anyway?",
                          "Backup Failed", Buttons::YesNo, Icon::Exclamation, answer);
    if (answer == Answer::Yes) e.rig.prompter.expectTell(kUpdated);
    EXPECT_EQ(UpdateSettingsFile(e.form, e.rig.s.settings, e.rig.files, e.rig.prompter, "001"),
              answer == Answer::Yes);
    EXPECT_EQ(e.rig.home.bytes(kSettingsPath) == before, answer == Answer::No);
  }
}

TEST(SettingsEditor, QuitAsksAndOnlyYesConfirms) {
  for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
    test::ScriptedPrompter prompter;
    prompter.expect("Do you want to exit Ravo completely? Y/N", "Close Ravo? Y/N",
                    Buttons::YesNoCancel, Icon::None, answer);
    EXPECT_EQ(ConfirmQuitFromEditor(prompter), answer == Answer::Yes);
  }
}

}  // namespace
}  // namespace ravo
