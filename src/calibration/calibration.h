#pragma once
// The fluorometer's calibration from a CAL station: a dilution series of a pure chlorophyll-a
// standard read as any station (blank, then Rb and Ra per dilution) gives the response factor F
// and the acid ratio tau that settings 07 and 08 carry, and the check that the program's own
// sample arithmetic turns each reading back into its dilution's concentration.
#include <optional>
#include <string>
#include <vector>

#include "review/cruise.h"

namespace ravo {

// The specific absorption coefficient of chlorophyll-a in 90 % acetone, L g^-1 cm^-1.
inline constexpr double kChlaAbsorptionCoefficient = 87.67;
// A row whose Fs is further than this from F (in %) is marked, unless the analyst gives a limit.
inline constexpr double kDefaultDeviationLimit = 10;

// The stock's concentration in ug/L from its absorbances in 90 % acetone and the cell's path
// length b in cm: (A664 - A750) x 10^6 / (87.67 x b). nullopt when b is not above 0.
std::optional<double> StockFromAbsorbance(double a664, double a750, double pathCm);

// One dilution: `stockMl` of the stock made up to `totalMl`.
struct Dilution {
  double stockMl = 0, totalMl = 0;
};
// Each dilution's concentration, C0 x stock / total; nullopt for a total not above 0.
std::vector<std::optional<double>> DilutedConcentrations(double stock,
                                                         const std::vector<Dilution>& dilutions);
// "S1/T1,S2/T2,..." read into dilutions; nullopt with `error` for a pair that does not read.
std::optional<std::vector<Dilution>> ParseDilutions(const std::string& text, std::string& error);
// "C1,C2,..." read into concentrations; an empty entry is a row without one.
std::optional<std::vector<std::optional<double>>> ParseConcentrations(const std::string& text,
                                                                      std::string& error);

// What the analyst gives: each station row's concentration in ug/L of extract (row i of the
// station is entry i - 1; a missing entry is a row without a concentration), the rows left out
// by hand (numbered from 1) and the deviation limit in %.
struct CalibrationEntries {
  std::vector<std::optional<double>> concentrations;
  std::vector<int> leftOut;
  double limitPercent = kDefaultDeviationLimit;
};

struct CalibrationRow {
  int row = 0;  // the station's sample row, from 1
  std::string rb, ra;
  std::optional<double> c;  // ug/L of extract
  double rbNet = 0, raNet = 0;  // less the blank
  double fs = 0, tau = 0;       // this row's response factor and acid ratio
  double deviationPercent = 0;  // of Fs from F
  bool beyondLimit = false;
  // Why the row is not used; empty for a used row.
  std::string leftOutBecause;
  // The concentration the station save's own arithmetic gives back with F and tau, and its
  // difference from C in %.
  double recomputedC = 0, loopPercent = 0;

  bool used() const { return leftOutBecause.empty(); }
};

struct Calibration {
  std::string procNum, lineSta, fluorometer;
  std::string blank;  // the station's blank, as its results subtract it
  double limitPercent = kDefaultDeviationLimit;
  std::vector<CalibrationRow> rows;
  int used = 0;
  double f = 0, fSd = 0, fCv = 0;  // the mean of the Fs, its SD and CV %
  double fFit = 0, r2 = 0;         // the slope through the origin, R^2 of the line of C on Rb'
  double tau = 0, tauSd = 0, tauCv = 0;
};

// The calibration of a CAL station read by the cruise reader, with its own blank. nullopt with
// `error` naming the rows when fewer than two rows can be used or tau is not above 1.
std::optional<Calibration> Calibrate(const Cruise& cruise, const CruiseStation& station,
                                     const CalibrationEntries& entries, std::string& error);

}  // namespace ravo
