/*
 * Turns samples into the points of a depth profile and checks how they are grouped. For a saved
 * cruise, stations are found by their line and station name, and their samples are split into
 * casts; for the station still open, the points come straight from its table. A sample needs its
 * results to become a point. The neighbours to draw beside a station are looked up in the same
 * Cruise.
 */
#include "review/depth_profile.h"

#include <gtest/gtest.h>

#include "model/station_data.h"
#include "review_fixture.h"

namespace ravo::test {
namespace {

TEST(DepthProfile, OneLinePerCastWithoutSkippedSamples) {
  ReviewRig rig;
  // Two casts at one station: 001 and its second cast 002; a bottle 1 after the first row of
  // 003 starts a cast within the file. The skipped sample of 001 has no point.
  rig.writeData("chl001", ReadStationLines("001", "93.3 70.0",
                                           {{7, 150, "02752", "02049"}, {8, 10, "12666", "06515"},
                                            {9, 2, "-990000", "-990000"}}));
  // Same station name as 001 under another processing number, so both files end up in one profile
  // as separate casts.
  rig.writeData("chl002", ReadStationLines("002", "93.3 70.0", {{1, 500, "01752", "01049"}}));
  rig.writeData("chl003", ReadStationLines("003", "93.3 80.0",
                                           {{7, 20, "02752", "02049"}, {1, 5, "02752", "02049"}}));
  rig.writeData("chl004", BaseLines("004", 2, "93.3 90.0"));
  const Cruise cruise = rig.read();
  // 93.3 70.0 is named once despite its two files, and 93.3 90.0 is absent because chl004 has no
  // readings.
  EXPECT_EQ(ProfileStations(cruise), (std::vector<std::string>{"93.3 70.0", "93.3 80.0"}));

  const DepthProfile p = ProfileOf(cruise, "93.3 70.0");
  ASSERT_EQ(p.casts.size(), 2u);
  EXPECT_EQ(p.casts[0].procNum, "001");
  ASSERT_EQ(p.casts[0].points.size(), 2u);
  EXPECT_EQ(p.casts[0].points[1].bottle, "8");
  EXPECT_EQ(p.casts[0].points[1].depth, 10);
  EXPECT_EQ(p.casts[0].points[1].chlaText, "0.700");
  // The tolerance is half a unit of the last digit shown in chlaText.
  EXPECT_NEAR(p.casts[0].points[1].chla, 0.700, 5e-4);
  EXPECT_EQ(p.casts[1].procNum, "002");
  // Both casts come from chl003 alone: its bottles run 7, then 1.
  EXPECT_EQ(ProfileOf(cruise, "93.3 80.0").casts.size(), 2u);
}

// The neighbours drawn beside a station: the one before and the one after on its own line.
TEST(DepthProfile, NeighboursAreTheStationsBeforeAndAfterOnTheSameLine) {
  ReviewRig rig;
  const char* stations[] = {"93.3 60.0", "90.0 70.0", "93.3 70.0", "93.3 80.0", "93.3 90.0"};
  for (int i = 0; i < 5; ++i) {
    const std::string proc = "00" + std::to_string(i + 1);
    rig.writeData("chl" + proc, ReadStationLines(proc, stations[i], {{7, 10, "02752", "02049"}}));
  }
  const Cruise cruise = rig.read();
  EXPECT_EQ(NeighbourStations(cruise, "93.3 70.0"), (std::vector<std::string>{"93.3 60.0", "93.3 80.0"}));
  EXPECT_EQ(NeighbourStations(cruise, "93.3 60.0"), (std::vector<std::string>{"93.3 70.0"}));
  EXPECT_TRUE(NeighbourStations(cruise, "90.0 70.0").empty());  // alone on its line
  EXPECT_TRUE(NeighbourStations(cruise, "80.0 10.0").empty());
  // The ratio is taken after subtracting the blank 0.0041: 0.2711 / 0.2008 = 1.35. The raw
  // readings would give 1.34.
  EXPECT_NEAR(ProfileOf(cruise, "93.3 70.0").casts[0].points[0].acidR, 1.35, 1e-9);
}

TEST(DepthProfile, TheOpenStationGrowsAPointWhenASampleGetsItsResults) {
  StationTable t;
  t.setup();
  // The cells of columns 0 to 8 in order: tube, bottle, depth, Rb, Ra, chlorophyll, phaeopigment,
  // acid ratio and QC flag.
  const std::array<std::string, 9> row1 = {"89", "7", "150", "0.2752", "0.2049", "0.080",
                                           "0.151", "1.35", ""};
  for (int c = 0; c < 9; ++c) t.at(1, c) = row1[c];
  t.at(2, kColV) = "90", t.at(2, kColS) = "8", t.at(2, kColDpt) = "100", t.at(2, kColRb) = "0.5376";  // Rb only
  // Row 2 is within the rows passed, but with Rb alone it has no result to draw, so only row 1
  // gives a point.
  DepthProfile p = ProfileOfTable(t, 2, "90.0 60.0", "012");
  ASSERT_EQ(p.casts.size(), 1u);
  EXPECT_EQ(p.casts[0].points.size(), 1u);
  // The profile is a snapshot: it has to be built again from the table to show the new point.
  t.at(2, kColRa) = "0.3179", t.at(2, kColChla) = "0.250", t.at(2, kColPhaeo) = "0.111", t.at(2, kColAcidR) = "1.70";
  t.at(2, kColQC) = "*";
  p = ProfileOfTable(t, 2, "90.0 60.0", "012");
  ASSERT_EQ(p.casts[0].points.size(), 2u);
  EXPECT_EQ(p.casts[0].points[1].tube, "90");
  EXPECT_EQ(p.casts[0].points[1].qc, "*");
}

}  // namespace
}  // namespace ravo::test
