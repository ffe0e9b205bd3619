#include "review/recalibration.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/station_opening.h"
#include "review_fixture.h"
#include "support/c_numbers.h"

namespace ravo::test {
namespace {

const std::vector<Bottle> kBottles = {{7, 150, "02752", "02049"}, {8, 60, "08550", "04550"},
                                      {9, 10, "12666", "06515"}, {10, 2, "-990000", "-990000"}};

struct RecalibrationTest : ::testing::Test {
  ReviewRig rig;
  Session& s = rig.s;

  RecalibrationTest() {
    rig.makeFolder("D:\\backup\\");
    rig.home.write("D:\\backup\\Readme.txt", {"placeholder"});
    rig.writeData("chl001", ReadStationLines("001", "93.3 70.0", kBottles));
  }
  // The station opened and recalculated by the program itself ("Recalculate Data"), with the
  // calibration the acquisition form's load shows; its running results file's lines.
  std::vector<std::string> ProgramsOwnRecalculation() {
    s.station.txtStaInfo[kInfoF] = "0.00987";
    s.station.txtStaInfo[kInfoTau] = "2.011";
    s.id.procNum = "001";
    s.id.baseFilePath = rig.data("chl001");
    OpenStation(s, s.id.baseFilePath);
    RecalculateData(s);
    return rig.home.read(s.id.resultsPrnPath);
  }
  Recalibration plan(const std::string& f, const std::string& tau, ProcRange range = {}) {
    std::string error;
    auto recal = PlanRecalibration(rig.read(), f, tau, range, error);
    EXPECT_TRUE(recal) << error;
    return *recal;
  }
};

TEST_F(RecalibrationTest, ItsOwnFAndTauGiveTheStationsResultLinesByteForByte) {
  const std::vector<std::string> program = ProgramsOwnRecalculation();
  ASSERT_EQ(program.size(), 6u);  // title, rule and four samples
  const Recalibration recal = plan("0.00987", "2.011");
  EXPECT_EQ(recal.folder, rig.data("recal-0.00987-2.011\\"));
  ASSERT_EQ(recal.files.size(), 3u);  // the station's results, the database file, the summary
  EXPECT_EQ(recal.files[0].path, rig.data("recal-0.00987-2.011\\chl001.prn"));
  EXPECT_EQ(recal.files[0].lines, program);
  ASSERT_EQ(recal.summary.size(), 1u);
  EXPECT_EQ(recal.summary[0].samples, 4);
  EXPECT_EQ(recal.summary[0].largestChla, 0);
}

TEST_F(RecalibrationTest, AChangedTauChangesChlaAsTheAcidRatioFormulaSays) {
  const Recalibration recal = plan("0.00987", "2.2");
  const auto& lines = recal.files[0].lines;
  // Sample 2: Rb 0.8550, Ra 0.4550, blank 0.0041, ExV 8, FilV 138:
  // Chla = (Rb' - Ra') x ExV / (FilV / 1000) x tau / (tau - 1) x F.
  const double rb = 0.8550 - 0.0041, ra = 0.4550 - 0.0041;
  const double chla = (rb - ra) * 8 / 0.138 * 2.2 / 1.2 * 0.00987;
  const double phaeo = (2.2 * ra - rb) * 8 / 0.138 * 2.2 / 1.2 * 0.00987;
  EXPECT_EQ(lines[3].substr(43, 15), test::Fixed(chla, 3, 8) + test::Fixed(phaeo, 3, 7))
      << lines[3];
  // Every change follows the ratio of the acid factors; the skipped sample has no change.
  auto chlaOf = [](double rbRead, double raRead, double t) {
    return (rbRead - raRead) * 8 / 0.138 * t / (t - 1) * 0.00987;
  };
  auto change = [&](double rbRead, double raRead) {
    return chlaOf(rbRead, raRead, 2.2) - chlaOf(rbRead, raRead, 2.011);
  };
  const double changes[] = {change(0.2752, 0.2049), change(0.8550, 0.4550),
                            change(1.2666, 0.6515)};
  EXPECT_NEAR(recal.summary[0].medianChla, changes[1], 1e-12);
  EXPECT_NEAR(recal.summary[0].largestChla, changes[2], 1e-12);
  EXPECT_LT(changes[2], 0);  // a larger tau lowers Chla
}

// The recalibration's folder appears only whole: a run cut short leaves nothing under its name,
// the next run mends what it left, and a run over an earlier folder keeps that one beside it.
TEST_F(RecalibrationTest, TheFolderAppearsOnlyWholeAndAnEarlierOneIsKept) {
  const Recalibration recal = plan("0.00987", "2.2");
  const std::string folder = recal.folder.substr(0, recal.folder.size() - 1);
  std::vector<std::string> names;
  for (const RecalFile& f : recal.files) names.push_back(f.path.substr(recal.folder.size()));
  std::sort(names.begin(), names.end());

  rig.files.failOn(FileOp::WriteLines, "summary.txt", 1);
  std::string error;
  EXPECT_FALSE(WriteRecalibration(rig.files, recal, error));
  EXPECT_NE(error.find("summary.txt"), std::string::npos) << error;
  EXPECT_FALSE(rig.files.dirExists(folder));

  rig.home.write(folder + ".partial\\chl099.prn", {"of an earlier plan"});
  ASSERT_TRUE(WriteRecalibration(rig.files, recal, error)) << error;
  EXPECT_FALSE(rig.files.dirExists(folder + ".partial"));
  EXPECT_EQ(rig.files.fileNames(folder), names);

  std::string kept;
  ASSERT_TRUE(WriteRecalibration(rig.files, recal, error, &kept)) << error;
  EXPECT_EQ(kept, folder + ".old1");
  EXPECT_EQ(rig.files.fileNames(kept), names);
  EXPECT_EQ(rig.home.read(recal.files[0].path), recal.files[0].lines);
}

}  // namespace
}  // namespace ravo::test

namespace ravo::test {
namespace {

// Each sample's old and new Chla for the table and scatter shown before writing: a larger F
// raises each Chla by its ratio; a skipped sample has neither and no change.
TEST_F(RecalibrationTest, EverySampleOldAndNewWithItsChangeInPercent) {
  const Recalibration recal = plan("0.01974", "2.011");  // twice the station's F
  ASSERT_EQ(recal.samples.size(), 4u);
  const RecalSampleRow& first = recal.samples[0];
  EXPECT_EQ(first.procNum, "001");
  EXPECT_EQ(first.depth, "150");
  EXPECT_TRUE(first.both);
  EXPECT_NEAR(first.newValue, 2 * first.oldValue, 1e-12);
  EXPECT_NEAR(*first.changePercent, 100, 1e-9);
  const RecalSampleRow& skipped = recal.samples[3];
  EXPECT_FALSE(skipped.both);
  EXPECT_EQ(skipped.oldChla, "");
  EXPECT_FALSE(skipped.changePercent);
}

}  // namespace
}  // namespace ravo::test
