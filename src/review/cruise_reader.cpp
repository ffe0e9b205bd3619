/*
 * Reads a cruise back from its folders into one Cruise. ReadCruise takes the paths from the
 * settings, loads the cruise database file, then reads the station files one by one and fills each
 * from the database, the backup folder's results file and the CTD header; the history files come
 * last. What cannot be used is mostly entered in the shared problem list and passed over, so one
 * bad file does not stop the rest. Bottles are matched across files by the key StationKey builds,
 * which makes the form of processing and bottle numbers matter throughout.
 */
#include "review/cruise_reader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/station_data.h"
#include "platform/files.h"
#include "review/recalibration.h"
#include "station/open_station.h"
#include "station/station_file_reader.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr int kHeaderLines = 5;

// An empty setting stays empty; adding a backslash would turn it into the root of the drive.
std::string WithBackslash(std::string dir) {
  if (!dir.empty() && !EndsWith(dir, "\\") && !EndsWith(dir, "/")) dir += "\\";
  return dir;
}

// Empty text is not a number, which IsStoredReading and IsStationFileName rely on.
bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// -99 and below mark a skipped reading; a history value beyond the limit is no reading.
constexpr double kSkipMarkerAtMost = -99;
constexpr double kHistoryValueLimit = 1e6;

// A stored reading: ten-thousandths written as a whole number, optionally negative.
bool IsStoredReading(const std::string& field) {
  // A lone "-" fails, since nothing is left after the sign, and so does "1.5", because a stored
  // reading has no decimal point.
  return AllDigits(!field.empty() && field[0] == '-' ? field.substr(1) : field);
}

// Both numbers are brought to one form, so that a bottle written "7" in one file and "7.0" in
// another gives the same key. Lookups and stored rows must both go through here.
std::string StationKey(const std::string& procNum, const std::string& niskin) {
  return ThreeDigits(Trim(procNum)) + "/" + GeneralNumber(Val(niskin));
}

// Cruise database lines by station and bottle; a later line (a later save) wins.
std::map<std::string, std::vector<std::string>> DatabaseRows(Files& files, const std::string& path,
                                                              std::vector<ReadProblem>& problems) {
  std::map<std::string, std::vector<std::string>> rows;
  // A cruise without a database file is no problem; one that is there but cannot be read is
  // listed.
  if (!files.exists(path)) return rows;
  const auto lines = files.readLines(path);
  if (!lines) {
    problems.push_back({path, 0, "cannot be read; left out"});
    return rows;
  }
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    if (Trim(line).empty() || StartsWith(line, "CruzID,")) continue;
    std::vector<std::string> v = SplitCsvLine(line);
    // ReadCruise takes fields up to v[26] from these rows without checking again, so a shorter
    // line must not get in. Extra columns do no harm.
    if (v.size() < 27) {
      problems.push_back({path, static_cast<int>(i) + 1,
                          "has " + std::to_string(v.size()) + " columns, not 27; left out"});
      continue;
    }
    // std::move is only a cast here; the row is emptied inside the assignment, after the key has
    // been built from it.
    rows[StationKey(v[3], v[4])] = std::move(v);
  }
  return rows;
}

// The last tube of each bottle in a station's running results file (the backup folder's
// chlNNN.prn), for stations the database file does not hold.
std::map<std::string, std::string> ResultFileTubes(Files& files, const std::string& path) {
  std::map<std::string, std::string> tubes;
  if (!files.exists(path)) return tubes;
  const auto lines = files.readLines(path);
  if (!lines) return tubes;
  for (const std::string& line : *lines) {
    RecordRow w;
    SplitWords(line, w);
    // Title and text lines drop out because their first word is not all digits. A bottle that
    // occurs again overwrites its earlier tube.
    if (AllDigits(w[0]) && !w[1].empty()) tubes[GeneralNumber(Val(w[1]))] = w[0];
  }
  return tubes;
}

// Needs st.procNum in its three-digit form, as ReadStationFile leaves it, because it is part of
// the header file's name. A header that is absent or unreadable leaves the fields as they were and
// is not listed.
void ReadCtdHeader(Files& files, const CruisePaths& paths, CruiseStation& st) {
  if (paths.ctdDir.empty()) return;
  const std::string path = paths.ctdDir + Trim(Left(paths.cruise, 4)) + st.procNum + ".hdr";
  if (!files.exists(path)) return;
  const auto lines = files.readLines(path);
  if (!lines) return;
  std::optional<DateTime> nmeaTime, uploadTime;
  for (const std::string& line : *lines) {
    const auto eq = line.find('=');
    const std::string value = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
    if (Contains(line, "NMEA Latitude")) st.latitude = NmeaDegrees(value);
    else if (Contains(line, "NMEA Longitude")) st.longitude = NmeaDegrees(value);
    else if (Contains(line, "NMEA UTC")) nmeaTime = ParseDateTime(value);
    else if (Contains(line, "UpLoad Time =")) uploadTime = ParseDateTime(value);
    // Six characters are skipped, the five of "TYPE:" and the one after it. The length test keeps
    // substr within the line; when nothing follows, the cast type becomes empty.
    if (const auto k = Upper(line).find("TYPE:"); k != std::string::npos && k + 6 <= line.size())
      st.castType = Trim(line.substr(k + 6));
  }
  // Chosen after the loop, so the NMEA time wins whichever of the two lines comes first in the
  // header.
  st.castTime = nmeaTime ? nmeaTime : uploadTime;
}

