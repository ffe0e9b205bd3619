/*
 * Turns a cruise that has been read into the lines of an archive text file, and keeps the header
 * values the analyst gives from one run to the next. ArchiveLines touches no file: it takes the
 * cruise, the stored header values and the analyst's positions, and hands back finished lines. It
 * walks the stations once, building rows and comments while it gathers the ranges of time and
 * position, because the header that stands first depends on that whole walk. MissingPlacesAndTimes
 * shares its station filter and position lookup, so the counts shown beforehand agree with the
 * comments in the file.
 */
#include "review/archive_export.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/files.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// A header value that is not known; -9999 is for data values only.
constexpr const char* kNotKnown = "NA";

// A value as the archive takes it: no blank, tab, control character or quote ("_" instead) and
// no comma, which would end the value (";" instead).
std::string NoBlanks(const std::string& text) {
  // Trimming comes first, so outer blanks vanish instead of turning into "_". " Fluor 10, AU "
  // becomes "Fluor_10;_AU".
  std::string t = Trim(text);
  for (char& c : t) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == 0x7f) c = '_';
    else if (c == ',') c = ';';
  }
  // An empty value would leave two delimiters side by side or a keyword with nothing after "=", so
  // it becomes NA.
  return t.empty() ? kNotKnown : t;
}

// Several names separated by commas ("Ana Smith, Ben Jones" as "Ana_Smith,Ben_Jones"); empty
// entries are dropped.
std::string NoBlanksList(const std::string& text) {
  // The split honours quotes, so a quoted name may hold a comma of its own: "Smith, Ana",Ben gives
  // Smith;_Ana,Ben. The only commas left in the result are those between names.
  std::string list;
  for (const std::string& name : SplitCsvLine(text))
    if (!Trim(name).empty()) list += (list.empty() ? "" : ",") + NoBlanks(name);
  return list.empty() ? kNotKnown : list;
}

// The CTD header counts only when it gives both coordinates; with just one of them the pair from
// the positions file is used, so the two sources are never mixed. The lookup needs the same
// spelling of Line.Sta in both places, apart from outer blanks, which both readers trim.
std::optional<StationPosition> PositionOf(const CruiseStation& st,
                                          const std::map<std::string, StationPosition>& positions) {
  if (st.latitude && st.longitude) return StationPosition{*st.latitude, *st.longitude};
  if (const auto p = positions.find(st.lineSta); p != positions.end()) return p->second;
  return std::nullopt;
}

std::string Degrees(double value) { return FixedPoint(value, 4); }

std::string Date8(const DateTime& t) {
  return ZeroPadded(t.year, 4) + ZeroPadded(t.month, 2) + ZeroPadded(t.day, 2);
}

std::string Time8(const DateTime& t) {
  return ZeroPadded(t.hour, 2) + ":" + ZeroPadded(t.minute, 2) + ":" + ZeroPadded(t.second, 2);
}

long long Stamp(const DateTime& t) {
  // Packs the time into one number whose order is the order in time: 2024-03-05 07:08:09 gives
  // 20240305070809. The LL keeps the product out of 32-bit range trouble. Use it for comparing
  // only; the difference of two stamps is not a duration.
  return ((((t.year * 100LL + t.month) * 100 + t.day) * 100 + t.hour) * 100 + t.minute) * 100 +
         t.second;
}

int Stars(const std::string& qc) { return static_cast<int>(std::count(qc.begin(), qc.end(), '*')); }

}  // namespace

std::map<std::string, std::string> ReadArchiveHeader(Files& files) {
  std::map<std::string, std::string> values;
  // No file yet and a file that cannot be read both give an empty map, so the asked keywords then
  // all count as unanswered.
  if (!files.exists(kArchiveHeaderPath)) return values;
  for (const std::string& line : files.readLines(kArchiveHeaderPath).value_or(
           std::vector<std::string>{})) {
    // Only the first "=" splits the line, so a value may hold further ones. A line without "=" or
    // starting with it is passed over, and a keyword given twice keeps its later value.
    const auto eq = line.find('=');
    if (eq != std::string::npos && eq > 0)
      values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return values;
}

bool WriteArchiveHeader(Files& files, const std::map<std::string, std::string>& values) {
  std::vector<std::string> lines;
  for (const auto& [keyword, value] : values) lines.push_back(keyword + "=" + value);
  // The folder is tested or made first; when that fails, no write is tried and the result is
  // false.
  return (files.dirExists("c:\\ravo\\review") || files.createDir("c:\\ravo\\review")) &&
         files.writeLines(kArchiveHeaderPath, lines);
}

std::vector<std::string> MissingArchiveKeywords(const std::map<std::string, std::string>& values,
                                                bool calibrationFilesKnown) {
  std::vector<std::string> missing;
  for (const char* k : kArchiveAskedKeywords) {
    if (calibrationFilesKnown && std::string(k) == kCalibrationFilesKeyword) continue;
    // A keyword stored with a blank value counts as unanswered, just like one that is not in the
    // map.
    const auto it = values.find(k);
    if (it == values.end() || Trim(it->second).empty()) missing.emplace_back(k);
  }
  return missing;
}

std::map<std::string, StationPosition> ReadStationPositions(const std::vector<std::string>& lines,
                                                            const std::string& path,
                                                            std::vector<ReadProblem>& problems) {
  std::map<std::string, StationPosition> positions;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    const std::vector<std::string> v = SplitCsvLine(lines[i]);
    // The coordinates exist only for a line of exactly three fields. The test below relies on
    // this: lat and lon come first in it, so v[1], v[2] and the values are not touched for a
    // shorter line.
    const auto lat = v.size() == 3 ? std::optional<double>(Val(v[1])) : std::nullopt;
    const auto lon = v.size() == 3 ? std::optional<double>(Val(v[2])) : std::nullopt;
    // The blank test is needed because an empty coordinate must not pass as 0, which is a valid
    // latitude and longitude.
    const bool numbers = lat && lon && !Trim(v[1]).empty() && !Trim(v[2]).empty() &&
                         std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180;
    // v[0] can be read whatever the line holds, since SplitCsvLine returns at least one field.
    if (!numbers || Trim(v[0]).empty()) {
      // A title line ("Line.Sta,latitude,longitude") is no problem.
      if (i > 0 || Upper(Trim(v[0])) != "LINE.STA")
        problems.push_back({path, static_cast<int>(i) + 1,
                            "is not Line.Sta,latitude,longitude in decimal degrees"});
      continue;
    }
    // A station listed twice keeps its last position.
    positions[Trim(v[0])] = {*lat, *lon};
  }
  return positions;
}

