#include "review/archive_export.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/files.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr const char* kMissing = "-9999";

// A value as the archive takes it: no blank, tab, control character or quote ("_" instead) and
// no comma, which would end the value (";" instead).
std::string NoBlanks(const std::string& text) {
  std::string t = Trim(text);
  for (char& c : t) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == 0x7f) c = '_';
    else if (c == ',') c = ';';
  }
  return t.empty() ? kMissing : t;
}

std::string Degrees(double value) { return FixedPoint(value, 4); }

std::string Date8(const DateTime& t) {
  return ZeroPadded(t.year, 4) + ZeroPadded(t.month, 2) + ZeroPadded(t.day, 2);
}

std::string Time8(const DateTime& t) {
  return ZeroPadded(t.hour, 2) + ":" + ZeroPadded(t.minute, 2) + ":" + ZeroPadded(t.second, 2);
}

long long Stamp(const DateTime& t) {
  return ((((t.year * 100LL + t.month) * 100 + t.day) * 100 + t.hour) * 100 + t.minute) * 100 +
         t.second;
}

int Stars(const std::string& qc) { return static_cast<int>(std::count(qc.begin(), qc.end(), '*')); }

}  // namespace

std::map<std::string, std::string> ReadArchiveHeader(Files& files) {
  std::map<std::string, std::string> values;
  if (!files.exists(kArchiveHeaderPath)) return values;
  for (const std::string& line : files.readLines(kArchiveHeaderPath).value_or(
           std::vector<std::string>{})) {
    const auto eq = line.find('=');
    if (eq != std::string::npos && eq > 0)
      values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return values;
}

bool WriteArchiveHeader(Files& files, const std::map<std::string, std::string>& values) {
  std::vector<std::string> lines;
  for (const auto& [keyword, value] : values) lines.push_back(keyword + "=" + value);
  return (files.dirExists("c:\\ravo\\review") || files.createDir("c:\\ravo\\review")) &&
         files.writeLines(kArchiveHeaderPath, lines);
}

std::vector<std::string> MissingArchiveKeywords(const std::map<std::string, std::string>& values) {
  std::vector<std::string> missing;
  for (const char* k : kArchiveAskedKeywords) {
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
    const auto lat = v.size() == 3 ? std::optional<double>(Val(v[1])) : std::nullopt;
    const auto lon = v.size() == 3 ? std::optional<double>(Val(v[2])) : std::nullopt;
    const bool numbers = lat && lon && !Trim(v[1]).empty() && !Trim(v[2]).empty() &&
                         std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180;
    if (!numbers || Trim(v[0]).empty()) {
      // A title line ("Line.Sta,latitude,longitude") is no problem.
      if (i > 0 || Upper(Trim(v[0])) != "LINE.STA")
        problems.push_back({path, static_cast<int>(i) + 1,
                            "is not Line.Sta,latitude,longitude in decimal degrees"});
      continue;
    }
    positions[Trim(v[0])] = {*lat, *lon};
  }
  return positions;
}

std::vector<std::string> ArchiveLines(const Cruise& cruise,
                                      const std::map<std::string, std::string>& header,
                                      const std::map<std::string, StationPosition>& positions,
                                      const std::string& fileName,
                                      const ExportCalibration* final) {
  struct Row {
    std::string station, date, time, lat, lon, depth, chl, phaeo, ratio, qc;
  };
  std::vector<Row> rows;
  std::vector<std::string> comments;
  std::optional<DateTime> first, last;
  double north = -91, south = 91, east = -181, west = 181;
  for (const CruiseStation& st : cruise.stations) {
    if (!st.read || IsCalStation(st)) continue;
    std::optional<StationPosition> at;
    if (st.latitude && st.longitude) at = StationPosition{*st.latitude, *st.longitude};
    else if (const auto p = positions.find(st.lineSta); p != positions.end()) at = p->second;
    if (at) {
      north = std::max(north, at->latitude), south = std::min(south, at->latitude);
      east = std::max(east, at->longitude), west = std::min(west, at->longitude);
    } else {
      comments.push_back("! station " + st.lineSta + " (Proc # " + st.procNum +
                         "): no position in its CTD header or the station-positions file; its "
                         "lat and lon are -9999");
    }
    if (st.castTime) {
      if (!first || Stamp(*st.castTime) < Stamp(*first)) first = st.castTime;
      if (!last || Stamp(*last) < Stamp(*st.castTime)) last = st.castTime;
    } else {
      comments.push_back("! station " + st.lineSta + " (Proc # " + st.procNum +
                         "): no cast time in its CTD header; its date and time are -9999");
    }
    const ExportCalibration::Station* cal = final ? final->of(st) : nullptr;
    for (const StationSampleResult& r : StationResults(cruise, st, cal ? cal->f : Val(st.f),
                                                       cal ? cal->tau : Val(st.tau))) {
      const bool result = r.result.ratioValue != -99;
      rows.push_back({NoBlanks(st.lineSta), st.castTime ? Date8(*st.castTime) : kMissing,
                      st.castTime ? Time8(*st.castTime) : kMissing,
                      at ? Degrees(at->latitude) : kMissing, at ? Degrees(at->longitude) : kMissing,
                      NoBlanks(r.sample->depth), result ? r.result.chla : kMissing,
                      result ? r.result.phaeo : kMissing, result ? r.result.acidR : kMissing,
                      std::to_string(Stars(r.result.qc))});
    }
  }
  auto value = [&](const char* keyword) {
    const auto it = header.find(keyword);
    return it == header.end() ? std::string(kMissing) : NoBlanks(it->second);
  };
  const bool anyPosition = north >= -90;
  std::vector<std::string> lines = {
      "/begin_header",
      "/investigators=" + value("investigators"),
      "/affiliations=" + value("affiliations"),
      "/contact=" + value("contact"),
      "/experiment=" + value("experiment"),
      "/cruise=" + NoBlanks(cruise.paths.cruise),
      "/data_file_name=" + NoBlanks(fileName),
      "/data_type=pigment",
      "/start_date=" + (first ? Date8(*first) : kMissing),
      "/end_date=" + (last ? Date8(*last) : kMissing),
      "/start_time=" + (first ? Time8(*first) + "[GMT]" : kMissing),
      "/end_time=" + (last ? Time8(*last) + "[GMT]" : kMissing),
      "/north_latitude=" + (anyPosition ? Degrees(north) + "[DEG]" : kMissing),
      "/south_latitude=" + (anyPosition ? Degrees(south) + "[DEG]" : kMissing),
      "/east_longitude=" + (anyPosition ? Degrees(east) + "[DEG]" : kMissing),
      "/west_longitude=" + (anyPosition ? Degrees(west) + "[DEG]" : kMissing),
      "/missing=-9999",
      "/delimiter=comma",
      "/fields=" + std::string(kArchiveFields),
      "/units=" + std::string(kArchiveUnits),
  };
  lines.push_back("! ship " + cruise.paths.ship + "; extracted chlorophyll-a and phaeopigment "
                  "by the acidification method, each station with its own " +
                  (final ? "blank and the F and tau of the " + final->description
                         : std::string("F, tau and blank")));
  lines.push_back("! qc_flag is the number of stars of the depth-graded acid-ratio flag, 0 for none");
  if (!anyPosition) lines.push_back("! no station has a position: the bounding box is -9999");
  lines.insert(lines.end(), comments.begin(), comments.end());
  lines.push_back("/end_header");
  for (const Row& r : rows)
    lines.push_back(r.station + "," + r.date + "," + r.time + "," + r.lat + "," + r.lon + "," +
                    r.depth + "," + r.chl + "," + r.phaeo + "," + r.ratio + "," + r.qc);
  return lines;
}

}  // namespace ravo
