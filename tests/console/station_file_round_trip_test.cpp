// A saved station opened again shows the values it was saved with, and saving it again writes
// the same file: no value merges with its neighbour, and no row starts a cast it was not.
#include <gtest/gtest.h>

#include "console/station_opening.h"
#include "output/output_fixture.h"
#include "output/station_save.h"
#include "output/table_row.h"
#include "text/numbers.h"

namespace ravo::test {
namespace {

struct Cells {
  std::string s, dpt, filv, exv, rb, ra;
};

struct StationFileRoundTrip : ::testing::Test {
  OutputRig rig;
  Session& s = rig.s;
  StationFileRoundTrip() { rig.home.write(rig.station("chl007"), {"93.3 70.0", "BOVARK"}); }

  void setRows(const std::vector<Cells>& rows) {
    s.station.datalog.setup();
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      const Cells& c = rows[i];
      auto& t = s.station.datalog;
      t.at(r, kColS) = c.s, t.at(r, kColDpt) = c.dpt, t.at(r, kColFilV) = c.filv;
      t.at(r, kColExV) = c.exv, t.at(r, kColRb) = c.rb, t.at(r, kColRa) = c.ra;
    }
    s.station.sampleCount = s.station.currentRow = static_cast<int16_t>(rows.size());
  }
  // Saves the table and opens the station file again in a cleared table.
  void saveAndReopen() {
    SaveStationAsChosen(s);
    ASSERT_TRUE(s.id.stationSaved);
    s.station.datalog.setup();
    s.id.baseFilePath = rig.station("chl007");
    OpenStation(s, s.id.baseFilePath);
    s.station.currentRow = s.station.sampleCount;
  }
  void expectRowsAsSaved(const std::vector<Cells>& rows) {
    ASSERT_EQ(s.station.sampleCount, static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      const Cells& c = rows[i];
      SCOPED_TRACE("row " + std::to_string(r));
      const auto& t = s.station.datalog;
      EXPECT_EQ(t.at(r, kColS), c.s);
      EXPECT_EQ(t.at(r, kColDpt), c.dpt);
      EXPECT_EQ(t.at(r, kColFilV), c.filv);
      EXPECT_EQ(t.at(r, kColExV), c.exv);
      // Readings come back with four decimals ("-99.000" as "-99.0000"); their value is kept.
      EXPECT_EQ(Val(t.at(r, kColRb)), Val(c.rb)) << t.at(r, kColRb);
      EXPECT_EQ(Val(t.at(r, kColRa)), Val(c.ra)) << t.at(r, kColRa);
    }
  }
};

TEST_F(StationFileRoundTrip, ValuesThatFillOrOverflowTheirWidthReadBackAsSaved) {
  const std::vector<Cells> rows = {
      {"7", "10", "138.5", "8", "1.2345", "0.6789"},      // FilV fills its 5 characters
      {"8", "20", "138", "10.0", "1.2345", "0.6789"},     // ExV overflows its 3
      {"9", "1000.5", "138", "8", "0.5000", "0.2500"},    // Dpt overflows its 5
      {"12345", "30", "142", "8", "0.5000", "0.2500"},    // S# overflows its 4
      {"11", "40", "138", "8", "1234.5678", "999.9999"},  // readings fill their 8
      {"12", "50", "138", "8", "-99.000", "-99.000"},     // skipped
  };
  setRows(rows);
  saveAndReopen();
  expectRowsAsSaved(rows);
}

TEST_F(StationFileRoundTrip, AnEmptyRowStaysEmptyAndNeverStartsACast) {
  const std::vector<Cells> rows = {
      {"", "", "", "", "", ""},  // an empty line among the base file's samples, not read
      {"7", "10", "138", "8", "1.2345", "0.6789"},
      {"", "", "", "", "", ""},
      {"", "", "", "", "-99.000", "-99.000"},  // an empty row skipped by the analyst
      {"9", "30", "138", "8", "0.5000", "0.2500"},
  };
  setRows(rows);
  saveAndReopen();
  expectRowsAsSaved(rows);
  const auto firstSave = rig.home.read(rig.station("chl007"));

  saveAndReopen();
  expectRowsAsSaved(rows);
  EXPECT_EQ(s.id.procNum, "007");
  EXPECT_FALSE(rig.home.exists(rig.station("chl008")));
  EXPECT_EQ(rig.home.read(rig.station("chl007")), firstSave);
}

}  // namespace
}  // namespace ravo::test
