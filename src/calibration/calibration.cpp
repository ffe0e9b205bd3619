/*
 * Turns a station's fluorometer readings of known chlorophyll concentrations into the calibration
 * factors F and tau. Concentrations come from typed text, or from a stock's absorbance and its
 * dilutions, as a list matched to the station's samples by position. Calibrate subtracts the
 * blank, derives both factors for each row, averages the rows that qualify, and then runs those
 * rows back through the sample arithmetic to show how well the averages reproduce the
 * concentrations. Text or data that cannot be used gives nullopt with the reason in `error`.
 */
#include "calibration/calibration.h"

#include <algorithm>
#include <cmath>

#include "output/sample_results.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// Equal extraction and filtered volumes make the sample arithmetic's volume factor 1000 k, so
// its chlorophyll-a is the extract's own concentration in ug/L.
constexpr const char* kLoopVolume = "100";

// Empty parts are kept, because a part's position tells which row it belongs to: "10,,5" gives
// "10", "" and "5", and an empty text gives one empty part.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find(sep, at);
    parts.push_back(Trim(text.substr(at, end == std::string::npos ? std::string::npos : end - at)));
    if (end == std::string::npos) return parts;
    at = end + 1;
  }
}

struct MeanSd {
  double mean = 0, sd = 0, cv = 0;
};

// The list must not be empty, as the mean divides by its size. The deviation uses n - 1: 2 and 4
// give mean 3, sd 1.414 and cv 47.1 %. A single value has sd 0, and a mean of 0 gives cv 0 rather
// than a division by zero.
MeanSd Spread(const std::vector<double>& v) {
  MeanSd m;
  for (double x : v) m.mean += x;
  m.mean /= static_cast<double>(v.size());
  double ss = 0;
  for (double x : v) ss += (x - m.mean) * (x - m.mean);
  m.sd = v.size() > 1 ? std::sqrt(ss / static_cast<double>(v.size() - 1)) : 0;
  m.cv = m.mean != 0 ? 100 * m.sd / m.mean : 0;
  return m;
}

// R^2 of the least-squares line y = a + b x.
double RSquared(const std::vector<double>& x, const std::vector<double>& y) {
  const MeanSd mx = Spread(x), my = Spread(y);
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx.mean) * (y[i] - my.mean);
    sxx += (x[i] - mx.mean) * (x[i] - mx.mean);
    syy += (y[i] - my.mean) * (y[i] - my.mean);
  }
  // When x or y does not vary the ratio would be 0/0, and 1 is returned instead.
  return sxx > 0 && syy > 0 ? sxy * sxy / (sxx * syy) : 1;
}

// Each reason is worded to follow the row number, giving "row 3 has Rb at or below Ra; row 5 left
// out by the analyst". A new reason must read on in the same way.
std::string RowList(const std::vector<const CalibrationRow*>& rows) {
  std::string text;
  for (const CalibrationRow* r : rows)
    text += (text.empty() ? "" : "; ") + std::string("row ") + std::to_string(r->row) + " " +
            r->leftOutBecause;
  return text;
}

}  // namespace

std::optional<double> StockFromAbsorbance(double a664, double a750, double pathCm) {
  // Written as a negation so that NaN is refused along with zero and negative paths.
  if (!(pathCm > 0)) return std::nullopt;
  return (a664 - a750) * 1e6 / (kChlaAbsorptionCoefficient * pathCm);
}

// A dilution without a positive total gives an empty entry instead of being dropped, so later
// concentrations keep their places. A stock of 500 with 2 mL made up to 100 mL gives 10.
std::vector<std::optional<double>> DilutedConcentrations(double stock,
                                                         const std::vector<Dilution>& dilutions) {
  std::vector<std::optional<double>> c;
  for (const Dilution& d : dilutions)
    c.push_back(d.totalMl > 0 ? std::optional<double>(stock * d.stockMl / d.totalMl) : std::nullopt);
  return c;
}

std::optional<std::vector<Dilution>> ParseDilutions(const std::string& text, std::string& error) {
  std::vector<Dilution> dilutions;
  for (const std::string& pair : SplitAt(text, ',')) {
    const auto slash = pair.find('/');
    const auto stock = CalibrationNumber(pair.substr(0, slash));
    const auto total = slash == std::string::npos ? std::nullopt
                                                  : CalibrationNumber(pair.substr(slash + 1));
    // Stock equal to total is accepted as the undiluted stock. An entry without a slash has no
    // total and fails here, and one bad entry refuses the whole list.
    if (!stock || !total || *total <= 0 || *stock > *total) {
      error = "a dilution is stock mL / total mL, with the total above 0 and not below the "
              "stock (\"" + pair + "\")";
      return std::nullopt;
    }
    dilutions.push_back({*stock, *total});
  }
  return dilutions;
}

std::optional<std::vector<std::optional<double>>> ParseConcentrations(const std::string& text,
                                                                      std::string& error) {
  std::vector<std::optional<double>> c;
  for (const std::string& entry : SplitAt(text, ',')) {
    if (entry.empty()) {
      // An empty entry holds the place of a row without a known concentration: in "12.5,,30" the
      // 30 still belongs to row 3.
      c.push_back(std::nullopt);
      continue;
    }
    const auto value = CalibrationNumber(entry);
    if (!value) {
      error = "a concentration is a number in ug/L, written with digits and one point (\"" +
              entry + "\")";
      return std::nullopt;
    }
    c.push_back(value);
  }
  return c;
}

