/*
 * Drives the main menu, the login and the settings editor by calling their handlers as the buttons
 * would, with scripted prompts, file dialogs and editor launcher in place of real ones. A test
 * first writes the settings and files it needs, since StartProgram loads them from disk, then
 * queues the prompts it expects, and then calls the handler. Results are read from the forms'
 * state, the program's session, the files on disk and what the scripted ports recorded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/edit_cfg.h"
#include "app/login.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "support/form_elements.h"
#include "support/test_rig.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

constexpr const char* kDataPath = "Q:\\zirka\\2007\\0707\\chl\\";
constexpr const char* kChlFilter = "Chl Data Files (Chl*)|Chl*";

// The program on the rig's ports and Ravo home (default ravo.cfg on disk, nothing loaded yet).
struct AppRig {
  // Declared before the program, which is built on this rig's ports: members are initialised in
  // order of declaration.
  test::TestRig rig;
  Program p{rig.s.ports};

  // Rewrites one line of the settings file on disk.
  void setLine(int nn, const std::string& value) {
    // Starts from the rig's copy of the settings and stores the result back there, so several
    // calls add up; without that, a second call would write the first one's line back to its old
    // value. The program sees a change once it loads the file, at start-up or on a reload.
    SettingsLines lines = rig.s.settings;
    SetValueField(lines[nn], value);
    rig.home.write(kSettingsPath, {lines.lines.begin(), lines.lines.end()});
    rig.s.settings = lines;
  }
  // A base file of two samples for the station the login opens next (setting 21 plus one).
  void writeBaseFile(const std::string& procNum) {
    // Five header lines, then one line per sample. The fifth header line carries the Proc # and
    // the number of samples, 2, which must agree with the sample lines after it.
    rig.home.write(std::string(kDataPath) + "chl" + procNum,
                   {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                    procNum + "   2 0.00987 2.011", "2 07    3  138 8 ", "2 08    3  138 8 "});
  }
};

// Of the 22 characters in setting 26 the start-up shows the first 19, "12/17/2026 11:23:45", while
// a reload shows the date alone. Setting 25 is split at its first space into filtration date and
// time.
TEST(MainMenu, StartUpShowsTheLastStationAndReloadShortensTheRunTime) {
  AppRig a;
  a.setLine(21, "14");
  a.setLine(25, "5/13/2003 1:05:00 PM");
  a.setLine(26, "12/17/2026 11:23:45 PM");  // 22 characters
  a.setLine(27, "TQR");
  StartProgram(a.p);

  EXPECT_TRUE(a.p.menu.visible);
  EXPECT_EQ(a.p.menu.text1, (std::array<std::string, 5>{"14", "93.3 .7", "TQR",
                                                        "12/17/2026 11:23:45", "1"}));
  EXPECT_EQ(a.p.s.id.procNum, "14");
  EXPECT_EQ(a.p.s.id.filtrationDate, "5/13/2003");
  EXPECT_EQ(a.p.s.id.filtrationTime, "1:05:00 PM");
  EXPECT_EQ(a.p.s.id.dataPath, kDataPath);
  EXPECT_EQ(a.p.s.id.cruise, "0707SC");

  a.setLine(21, "15");  // the file edited by hand
  a.setLine(3, "Q:\\zirka\\2007\\0707\\new\\");
  // Set by hand so the check at the end can show that a reload clears it.
  a.p.s.id.vialNumEdited = true;
  a.rig.prompter.expectTell("New ravo.cfg loaded.");
  MainMenuClick(a.p, MainMenuForm::kReloadCfg);
  EXPECT_EQ(a.p.menu.text1[3], "12/17/2026");
  EXPECT_EQ(a.p.menu.text1[0], "15");
  EXPECT_EQ(a.p.s.id.procNum, "14");  // a reload leaves ProcNum alone
  EXPECT_EQ(a.p.s.id.dataPath, "Q:\\zirka\\2007\\0707\\new\\");
  EXPECT_FALSE(a.p.s.id.vialNumEdited);
}

// A leftover is known by its leading dot and the random ending after the target's name, and it is
// removed once it is old enough. Two of the four files here qualify: one is too young, and
// chl002.new has no leading dot.
TEST(MainMenu, StartUpRemovesTheTemporaryFilesACrashLeftAndTellsNothingIsLost) {
  AppRig a;
  // Five minutes back counts as left over; a file written during the test does not.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  auto leave = [&](const std::string& path, bool aged) {
    a.rig.home.write(path, {"unfinished"});
    if (aged) std::filesystem::last_write_time(a.rig.home.native(path), old);
  };
  leave("c:\\ravo\\.ravo.cfg.a1B2c3", true);
  leave(std::string(kDataPath) + ".chl002.new.Zx9Yw8", true);
  leave("D:\\backup\\.chl002.tmp.q1W2e3", false);  // young: a write that may still run
  leave(std::string(kDataPath) + "chl002.new", true);  // a station file: opening it takes it in
  // The count and the list cover just the removed files, given by their native paths.
  a.rig.prompter.expectTell(
      "A write cut short by an earlier crash left 2 unfinished temporary file(s), now removed:\r\n" +
          a.rig.home.native("c:\\ravo\\.ravo.cfg.a1B2c3") + "\r\n" +
          a.rig.home.native(std::string(kDataPath) + ".chl002.new.Zx9Yw8") +
          "\r\nThe files they were written for are as they were before that write; nothing is "
          "lost.",
      kProgramTitle, Icon::Information);
  StartProgram(a.p);
  EXPECT_FALSE(a.rig.home.exists("c:\\ravo\\.ravo.cfg.a1B2c3"));
  EXPECT_TRUE(a.rig.home.exists("D:\\backup\\.chl002.tmp.q1W2e3"));
  EXPECT_TRUE(a.rig.home.exists(std::string(kDataPath) + "chl002.new"));
  EXPECT_TRUE(a.rig.home.exists(kSettingsPath));
}

TEST(MainMenu, QuitEndsOnlyOnYes) {
  // A new rig for each answer, so a program ended by Yes does not carry over to No and Cancel.
  for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
    AppRig a;
    StartProgram(a.p);
    a.rig.prompter.expect("Do you want to Quit? Y/N", "Exit the Program?", Buttons::YesNoCancel,
                          Icon::Exclamation, answer);
    MainMenuClick(a.p, MainMenuForm::kQuit);
    EXPECT_EQ(a.p.s.programEnded, answer == Answer::Yes);
    EXPECT_TRUE(a.p.menu.visible);
  }
}

TEST(MainMenu, ViewChlFileOpensThePickedFileInTheEditor) {
  AppRig a;
  StartProgram(a.p);
  // No answer is queued, so the scripted dialog returns as cancelled, and the editor must not be
  // started.
  MainMenuClick(a.p, MainMenuForm::kViewChlFile);  // dialog cancelled
  ASSERT_EQ(a.rig.dialogs.opens.size(), 1u);
  EXPECT_EQ(a.rig.dialogs.opens[0].filter, kChlFilter);
  EXPECT_EQ(a.rig.dialogs.opens[0].initialDir, kDataPath);
  EXPECT_TRUE(a.rig.launcher.edited.empty());

  const std::string file = std::string(kDataPath) + "chl001";
  a.rig.dialogs.answer(file);
  MainMenuClick(a.p, MainMenuForm::kViewChlFile);
  // The picked path reaches the editor in its native form, not as the drive-letter path.
  EXPECT_EQ(a.rig.launcher.edited, std::vector<std::string>{a.rig.files.nativePath(file)});
}

TEST(MainMenu, AnEditorThatCannotStartIsToldWithTheFile) {
  AppRig a;
  StartProgram(a.p);
  // The launcher still records the file it was asked to open, so the attempt can be checked as
  // well as the message.
  a.rig.launcher.fail = true;
  const std::string file = a.rig.files.nativePath(std::string(kDataPath) + "chl001");
  a.rig.dialogs.answer(file);
  a.rig.prompter.expectTell("No text editor could be started for the file\r\n" + file,
                            kProgramTitle, Icon::Exclamation);
  MainMenuClick(a.p, MainMenuForm::kViewChlFile);
  EXPECT_EQ(a.rig.launcher.edited, std::vector<std::string>{file});
}

// The blanks button opens the blank history file the reading logs append to, whether or not
// the data path setting ends in a backslash.
TEST(MainMenu, ViewBlanksFileOpensTheBlankHistoryFile) {
  // The second path lacks the final backslash. Both must lead to the same file, so the separator
  // is added when missing and not doubled when present.
  for (const char* dataPath : {kDataPath, "Q:\\zirka\\2007\\0707\\chl"}) {
    AppRig a;
    a.setLine(3, dataPath);
    StartProgram(a.p);
    MainMenuClick(a.p, MainMenuForm::kViewBlanksFile);
    EXPECT_EQ(a.rig.launcher.edited,
              std::vector<std::string>{a.rig.files.nativePath(std::string(kDataPath) +
                                                              "0707SCBOVAblk")});
  }
}

TEST(MainMenu, RunSamplesHidesTheMenuAndShowsTheLoginWithTheInitials) {
  AppRig a;
  a.rig.prompter.allowAny();
  StartProgram(a.p);
  MainMenuClick(a.p, MainMenuForm::kRunSamples);
  EXPECT_FALSE(a.p.menu.visible);
  EXPECT_TRUE(a.p.login.visible);
  EXPECT_FALSE(a.p.s.acq.visible);
  // The acquisition form is loaded while still hidden; the login shows it once a station is
  // opened.
  EXPECT_TRUE(a.p.s.acq.loaded);
  EXPECT_EQ(a.p.login.combo1List,
            (std::vector<std::string>{"TQR", "PWV", "HNK", "ZBX", "LMY", "GC", "DF"}));
  EXPECT_EQ(a.p.login.combo1, "");
  // One more than the last station in setting 21: "1" becomes "002", padded to three digits.
  EXPECT_EQ(a.p.s.id.procNum, "002");
}

TEST(Login, InitialsNotInTheListOpenTheStation) {
  AppRig a;
  a.rig.prompter.allowAny();
  a.writeBaseFile("002");
  StartProgram(a.p);
  RunSamples(a.p);
  a.p.login.combo1 = "WXYZ";
  // Puts the form in the middle of a run, so the "&Start" caption below shows that opening a
  // station begins again from the first step.
  SetStepCaptioned(a.p.s, "Load Blank");
  LoginOk(a.p);

  EXPECT_EQ(a.p.s.id.baseFilePath, std::string(kDataPath) + "chl002");
  EXPECT_EQ(a.p.s.station.sampleCount, 2);
  EXPECT_EQ(a.p.s.station.txtStaInfo[kInfoLineSta], "90.90");
  EXPECT_EQ(a.p.s.station.combo1, "WXYZ");
  EXPECT_EQ(a.p.s.acq.command1.caption, "&Start");
  EXPECT_FALSE(a.p.login.visible);
  EXPECT_TRUE(a.p.s.acq.visible);
  // Under allowAny a refusal would pass unnoticed, so the recorded prompts are searched for it.
  const auto prompts = a.rig.prompter.prompts();
  EXPECT_EQ(std::count(prompts.begin(), prompts.end(), "Invalid User Name, try again!"), 0);
}

TEST(Login, AnEmptyOrBlankOperatorIsRefusedAndNothingIsOpened) {
  for (const char* text : {"", "   "}) {
    AppRig a;
    // The station's file is there to be opened, so nothing but the operator check can keep it
    // closed.
    a.writeBaseFile("002");
    a.rig.prompter.allowAny();
    StartProgram(a.p);
    RunSamples(a.p);
    // Ends the allowAny that start-up needed; from here the refusal is the one prompt expected.
    a.rig.prompter = test::ScriptedPrompter();
    a.p.login.combo1 = text;
    a.rig.prompter.expectTell("Invalid User Name, try again!", "Login");
    LoginOk(a.p);
    EXPECT_TRUE(a.p.login.visible);
    EXPECT_TRUE(a.p.login.selectOperatorText);  // focus back, text selected
    EXPECT_EQ(a.p.s.id.baseFilePath, "");
    EXPECT_EQ(a.p.s.station.sampleCount, 0);
    EXPECT_EQ(a.p.s.station.combo1, "");
  }
}

TEST(Login, QuitEndsAtOnceWithoutAQuestion) {
  AppRig a;
  LoginQuit(a.p);
  EXPECT_TRUE(a.p.s.programEnded);
  EXPECT_TRUE(a.rig.prompter.asked().empty());
}

TEST(SettingsEditorFromTheMenu, OpensBesideTheMenuAndUpdatesUnderTheLastProcNum) {
  AppRig a;
  StartProgram(a.p);
  MainMenuClick(a.p, MainMenuForm::kEditCfg);
  EXPECT_TRUE(a.p.editor.visible);
  EXPECT_TRUE(a.p.menu.visible);
  EXPECT_EQ(a.p.editor.field(EditorField(kCruise)), "0707SC");

  a.p.editor.field(EditorField(kShip)) = "Other Ship";
  a.rig.prompter.expectTell("C:\\Ravo\\ravo.cfg updated.");
  EditorUpdate(a.p);
  EXPECT_TRUE(a.p.editor.visible);  // the editor stays open
  // The backup takes its ending from setting 21, padded to three digits, and holds all 41 lines of
  // the settings file.
  EXPECT_EQ(a.rig.home.read("c:\\ravo\\ravo.001").size(), 41u);  // backup of setting 21 "1"
  // The settings line goes on after its value, so just the ten characters of "Other Ship" are
  // compared.
  EXPECT_EQ(Left(a.rig.home.read(kSettingsPath)[1], 10), "Other Ship");
  EXPECT_EQ(a.p.s.settings.value(kShip), "Other Ship");
}

TEST(SettingsEditorFromTheMenu, CancelGoesOnToTheLoginAndQuitAsks) {
  AppRig a;
  a.rig.prompter.allowAny();
  StartProgram(a.p);
  OpenSettingsEditor(a.p);
  // Typed but not saved: Cancel must drop it, and the session keeps the old ship name.
  a.p.editor.field(EditorField(kShip)) = "Not Written";
  EditorCancel(a.p);
  EXPECT_FALSE(a.p.editor.visible);
  EXPECT_FALSE(a.p.menu.visible);
  EXPECT_TRUE(a.p.login.visible);
  EXPECT_EQ(a.p.s.settings.value(kShip), "Sable Crest");

  for (Answer answer : {Answer::No, Answer::Yes}) {
    AppRig b;
    StartProgram(b.p);
    OpenSettingsEditor(b.p);
    // Unlike the login's Quit, the editor's asks first, in words of its own rather than the main
    // menu's.
    b.rig.prompter.expect("Do you want to exit Ravo completely? Y/N", "Close Ravo? Y/N",
                          Buttons::YesNoCancel, Icon::None, answer);
    EditorQuit(b.p);
    EXPECT_EQ(b.p.s.programEnded, answer == Answer::Yes);
  }
}

}  // namespace
}  // namespace ravo
