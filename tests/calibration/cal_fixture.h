#pragma once
// A synthetic CAL station: each dilution's readings written from a known C, F and tau as the
// fluorometer would give them (Rb = C / (1000 F) + blank, Ra = (Rb - blank) / tau + blank), held
// to the station file's ten-thousandths.
#include <string>
#include <vector>

#include "review/cruise.h"
#include "text/format.h"

namespace ravo::test {

inline std::string Reading(double value) { return FixedPoint(value, 4); }

inline CruiseStation SyntheticCal(const std::vector<double>& c, double f, double tau,
                                  double blank, const std::string& procNum = "010") {
  CruiseStation st;
  st.procNum = procNum;
  st.lineSta = "CAL PRE";
  st.fluorometer = "BOVARK";
  st.beginBlank = Reading(blank);
  st.f = "0.00987";
  st.tau = "2.011";
  st.read = true;
  for (size_t i = 0; i < c.size(); ++i) {
    CruiseSample s;
    s.line = static_cast<int>(i) + 6;
    s.tube = std::to_string(i + 1);
    const double rb = c[i] / (1000 * f) + blank;
    s.rb = Reading(rb);
    s.ra = Reading((rb - blank) / tau + blank);
    st.samples.push_back(s);
  }
  return st;
}

inline std::vector<std::optional<double>> Given(const std::vector<double>& c) {
  return {c.begin(), c.end()};
}

}  // namespace ravo::test