// Works in two passes, since a row's deviation and recomputed concentration need the averages of
// all used rows. Every sample gets a row in the result, used or not, so row numbers match the
// station's samples counted from 1.
std::optional<Calibration> Calibrate(const Cruise& cruise, const CruiseStation& station,
                                     const CalibrationEntries& entries, std::string& error) {
  Calibration cal;
  cal.procNum = station.procNum;
  cal.lineSta = station.lineSta;
  cal.fluorometer = station.fluorometer;
  cal.blank = StationBlank(cruise, station);
  cal.limitPercent = entries.limitPercent;
  const double blank = Val(cal.blank);

  std::vector<double> fs, taus, c, rbNet;
  for (size_t i = 0; i < station.samples.size(); ++i) {
    const CruiseSample& s = station.samples[i];
    CalibrationRow row;
    row.row = static_cast<int>(i) + 1;
    row.rb = s.rb;
    row.ra = s.ra;
    // A list shorter than the samples leaves the remaining rows without a concentration, and
    // entries beyond the last sample are ignored.
    if (i < entries.concentrations.size()) row.c = entries.concentrations[i];
    row.rbNet = Val(s.rb) - blank;
    row.raNet = Val(s.ra) - blank;
    if (row.rbNet > 0 && row.raNet > 0) row.tau = row.rbNet / row.raNet;
    // With c = 50 and a net Rb of 200 the row's factor is 50 / (1000 * 200) = 0.00025. It is
    // worked out before the row is judged, so a row left out can still show how far it lies from
    // the mean.
    if (row.c && row.rbNet > 0) row.fs = *row.c / (1000 * row.rbNet);
    // The first test that applies gives the reason, so the analyst's own choice comes before any
    // fault in the readings. The tests also guarantee what the later divisions need: a used row
    // has c, net Rb and net Ra above 0, and Rb above Ra.
    if (std::count(entries.leftOut.begin(), entries.leftOut.end(), row.row))
      row.leftOutBecause = "left out by the analyst";
    else if (!row.c || *row.c <= 0)
      row.leftOutBecause = "has no concentration above 0";
    else if (row.rbNet <= 0)
      row.leftOutBecause = "has Rb at or below the blank";
    else if (row.raNet <= 0)
      row.leftOutBecause = "has Ra at or below the blank";
    else if (row.rbNet <= row.raNet)
      row.leftOutBecause = "has Rb at or below Ra";
    // These four lists grow together and hold used rows only, so an index into them is not a row
    // number.
    if (row.used()) {
      fs.push_back(row.fs);
      taus.push_back(row.tau);
      c.push_back(*row.c / 1000);
      rbNet.push_back(row.rbNet);
    }
    cal.rows.push_back(row);
  }
  cal.used = static_cast<int>(fs.size());
  std::vector<const CalibrationRow*> unused;
  for (const CalibrationRow& r : cal.rows)
    if (!r.used()) unused.push_back(&r);
  if (cal.used < 2) {
    error = "A calibration needs at least two rows with a concentration, Rb above Ra and both "
            "above the blank; " + station.procNum + " has " + std::to_string(cal.used) +
            (unused.empty() ? std::string(".") : " (" + RowList(unused) + ").");
    return std::nullopt;
  }

  const MeanSd f = Spread(fs), tau = Spread(taus);
  cal.f = f.mean, cal.fSd = f.sd, cal.fCv = f.cv;
  cal.tau = tau.mean, cal.tauSd = tau.sd, cal.tauCv = tau.cv;
  double sxy = 0, sxx = 0;
  for (size_t i = 0; i < c.size(); ++i) sxy += c[i] * rbNet[i], sxx += rbNet[i] * rbNet[i];
  // Slope of the least-squares line through the origin, in which high readings weigh more than in
  // the plain mean cal.f. It is kept for comparison: the steps below use cal.f. R^2 belongs to the
  // line with an intercept, not to this one.
  cal.fFit = sxy / sxx;
  cal.r2 = RSquared(rbNet, c);
  if (cal.tau <= 1) {
    std::string rows;
    for (const CalibrationRow& r : cal.rows)
      if (r.used()) rows += (rows.empty() ? "" : ", ") + std::to_string(r.row);
    error = "tau from rows " + rows + " is " + FixedPoint(cal.tau, 3) +
            ", not above 1: the acid ratio has no finite acid factor.";
    return std::nullopt;
  }

  for (CalibrationRow& r : cal.rows) {
    if (r.fs > 0) {
      r.deviationPercent = 100 * (r.fs - cal.f) / cal.f;
      // Either direction counts: against a mean of 0.00025, a factor of 0.00027 deviates by +8 %
      // and 0.00023 by -8 %. The flag only marks the row and does not take it out of the averages.
      r.beyondLimit = std::fabs(r.deviationPercent) > cal.limitPercent;
    }
    if (!r.used()) continue;
    const SampleCells cells{std::to_string(r.row), "", "", kLoopVolume, kLoopVolume, r.rb, r.ra};
    const auto result = ComputeResult(cal.f, cal.tau, blank, cells, ResultRule::Recalc);
    // Without a result the concentration is set to 0, which shows as a loop difference of -100 %.
    // Otherwise 51 recomputed for an entered 50 gives +2 %.
    r.recomputedC = result ? result->chlaValue : 0;
    r.loopPercent = 100 * (r.recomputedC - *r.c) / *r.c;
  }
  return cal;
}

}  // namespace ravo
