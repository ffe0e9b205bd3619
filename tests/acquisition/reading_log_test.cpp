/*
 * Checks what reaches the disk and what happens when it cannot. LogTick and WriteSampleRecord
 * append a line to the reading log and to its .tmp copy, and AppendStandardValue appends a value
 * to a history file chosen by run mode and kind. When a write fails, each of them asks: OK tries
 * again and Cancel gives the write up. They differ in what a retry repeats, since LogTick writes
 * both files again and WriteSampleRecord just the one that failed. Failures and answers have to be
 * set up before the call that meets them.
 */
#include "acquisition/reading_log.h"

#include <gtest/gtest.h>

#include "acquisition_rig.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

constexpr const char* kFailedPrompt =
    "Unable to save read to file, fix filepath or network connection then hit OK, Cancel will "
    "continue without saving.";
constexpr const char* kFailedTitle =
    "Fix file or network problem then click OK; cancel to continue without saving";

struct Ticking : AcquisitionRig {
  Ticking() {
    // The raw value and the average differ, 1.234 against 1.2300, so a line with the two swapped
    // would not match.
    s.stats.lastRaw = "1.234";
    s.acq.txtReading = "1.2300";
    s.acq.txtStats[1] = "1.234";
  }
  // Returns the prompter so that a test can chain the question of a second failure.
  ScriptedPrompter& expectWriteFailed(Answer answer) {
    return prompter.expect(kFailedPrompt, kFailedTitle, Buttons::OkCancel, Icon::None, answer);
  }
};

TEST(LogTick, EachStepFillsItsOwnPairOfFields) {
  struct Case {
    const char* caption;
    const char* fields;  // fields 6 to 13
  };
  // The step decides which pair gets the raw value and the average: fields 12 and 13 for the Ra, 8
  // and 9 for the Rb, 10 and 11 while acidified, 6 and 7 for the last two captions. "Save Rb" thus
  // puts 1.234 in field 8 and 1.2300 in field 9. Field 14 repeats the last raw value in all five
  // cases.
  for (const Case& c : {Case{"Reading Ra", ",,,,,,1.234,1.2300"},
                        Case{"Save Rb", ",,1.234,1.2300,,,,"},
                        Case{"Acidified", ",,,,1.234,1.2300,,"},
                        Case{"What's Next", "1.234,1.2300,,,,,,"},
                        Case{"&Start", "1.234,1.2300,,,,,,"}}) {
    SCOPED_TRACE(c.caption);
    Ticking rig;
    SetStepCaptioned(rig.s, c.caption);
    LogTick(rig.s);
    const std::string line =
        "001,7," + std::string(c.caption) + ",12/17/2026,1:23:45 PM," + c.fields + ",1.234";
    EXPECT_EQ(rig.s.run.runStart, "12/17/2026,1:23:45 PM");
    EXPECT_EQ(rig.home.read(kReadingLog), std::vector<std::string>{line});
    EXPECT_EQ(rig.home.read(kTmpCopy), std::vector<std::string>{line});
  }
}

TEST(LogTick, OkAfterAFailedCopyWritesTheLogLineAgain) {
  Ticking rig;
  rig.files.failOn(FileOp::AppendLines, ".tmp", 1);
  rig.expectWriteFailed(Answer::Ok);
  LogTick(rig.s);
  // The log had its line before the copy failed, and the retry starts over with the log, so the
  // same tick stands there twice.
  EXPECT_EQ(rig.home.read(kReadingLog).size(), 2u);
  EXPECT_EQ(rig.home.read(kTmpCopy).size(), 1u);
}

TEST(LogTick, CancelSkipsTheTick) {
  Ticking rig;
  rig.files.failOn(FileOp::AppendLines, ".csv", 1);
  rig.expectWriteFailed(Answer::Cancel);
  LogTick(rig.s);
  LogTick(rig.s);  // the next tick writes again
  EXPECT_EQ(rig.home.read(kReadingLog).size(), 1u);
  // The copy also has just one line, from the second tick: a cancelled log write skips the copy
  // too, which keeps the two files in step.
  EXPECT_EQ(rig.home.read(kTmpCopy).size(), 1u);
}

TEST(WriteSampleRecord, AFailedWriteIsOfferedAgainAndWrittenOnce) {
  Ticking rig;
  // Two failures need two answers. The log still ends with one line, because the retries repeat
  // the copy alone.
  rig.files.failOn(FileOp::AppendLines, ".tmp", 2);
  rig.expectWriteFailed(Answer::Ok).expect(kFailedPrompt, kFailedTitle, Buttons::OkCancel,
                                           Icon::None, Answer::Ok);
  WriteSampleRecord(LogsOf(rig.s), "101,7,10", ",**");
  EXPECT_EQ(rig.home.read(kReadingLog), std::vector<std::string>{"101,7,10"});
  EXPECT_EQ(rig.home.read(kTmpCopy), std::vector<std::string>{"101,7,10,**"});
}

