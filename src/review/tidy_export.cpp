/*
 * Turns a cruise into CSV text lines: a header, then one row for each sample of the stations that
 * are read and are not calibration stations. TidyLines computes a station's results up to twice,
 * once with the F and tau held by the station and once with those of the optional final
 * calibration, and lays both sets out by position in one row. The date, time and encoding
 * converters work on single cells; a date or time that cannot be parsed passes through unchanged.
 */
#include "review/tidy_export.h"

#include <array>

#include "output/csv_field.h"
#include "output/station_file_layouts.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "text/datetime.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// Three whole numbers with leading zeros, joined by `separator`: "2007-05-13", "09:05:00".
std::string Iso(int a, int b, int c, char separator) {
  // The hyphen marks a date, whose first number is a year of four digits; with a colon it is an
  // hour of two.
  return ZeroPadded(a, separator == '-' ? 4 : 2) + separator + ZeroPadded(b, 2) + separator +
         ZeroPadded(c, 2);
}

}  // namespace

std::string IsoDate(const std::string& date) {
  if (Trim(date).empty()) return date;
  // Midnight is added to complete the text for the date-time parser; only the date parts are used.
  const auto t = ParseDateTime(Trim(date) + " 0:00:00");
  return t ? Iso(t->year, t->month, t->day, '-') : date;
}

std::string IsoTime(const std::string& time) {
  if (Trim(time).empty()) return time;
  // The fixed date only completes the text for the parser and never reaches the result.
  const auto t = ParseDateTime("1/1/2000 " + Trim(time));
  return t ? Iso(t->hour, t->minute, t->second, ':') : time;
}

std::string Utf8FromLatin1(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes 0xC3
      // 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::vector<std::string> TidyLines(const Cruise& cruise, const ExportCalibration* final) {
  std::vector<std::string> lines = {std::string(kLayoutBHeader) + "," + kTidyCalibrationColumns};
  for (const CruiseStation& st : cruise.stations) {
    if (!st.read || IsCalStation(st)) continue;
    std::string occLine, occStation;
    SplitLineSta(st.lineSta, occLine, occStation);
    const std::string blank = StationBlank(cruise, st);
    const ExportCalibration::Station* cal = final ? final->of(st) : nullptr;
    // An F or tau text that cannot be used gives an empty vector, so the row is still written,
    // with its result cells empty.
    const auto finals = cal && WhyNotComputed(cal->fText, cal->tauText).empty()
                            ? StationResults(cruise, st, cal->f, cal->tau)
                            : std::vector<StationSampleResult>{};
    const auto atSea = WhyNotComputed(st.f, st.tau).empty()
                           ? StationResults(cruise, st, Val(st.f), Val(st.tau))
                           : std::vector<StationSampleResult>{};
    // A result not computed is written empty; so is the QC flag of a sample without a result.
    auto cells = [](const CruiseSample& s, const std::vector<StationSampleResult>& results,
                    size_t i) -> std::array<std::string, 4> {
      const SampleResult* r = i < results.size() ? &results[i].result : nullptr;
      switch (KindOf(s, r)) {
        case ResultKind::Value: return {r->acidR, r->chla, r->phaeo, r->qc};
        case ResultKind::NotComputed: return {};
        default: return {r->acidR, r->chla, r->phaeo, ""};
      }
    };
    for (size_t i = 0; i < st.samples.size(); ++i) {
      const CruiseSample& s = st.samples[i];
      const auto [acidR, chla, phaeo, qc] = cells(s, atSea, i);
      std::vector<std::string> v = {
          cruise.paths.cruise, occLine, occStation, st.procNum, s.niskin, s.tube, s.filV, s.exV,
          blank, s.rb, s.ra, acidR, chla, phaeo, s.depth,
          IsoDate(s.filtrationDate), IsoTime(s.filtrationTime), IsoDate(s.readDate),
          IsoTime(s.readTime), s.readBy, st.fluorometer, s.coproLow, s.coproHigh, st.f, st.tau,
          qc};
      v.resize(29);       // CorrRb, CorrRa, CorrFlag
      v.push_back(cal ? final->postF : "");    // PostCalF
      v.push_back(cal ? final->postTau : "");  // PostCalTau
      v.push_back(cruise.aveBlank);  // AverBlank
      // The order here is chlorophyll, phaeo, acid ratio, unlike the at-sea cells above, where the
      // acid ratio comes first.
      if (cal) {  // AverCalF, AveCalTau, ChloroA, Phaeo, AR
        const auto [fAcidR, fChla, fPhaeo, fQc] = cells(s, finals, i);
        v.insert(v.end(), {cal->fText, cal->tauText, fChla, fPhaeo, fAcidR});
      }
      // The row holds 37 cells with a final calibration and 32 without; padding both to 45 keeps
      // the last six in the same columns.
      v.resize(45);       // to RAA
      v.insert(v.end(), {s.commFilterer, s.commReader, s.flV, cal ? cal->fText : st.f,
                         cal ? cal->tauText : st.tau, blank});
      std::string line;
      for (size_t k = 0; k < v.size(); ++k) line += (k ? "," : "") + CsvField(Utf8FromLatin1(v[k]));
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace ravo