// The standards file holds the low and the high solid standard in saving order; a standard
// saved by hand is not written there, so the two are told apart by their level: the widest gap
// between sorted values separates them when it is more than a tenth of the higher level.
std::pair<std::vector<double>, std::vector<double>> SplitStandards(const std::vector<double>& v) {
  std::vector<double> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  double cut = 0, widest = 0;
  // Finds the widest step between neighbours and puts the cut in its middle. For 10, 10.2, 95 and
  // 96 the step is 84.8, more than a tenth of 96, so the cut at 52.6 parts the pairs. For 95 and
  // 96 alone the step of 1 is under 9.6, and both go to low.
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i] - sorted[i - 1] > widest) {
      widest = sorted[i] - sorted[i - 1];
      cut = (sorted[i] + sorted[i - 1]) / 2;
    }
  std::vector<double> low, high;
  const bool twoLevels = !sorted.empty() && widest > 0.1 * std::fabs(sorted.back());
  // Runs over v and not the sorted copy, so each list keeps the saving order that the control
  // charts depend on.
  for (double x : v) (twoLevels && x > cut ? high : low).push_back(x);
  return {low, high};
}

}  // namespace

// Compares the text as it stands, so the caller passes the three-digit form. The pointer leads
// into the stations vector and is no longer valid once that vector is changed or gone; null means
// no such station.
const CruiseStation* Cruise::station(const std::string& procNum) const {
  for (const CruiseStation& st : stations)
    if (st.procNum == procNum) return &st;
  return nullptr;
}

CruisePaths CruisePathsOf(const SettingsLines& settings) {
  CruisePaths p;
  p.dataPath = WithBackslash(settings.value(kDataPath));
  p.cruise = settings.value(kCruise, 10);
  p.ship = settings.value(kShip);
  p.fluor4 = Left(settings.value(kFluorometer), 4);
  p.coproLowId = settings.value(kCoproLowId);
  p.coproHighId = settings.value(kCoproHighId);
  p.backupRoot = WithBackslash(settings.value(kBackupRoot));
  // The data path ends in a three-letter folder ("chl\") that "CTD\" replaces.
  const std::string data = settings.value(kDataPath);
  // Four characters are the folder's three letters and its backslash: "c:\ravo\chl\" gives
  // "c:\ravo\CTD\". A shorter setting leaves ctdDir empty, and ReadCtdHeader then does nothing.
  if (data.size() >= 4) p.ctdDir = data.substr(0, data.size() - 4) + "CTD\\";
  return p;
}

// Wants a digit after an optional sign and an optional point: "-.5" and "+1.5" pass, while "-",
// "." and "-a" do not. What follows the first digit is not looked at.
bool BeginsWithNumber(const std::string& text) {
  size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && IsAsciiDigit(text[i]);
}

// ReadCruise keeps such a station in the list and merely spares it the check of F and tau; the
// archive export passes over it.
bool IsCalStation(const CruiseStation& station) { return Contains(station.lineSta, "CAL"); }

// Tells whether a path belongs to the cruise's own files: stations, histories, the database file
// or the settings. `native` must already be in the form nativePath gives, since only the cruise's
// paths are converted before comparing.
bool IsCruiseFile(Files& files, const Cruise& cruise, const std::string& native) {
  auto same = [&](const std::string& path) { return files.nativePath(path) == native; };
  for (const CruiseStation& st : cruise.stations)
    if (same(st.path)) return true;
  for (const HistorySeries& h : cruise.history)
    if (same(h.path)) return true;
  return same(cruise.paths.cruiseDatabaseFile()) || same(kSettingsPath);
}

bool IsStationFileName(const std::string& name) {
  // The length test shuts out a bare "chl", and the digits test names such as "chl012.prn".
  return name.size() > 3 && Upper(name.substr(0, 3)) == "CHL" && AllDigits(name.substr(3));
}