TEST(SampleRecordLine, QuotesOnlyValuesThatWouldBreakTheColumns) {
  RecordRow r{"101", "7", "10", "", "", "", "", "", "", "", "", "say \"hi\"", "a\r\nb", "x,y"};
  // Quotes inside a value are doubled, and a line break stays inside its quoted field. The line
  // ends after thirteen fields, so the fourteenth, "x,y", does not appear.
  EXPECT_EQ(SampleRecordLine(r), "101,7,10,,,,,,,,,\"say \"\"hi\"\"\",\"a\r\nb\"");
}

TEST(AppendStandardValue, TheRunModeAndKindNameTheHistoryFile) {
  struct Case {
    RunMode mode;
    const char* kind;
    const char* suffix;
  };
  // For copros the kind chooses the file: "1" is the low copro's identifier and "2" the high
  // one's, as the rig names them. A value of kind "2" goes to the high copro's file in Sample mode
  // as well.
  for (const Case& c : {Case{RunMode::Blank, "0", "blk"}, Case{RunMode::Standard, "2", "std"},
                        Case{RunMode::Copros, "1", "3-1"}, Case{RunMode::Copros, "2", "2-5"},
                        Case{RunMode::Sample, "2", "2-5"}}) {
    SCOPED_TRACE(RunModeName(c.mode) + std::string(c.kind));
    AcquisitionRig rig;
    rig.s.run.runMode = c.mode;
    AppendStandardValue(HistoryWriteOf(rig.s), "5.0300", c.kind);
    AppendStandardValue(HistoryWriteOf(rig.s), "5.0400", c.kind);
    EXPECT_EQ(rig.history(c.suffix), (std::vector<std::string>{"5.0300", "5.0400"}));
  }
}

TEST(AppendStandardValue, AFailedWriteIsReportedAndRetriedOnOk) {
  AcquisitionRig rig;
  rig.s.run.runMode = RunMode::Blank;
  rig.files.failOn(FileOp::AppendLines, "blk", 1);
  rig.prompter.expect(kFailedPrompt, kFailedTitle, Buttons::OkCancel, Icon::None, Answer::Ok);
  AppendStandardValue(HistoryWriteOf(rig.s), "0.0050", "0");
  // Text4 keeps the failure text even though the retry succeeded and the value is in the file
  // once.
  EXPECT_EQ(rig.s.acq.text4, "Unable to save read to file!");
  EXPECT_EQ(rig.history("blk"), std::vector<std::string>{"0.0050"});
}

// The retry question shows over the form: Text4 tells the failure before it is asked.
TEST(AppendStandardValue, TheFormShowsTheFailureBehindTheRetryQuestion) {
  struct Seeing : Prompter {
    // A reference, not a copy, so each question records what Text4 holds at that very moment.
    const std::string& text4;
    std::vector<std::string> shown;
    explicit Seeing(const std::string& t) : text4(t) {}
    Answer ask(const std::string&, const std::string&, Buttons, Icon) override {
      shown.push_back(text4);
      // OK to the first question and Cancel to the second, matching the two failures set up below.
      return shown.size() < 2 ? Answer::Ok : Answer::Cancel;
    }
  };
  AcquisitionRig rig;
  rig.s.run.runMode = RunMode::Blank;
  rig.s.acq.text4 = "Reading initial blank";
  rig.files.failOn(FileOp::AppendLines, "blk", 2);
  Seeing seeing(rig.s.acq.text4);
  const HistoryWrite w = HistoryWriteOf(rig.s);
  // The same write as w with the prompter swapped for the recording one; showFailure is kept,
  // since it is what puts the text on the form.
  EXPECT_FALSE(AppendStandardValue({w.files, seeing, w.id, w.settings, w.run, w.showFailure},
                                   "0.0050", "0"));
  EXPECT_EQ(seeing.shown, std::vector<std::string>(2, "Unable to save read to file!"));
  // Both failures are used up, so this write succeeds through the rig's own prompter without a
  // question. The cancelled 0.0050 is not made up for, and the file holds 0.0051 alone.
  EXPECT_TRUE(AppendStandardValue(w, "0.0051", "0"));
  EXPECT_EQ(rig.history("blk"), std::vector<std::string>{"0.0051"});
}

TEST(AppendStandardValue, AModeWithoutAFileIsAFailedWrite) {
  AcquisitionRig rig;
  rig.s.run.runMode = RunMode::Added;
  // No failure is injected, because the mode itself has no file. The answer has to be Cancel: OK
  // would try the same mode again and fail again.
  rig.prompter.expect(kFailedPrompt, kFailedTitle, Buttons::OkCancel, Icon::None, Answer::Cancel);
  AppendStandardValue(HistoryWriteOf(rig.s), "5.0300", "2");
  EXPECT_EQ(rig.s.acq.text4, "Unable to save read to file!");
  // Kind "2" does not fall back to the high copro's file, although Copros and Sample use it for
  // that kind.
  EXPECT_TRUE(rig.history("2-5").empty());
}

}  // namespace
}  // namespace ravo::test
