#include "calibration/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cal_fixture.h"

namespace ravo::test {
namespace {

const std::vector<double> kFive = {2, 5, 10, 20, 40};  // ug/L of extract

struct Known {
  double f, tau, blank;
  double tolerance;  // relative, from the station file's ten-thousandths
};

TEST(Calibration, ASyntheticStationGivesBackItsFTauAndAStraightLine) {
  const Known cases[] = {
      {0.01, 2.0, 0.0040, 1e-12},     // readings exact in ten-thousandths
      {0.00987, 2.011, 0.0041, 5e-4}, // the default calibration
      {0.0123, 1.85, 0.0, 5e-4},      // no blank
      {0.0081, 2.4, 0.0120, 5e-4},    // a high blank
  };
  const Cruise cruise;
  for (const Known& k : cases) {
    SCOPED_TRACE("F " + std::to_string(k.f) + " tau " + std::to_string(k.tau));
    const CruiseStation st = SyntheticCal(kFive, k.f, k.tau, k.blank);
    std::string error;
    const auto cal = Calibrate(cruise, st, {Given(kFive)}, error);
    ASSERT_TRUE(cal) << error;
    EXPECT_EQ(cal->used, 5);
    EXPECT_NEAR(cal->f, k.f, k.f * k.tolerance);
    EXPECT_NEAR(cal->fFit, k.f, k.f * k.tolerance);
    EXPECT_NEAR(cal->tau, k.tau, k.tau * 2 * k.tolerance);
    EXPECT_NEAR(cal->r2, 1, 1e-6);
    EXPECT_LT(cal->fCv, 100 * k.tolerance);
    for (const CalibrationRow& r : cal->rows) {
      EXPECT_TRUE(r.used()) << r.leftOutBecause;
      EXPECT_FALSE(r.beyondLimit);
      // The loop closes: the station save's own arithmetic gives each dilution's C back.
      EXPECT_LT(std::fabs(r.loopPercent), 0.5) << "row " << r.row;
      EXPECT_NEAR(r.recomputedC, *r.c, *r.c * 0.005);
    }
  }
}

TEST(Calibration, ANoisyRowChangesTheCvAsWorkedByHand) {
  // Three dilutions of 10 ug/L at F 0.01 and tau 2 read 1.0000 over the blank; the third reads
  // 1.2500: Fs = 0.01, 0.01, 0.008; mean 0.0093333, SD 0.0011547, CV 12.372 %.
  CruiseStation st = SyntheticCal({10, 10, 10}, 0.01, 2.0, 0.0);
  st.samples[2].rb = "1.2500";
  st.samples[2].ra = "0.6250";
  std::string error;
  const auto cal = Calibrate(Cruise{}, st, {Given({10, 10, 10})}, error);
  ASSERT_TRUE(cal) << error;
  EXPECT_NEAR(cal->f, 0.0093333, 1e-7);
  EXPECT_NEAR(cal->fSd, 0.0011547, 1e-7);
  EXPECT_NEAR(cal->fCv, 12.372, 1e-3);
  EXPECT_NEAR(cal->tau, 2.0, 1e-12);
  EXPECT_NEAR(cal->rows[2].deviationPercent, -14.286, 1e-3);
  EXPECT_TRUE(cal->rows[2].beyondLimit);
  EXPECT_FALSE(cal->rows[0].beyondLimit);
  // The analyst's own limit of 15 % keeps it within.
  const auto wider = Calibrate(Cruise{}, st, {Given({10, 10, 10}), {}, 15}, error);
  EXPECT_FALSE(wider->rows[2].beyondLimit);
  // Left out by hand, the other two give F exactly.
  const auto without = Calibrate(Cruise{}, st, {Given({10, 10, 10}), {3}}, error);
  ASSERT_TRUE(without);
  EXPECT_EQ(without->used, 2);
  EXPECT_EQ(without->rows[2].leftOutBecause, "left out by the analyst");
  EXPECT_NEAR(without->f, 0.01, 1e-12);
  EXPECT_NEAR(without->fCv, 0, 1e-9);
}

TEST(Calibration, RowsThatCannotGiveFAreLeftOutAndTooFewAreRefusedByName) {
  CruiseStation st = SyntheticCal(kFive, 0.01, 2.0, 0.0040);
  st.samples[0].rb = "0.0030";  // below the blank
  st.samples[1].ra = "0.0040";  // Ra at the blank
  st.samples[2].ra = st.samples[2].rb;  // no drop on acid: Rb' = Ra', tau 1
  std::vector<std::optional<double>> c = Given(kFive);
  c[4].reset();  // no concentration for row 5
  std::string error;
  EXPECT_FALSE(Calibrate(Cruise{}, st, {c}, error));
  EXPECT_NE(error.find("has 1 ("), std::string::npos) << error;
  for (const char* part : {"row 1 has Rb at or below the blank", "row 2 has Ra at or below the blank",
                           "row 3 has Rb at or below Ra", "row 5 has no concentration above 0"})
    EXPECT_NE(error.find(part), std::string::npos) << part << " in " << error;

  // Rows 4 and 5 usable: a calibration, the three bad rows said so.
  const auto cal = Calibrate(Cruise{}, st, {Given(kFive)}, error);
  ASSERT_TRUE(cal) << error;
  EXPECT_EQ(cal->used, 2);
  EXPECT_EQ(cal->rows[2].leftOutBecause, "has Rb at or below Ra");
  EXPECT_NEAR(cal->f, 0.01, 1e-9);
}

TEST(Calibration, AnAcidRatioNotAbove1IsRefusedWithItsRows) {
  // Every row's Ra at or above Rb: tau at or below 1 in each, so no row is left to use.
  CruiseStation st = SyntheticCal({5, 10}, 0.01, 0.8, 0.0);
  std::string error;
  EXPECT_FALSE(Calibrate(Cruise{}, st, {Given({5, 10})}, error));
  EXPECT_NE(error.find("row 1 has Rb at or below Ra; row 2 has Rb at or below Ra"), std::string::npos)
      << error;
}

TEST(Calibration, TheStockFromItsAbsorbancesAndTheDilutions) {
  // (0.512 - 0.002) x 10^6 / 87.67 = 5817.269 ug/L in a 1 cm cell; 2 cm halves it.
  EXPECT_NEAR(*StockFromAbsorbance(0.512, 0.002, 1), 5817.269, 1e-3);
  EXPECT_NEAR(*StockFromAbsorbance(0.512, 0.002, 2), 2908.635, 1e-3);
  EXPECT_FALSE(StockFromAbsorbance(0.512, 0.002, 0));

  std::string error;
  const auto dilutions = ParseDilutions("0.1/100, 0.25/100,1/50", error);
  ASSERT_TRUE(dilutions) << error;
  const auto c = DilutedConcentrations(5817.269, *dilutions);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_NEAR(*c[0], 5.817269, 1e-9);
  EXPECT_NEAR(*c[2], 116.34538, 1e-6);
  for (const char* bad : {"1", "1/0", "2/1", "a/10", "1/10,"}) {
    EXPECT_FALSE(ParseDilutions(bad, error)) << bad;
    EXPECT_NE(error.find("stock mL / total mL"), std::string::npos);
  }
  const auto typed = ParseConcentrations("2,5,,20", error);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->size(), 4u);
  EXPECT_FALSE((*typed)[2]);
  EXPECT_FALSE(ParseConcentrations("2,-5", error));
}

}  // namespace
}  // namespace ravo::test