std::vector<std::string> SplitCsvLine(const std::string& line) {
  // Starting with one field means that an empty line yields one empty text, and that a comma at
  // the end yields an empty last field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one, and the extra step of i passes over its
      // second half. The line a,"b ""x"", c" gives the two fields a and b "x", c.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
      else if (c == '"') quoted = false;
      else fields.back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::optional<double> NmeaDegrees(const std::string& text) {
  RecordRow w;
  SplitWords(text, w);
  if (w[0].empty() || w[1].empty() || !IsAsciiDigit(w[0][0]))
    return std::nullopt;
  // Degrees and minutes as separate words: "33 29.50 N" is 33 + 29.5 / 60 = 33.4917, and "117 30
  // W" is -117.5.
  double degrees = Val(w[0]) + Val(w[1]) / 60;
  const std::string hemisphere = Upper(w[2]);
  if (hemisphere == "S" || hemisphere == "W") degrees = -degrees;
  else if (hemisphere != "N" && hemisphere != "E") return std::nullopt;
  return degrees;
}

std::vector<double> ReadHistoryValues(const std::string& path,
                                      const std::vector<std::string>& lines,
                                      std::vector<ReadProblem>& problems) {
  std::vector<double> values;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string t = Trim(lines[i]);
    if (t.empty()) continue;
    const int line = static_cast<int>(i) + 1;
    // The number the running averages take from the line's leading characters ("+1.5", "1.5e0"
    // read as 1.5); a line that does not begin with one is no value.
    if (!BeginsWithNumber(t)) {
      problems.push_back({path, line, "is not a value: \"" + t + "\"; left out of the chart"});
      continue;
    }
    const double value = Val(t);
    // Tested before the size limit, so a large negative number is reported as a skip marker.
    if (value <= kSkipMarkerAtMost) {
      problems.push_back({path, line, "holds the skip marker " + t + "; left out of the chart"});
      continue;
    }
    // Beyond any reading the fluorometer gives; kept, it would stretch the SD past use.
    if (!(std::fabs(value) < kHistoryValueLimit)) {
      problems.push_back({path, line, "holds " + t + ", beyond any reading; left out of the chart"});
      continue;
    }
    values.push_back(value);
  }
  return values;
}

// Expects the five header lines to be there, which ReadCruise checks beforehand. Lines that give
// no sample are listed and left out, so a sample's place in st.samples can differ from its place
// in the file; s.line holds the latter.
CruiseStation ReadStationFile(const std::string& path, const std::vector<std::string>& lines,
                              std::vector<ReadProblem>& problems) {
  CruiseStation st;
  st.path = path;
  StationRecords rec;
  const RecordsRead read = FillRecords(lines, rec);
  for (int n : read.wideLines)
    problems.push_back({path, n, "holds more than 14 fields; the first 14 are read"});
  if (read.firstDroppedLine > 0)
    problems.push_back({path, read.firstDroppedLine, "is past the 100th sample; not read"});
  st.lineSta = Trim(rec[kRecLineSta][0]);
  st.fluorometer = Trim(rec[kRecFluorometer][0]);
  st.beginBlank = rec[kRecBeginBlanks][0];
  st.endBlank = rec[kRecEndBlanks][0];
  const RecordRow& proc = rec[kRecProcLine];
  st.procNum = ThreeDigits(proc[kProcLineNum]);
  st.f = proc[kProcLineF];
  st.tau = proc[kProcLineTau];
  const int count = SampleCountOf(read.lineCount);
  // Settled once for the whole file. In a station with readings, a sample lacking them is left
  // out; in one without, the samples are kept with rb and ra empty.
  st.read = RecordsHoldReadings(rec, count);
  for (int r = 1; r <= count; ++r) {
    // Records count from 0 and r from 1, so sample 1 is rec[5], the file's sixth line.
    const RecordRow& f = rec[static_cast<size_t>(r + 4)];
    const int line = r + kHeaderLines;
    if (f[kRecBottle].empty()) {
      problems.push_back({path, line, "is empty; no sample read"});
      continue;
    }
    CruiseSample s;
    s.line = line;
    s.niskin = f[kRecBottle];
    s.depth = f[kRecDepth];
    s.filV = f[kRecFiltered];
    s.exV = f[kRecExtraction];
    if (st.read) {
      if (!IsStoredReading(f[kRecRb]) || !IsStoredReading(f[kRecRa])) {
        problems.push_back({path, line, "has no Rb and Ra in fields 8 and 9; sample left out"});
        continue;
      }
      // The station file leaves out the decimal point: 12345 stands for 1.2345.
      s.rb = WithImpliedDecimals(f[kRecRb]);
      s.ra = WithImpliedDecimals(f[kRecRa]);
    }
    st.samples.push_back(std::move(s));
  }
  return st;
}