MissingPlaceAndTime MissingPlacesAndTimes(const Cruise& cruise,
                                          const std::map<std::string, StationPosition>& positions) {
  MissingPlaceAndTime missing;
  for (const CruiseStation& st : cruise.stations) {
    // Must stay the same filter as in ArchiveLines, or the analyst is told other counts than the
    // file shows. A station lacking both position and time adds to both counts.
    if (!st.read || IsCalStation(st)) continue;
    if (!PositionOf(st, positions)) ++missing.withoutPosition;
    if (!st.castTime) ++missing.withoutTime;
  }
  return missing;
}

std::vector<std::string> ArchiveLines(const Cruise& cruise,
                                      const std::map<std::string, std::string>& header,
                                      const std::map<std::string, StationPosition>& positions,
                                      const std::string& fileName,
                                      const ExportCalibration* final) {
  std::vector<std::string> rows, comments;
  std::set<std::string> stations;
  std::optional<DateTime> first, last;
  // Each bound starts one degree outside its valid range, on the side that lets the first position
  // replace it. North still at -91 after the loop therefore means that no station had a position.
  double north = -91, south = 91, east = -181, west = 181;
  bool anySkipped = false, anyBelowBlank = false;
  for (const CruiseStation& st : cruise.stations) {
    if (!st.read || IsCalStation(st)) continue;
    const std::string named = "! station " + st.lineSta + " (Proc # " + st.procNum + ")";
    // Names go in as they will be written, so two casts at one Line.Sta count as a single station
    // for the /station line.
    stations.insert(NoBlanks(st.lineSta));
    const std::optional<StationPosition> at = PositionOf(st, positions);
    if (at) {
      north = std::max(north, at->latitude), south = std::min(south, at->latitude);
      east = std::max(east, at->longitude), west = std::min(west, at->longitude);
    } else {
      comments.push_back(named + ": no position in its CTD header or the station-positions "
                         "file; its lat and lon are -9999");
    }
    if (st.castTime) {
      if (!first || Stamp(*st.castTime) < Stamp(*first)) first = st.castTime;
      if (!last || Stamp(*last) < Stamp(*st.castTime)) last = st.castTime;
    } else {
      comments.push_back(named + ": no cast time in its CTD header; its date and time are -9999");
    }
    const ExportCalibration::Station* cal = final ? final->of(st) : nullptr;
    const std::string why = cal ? WhyNotComputed(cal->fText, cal->tauText)
                                : WhyNotComputed(st.f, st.tau);
    if (!why.empty())
      comments.push_back(named + (cal ? ": its final calibration " : ": line 5 ") + why +
                         "; its chl, phaeo and chl_quality are -9999");
    // Results are computed only when F and tau are usable. Otherwise the list stays empty, and the
    // samples below still get their rows, without values.
    const auto results = why.empty() ? StationResults(cruise, st, cal ? cal->f : Val(st.f),
                                                      cal ? cal->tau : Val(st.tau))
                                     : std::vector<StationSampleResult>{};
    // The first five columns, the same for all samples of the station. Together with depth and the
    // three values below they make the nine columns of kArchiveFields, so a change of order here
    // needs the same change there and in kArchiveUnits.
    const std::string place = NoBlanks(st.lineSta) + "," +
                              (st.castTime ? Date8(*st.castTime) + "," + Time8(*st.castTime)
                                           : std::string(kArchiveMissing) + "," + kArchiveMissing) +
                              "," +
                              (at ? Degrees(at->latitude) + "," + Degrees(at->longitude)
                                  : std::string(kArchiveMissing) + "," + kArchiveMissing);
    for (size_t i = 0; i < st.samples.size(); ++i) {
      const CruiseSample& s = st.samples[i];
      // Results are matched to samples by index, so StationResults has to keep the order of
      // st.samples. A sample beyond the end of the list gets null, and the Value case below needs
      // KindOf not to answer Value for it.
      const SampleResult* r = i < results.size() ? &results[i].result : nullptr;
      const ResultKind kind = KindOf(s, r);
      std::string values;
      switch (kind) {
        case ResultKind::Value:
          values = r->chla + "," + r->phaeo + "," + std::to_string(Stars(r->qc));
          break;
        case ResultKind::BelowBlank:
          anyBelowBlank = true;
          values = std::string(kArchiveBelowDetection) + "," + kArchiveBelowDetection + "," +
                   kArchiveMissing;
          break;
        case ResultKind::Skipped:
          // The flag adds a general note on skipped readings to the header. NotComputed sets none,
          // since a station with an unusable calibration already has its own comment.
          anySkipped = true;
          [[fallthrough]];
        case ResultKind::NotComputed:
          values = std::string(kArchiveMissing) + "," + kArchiveMissing + "," + kArchiveMissing;
          break;
      }
      rows.push_back(place + "," + NoBlanks(s.depth) + "," + values);
    }
  }
  // Header values go through NoBlanks here and not when they are stored, so the remembered file
  // keeps the analyst's own spelling.
  auto value = [&](const char* keyword) {
    const auto it = header.find(keyword);
    return it == header.end() ? std::string(kNotKnown) : NoBlanks(it->second);
  };
  // For keywords that may name several entries: the commas between them survive, where value()
  // would turn them into ";".
  auto list = [&](const char* keyword) {
    const auto it = header.find(keyword);
    return it == header.end() ? std::string(kNotKnown) : NoBlanksList(it->second);
  };
  const bool anyPosition = north >= -90;
  auto bound = [&](double v) { return anyPosition ? Degrees(v) + "[DEG]" : kNotKnown; };
  // The final data set's own records win; when they are empty the analyst's stored answer is used,
  // then NA.
  const std::string calibrationFiles =
      final && !final->calibrationFiles.empty() ? NoBlanksList(final->calibrationFiles)
                                                : list(kCalibrationFilesKeyword);
  // calibration_date is not among the asked keywords, so without a final data set it is NA unless
  // the header map holds it anyway.
  const std::string calibrationDate =
      final && !final->calibrationDate.empty() ? NoBlanks(final->calibrationDate)
                                               : value("calibration_date");
  std::vector<std::string> lines = {
      "/begin_header",
      "/investigators=" + list("investigators"),
      "/affiliations=" + list("affiliations"),
      "/contact=" + value("contact"),
      "/experiment=" + value("experiment"),
      "/cruise=" + NoBlanks(cruise.paths.cruise),
      "/station=" + (stations.size() == 1 ? *stations.begin() : std::string(kNotKnown)),
      "/data_file_name=" + NoBlanks(fileName),
      "/documents=" + list("documents"),
      "/calibration_files=" + calibrationFiles,
      "/data_type=pigment",
      std::string("/data_status=") + (final ? "final" : "preliminary"),
      "/start_date=" + (first ? Date8(*first) : kNotKnown),
      "/end_date=" + (last ? Date8(*last) : kNotKnown),
      "/start_time=" + (first ? Time8(*first) + "[GMT]" : kNotKnown),
      "/end_time=" + (last ? Time8(*last) + "[GMT]" : kNotKnown),
      "/north_latitude=" + bound(north),
      "/south_latitude=" + bound(south),
      "/east_longitude=" + bound(east),
      "/west_longitude=" + bound(west),
      "/water_depth=NA",
      "/measurement_depth=NA",
      "/calibration_date=" + calibrationDate,
      "/instrument_manufacturer=" + value("instrument_manufacturer"),
      "/instrument_model=" + value("instrument_model"),
      std::string("/missing=") + kArchiveMissing,
      std::string("/below_detection_limit=") + kArchiveBelowDetection,
      "/delimiter=comma",
      "/fields=" + std::string(kArchiveFields),
      "/units=" + std::string(kArchiveUnits),
  };
  lines.push_back("! ship " + cruise.paths.ship + "; extracted chlorophyll-a and phaeopigment "
                  "by the acidification method, each station with its own " +
                  (final ? "blank and the F and tau of the " + final->description
                         : std::string("F, tau and blank")));
  lines.push_back("! chl_quality is the depth-graded acid-ratio flag: its number of stars, 0 for "
                  "none, 1 to 4 for * to ****; -9999 where no acid ratio was computed");
  if (anyBelowBlank)
    lines.push_back("! chl and phaeo are -8888 where the sample's Rb or Ra is not above the blank");
  if (anySkipped)
    lines.push_back("! chl and phaeo are -9999 where the sample's reading was skipped (-99)");
  if (!anyPosition) lines.push_back("! no station has a position: the bounding box is NA");
  // Station comments must go in before /end_header and the rows after it, which is why the two
  // were collected apart.
  lines.insert(lines.end(), comments.begin(), comments.end());
  lines.push_back("/end_header");
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

}  // namespace ravo
