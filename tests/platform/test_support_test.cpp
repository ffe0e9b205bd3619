// The fakes other tests rely on: a prompter that silently accepted any question, or a fault that
// never fired, would let faults through everywhere.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/native_ports.h"
#include "support/faulty_files.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace ravo::test {
namespace {

TEST(ScriptedPrompterTest, FailsOnAQuestionItDidNotExpectAndAnswersTheSafeWay) {
  ScriptedPrompter p;
  p.expect("Save?", "Ravo", Buttons::YesNo, Icon::Question, Answer::Yes);
  EXPECT_NONFATAL_FAILURE(
      EXPECT_EQ(p.ask("Delete?", "Ravo", Buttons::YesNo, Icon::Question), Answer::No),
      "expected \"Save?\"");
  EXPECT_EQ(p.ask("Save?", "Ravo", Buttons::YesNo, Icon::Question), Answer::Yes);
  EXPECT_NONFATAL_FAILURE(p.ask("More?", "Ravo", Buttons::OkCancel, Icon::None),
                          "Unexpected question \"More?\"");
  EXPECT_EQ(p.asked().size(), 3u);
  // The title, buttons and icon are compared too.
  p.expect("Save?", "Ravo", Buttons::YesNo, Icon::Question, Answer::Yes);
  EXPECT_NONFATAL_FAILURE(p.ask("Save?", "Ravo", Buttons::YesNo, Icon::Critical), "Critical");
  EXPECT_EQ(p.pending(), 1u);  // still waiting for the question it expects
  EXPECT_EQ(p.ask("Save?", "Ravo", Buttons::YesNo, Icon::Question), Answer::Yes);
}

TEST(ScriptedPrompterTest, FailsForExpectedQuestionsNeverAsked) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompter p;
        p.expectTell("Done.");
      },
      "Never asked \"Done.\"");
  ScriptedPrompter any;
  any.allowAny(Answer::Yes);
  EXPECT_EQ(any.ask("Anything?", "Ravo", Buttons::YesNo, Icon::None), Answer::Yes);
  EXPECT_EQ(any.ask("Note", "Ravo", Buttons::Ok, Icon::None), Answer::Ok);
}

TEST(FaultyFilesTest, FailsTheChosenOperationOnMatchingPathsForNCalls) {
  TempHome home;
  NativeFiles real;
  FaultyFiles files(real);
  files.failOn(FileOp::AppendLines, "CHL001", 2);
  EXPECT_FALSE(files.appendLine("c:\\chl001.csv", "a"));
  EXPECT_TRUE(files.appendLine("c:\\other.csv", "b"));
  EXPECT_FALSE(files.appendLine("c:\\Chl001.csv", "c"));
  EXPECT_TRUE(files.appendLine("c:\\chl001.csv", "d"));
  EXPECT_EQ(home.read("c:\\chl001.csv"), std::vector<std::string>{"d"});
  EXPECT_EQ(files.calls(FileOp::AppendLines), 4);
  EXPECT_EQ(files.failures(FileOp::AppendLines), 2);
  EXPECT_EQ(files.callsOn(FileOp::AppendLines, "chl001"), 3);

  files.failOn(FileOp::Rename, "dated");  // either name of a rename matches
  EXPECT_FALSE(files.rename("c:\\chl001.csv", "c:\\dated.csv"));
  EXPECT_TRUE(home.exists("c:\\chl001.csv"));
}

}  // namespace
}  // namespace ravo::test