Cruise ReadCruise(Files& files, const SettingsLines& settings) {
  Cruise c;
  c.paths = CruisePathsOf(settings);
  const CruisePaths& p = c.paths;
  // Loaded once before the station loop, as each sample of each station looks for its row in it.
  auto database = DatabaseRows(files, p.cruiseDatabaseFile(), c.problems);

  // A folder named as a station file is no station: said, so the analyst does not look for it.
  for (const std::string& name : files.folderNames(p.dataPath))
    if (IsStationFileName(name))
      c.problems.push_back({p.dataPath + name, 0, "is a folder, not a station file; left out"});
  for (const std::string& name : files.fileNames(p.dataPath)) {
    if (!IsStationFileName(name)) continue;
    const std::string path = p.dataPath + name;
    const auto lines = files.readLines(path);
    if (!lines) {
      c.problems.push_back({path, 0, "cannot be read; left out"});
      continue;
    }
    if (lines->size() < kHeaderLines) {
      c.problems.push_back({path, 0, "has fewer than 5 header lines; not a station file"});
      continue;
    }
    CruiseStation st = ReadStationFile(path, *lines, c.problems);
    // Has to come before the processing number is used for the results file's name, the database
    // key and the sort.
    if (!AllDigits(Trim(st.procNum))) {
      c.problems.push_back({path, 5, "does not start with a Proc #; not a station file"});
      continue;
    }
    const auto tubes = ResultFileTubes(files, p.backupRoot + "chl" + st.procNum + ".prn");
    for (CruiseSample& s : st.samples) {
      // The database row is preferred because it holds the whole record; the results file can
      // supply the tube alone. With neither, the tube stays empty.
      const auto row = database.find(StationKey(st.procNum, s.niskin));
      if (row != database.end()) {
        const std::vector<std::string>& v = row->second;
        s.tube = v[5];
        s.filtrationDate = v[13], s.filtrationTime = v[14];
        s.readDate = v[15], s.readTime = v[16], s.readBy = v[17];
        s.coproLow = v[19], s.coproHigh = v[20];
        // The first non-empty cast type among the station's rows is taken for now. ReadCtdHeader
        // runs after this loop and replaces it when the header has a type line, so the two must
        // keep this order.
        if (st.castType.empty()) st.castType = v[23];
        s.flV = v[24], s.commFilterer = v[25], s.commReader = v[26];
      } else if (const auto t = tubes.find(GeneralNumber(Val(s.niskin))); t != tubes.end()) {
        s.tube = t->second;
      }
    }
    ReadCtdHeader(files, p, st);
    // Such a station is listed as a problem but still kept, since its readings are good for export
    // without results.
    if (st.read && !IsCalStation(st))
      if (const std::string why = WhyNotComputed(st.f, st.tau); !why.empty())
        c.problems.push_back({path, 5, why + ": its results cannot be computed; the exports write "
                                             "its samples with the missing value"});
    c.stations.push_back(std::move(st));
  }
  std::stable_sort(c.stations.begin(), c.stations.end(),
                   [](const CruiseStation& a, const CruiseStation& b) {
                     // Compared as numbers, because as text "1000" would come before "999".
                     // Stations with equal numbers keep the order in which their files were
                     // listed.
                     return Val(a.procNum) < Val(b.procNum);
                   });

  // Returns a series even when the file is absent or unreadable, then without values, so that
  // c.history has the same five entries in the same order for each cruise.
  auto history = [&](const std::string& title, const std::string& suffix) {
    HistorySeries h{title, p.historyFile(suffix), {}};
    if (files.exists(h.path)) {
      if (const auto lines = files.readLines(h.path)) {
        h.values = ReadHistoryValues(h.path, *lines, c.problems);
        // The average is taken from the raw lines and not from the filtered values of the chart.
        // Without a readable blank history aveBlank keeps its "0.000".
        if (suffix == "blk") c.aveBlank = HistoryAverageOf(*lines);
      } else
        c.problems.push_back({h.path, 0, "cannot be read; left out"});
    }
    return h;
  };
  c.history.push_back(history("Blanks", "blk"));
  c.history.push_back(history("Low copro " + p.coproLowId, p.coproLowId));
  c.history.push_back(history("High copro " + p.coproHighId, p.coproHighId));
  // Read once, so a bad line is listed once, and then split in two. The title is left empty
  // because the two series get their own; both point to the same file.
  HistorySeries standards = history("", "std");
  auto [low, high] = SplitStandards(standards.values);
  c.history.push_back({"Low solid standard", standards.path, low});
  c.history.push_back({"High solid standard", standards.path, high});
  return c;
}

}  // namespace ravo
