/*
 * Runs analyst actions against a simulated world and checks the outcome for broken rules. Apply
 * captures the readings and the caption, mode and row an action starts from, runs it, then calls
 * Account to update the model: the field recorded last and the begin or end part of the run. The
 * checks taking a Transition compare the states around one action, with the model as it stood
 * before. The two that look ahead play further ordinary actions from a snapshot and put the world
 * back. A check returns the first finding it meets, or nothing.
 */
#include "explorer/run_invariants.h"

#include <algorithm>
#include <cmath>

#include "output/sample_results.h"
#include "output/station_save.h"
#include "station/station_file_reader.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo::explorer {
namespace {

// A prefix test after trimming, so "-99", " -99.0" and "-999" all count as marks. A mark is not a
// reading, yet it is not empty either, which is why some checks below ask for both.
bool IsSkipMark(const std::string& v) { return StartsWith(Trim(v), "-99"); }
bool HoldsReading(const std::string& v) { return !Trim(v).empty() && !IsSkipMark(v); }
bool IsRemark(const FieldId& f) { return f.column == 12 || f.column == 13; }

// Compares text, so "0.1" and "0.10" differ. Entries beyond the shorter list are not reported.
std::vector<size_t> Changed(const std::vector<std::string>& before,
                            const std::vector<std::string>& after) {
  std::vector<size_t> out;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i] != after[i]) out.push_back(i);
  return out;
}

Finding Found(std::string what, std::string detail = {}) {
  return Finding{std::move(what), std::move(detail)};
}

}  // namespace

// The steps below run in order and later ones overwrite earlier ones, so their order is part of
// the result. It relies on Apply having set captionsSeen, modeBefore and rowBefore before the
// action ran.
void Account(World& w, const Action& a, const std::vector<std::string>& recordedBefore,
             const std::vector<std::string>& now, bool recording) {
  Model& m = w.model;
  if (recording) {
    FieldId last;
    for (size_t i : Changed(recordedBefore, now)) {
      const FieldId f = FieldAt(i);
      if (IsRemark(f)) continue;
      // Of a skipped pair, the field of the part the run is in.
      if (!last.none() && f.blank >= 0 && IsEndField(f) != (m.part(GroupOf(f.blank)) == Part::End))
        continue;
      // With several changed fields the one with the highest index is kept.
      last = f;
    }
    // A Skip that marks a field already marked changes nothing: it still recorded its mark.
    if (!last.none()) m.lastRecorded = last;
    else if (a.name == "Skip") m.lastRecorded = FieldId{kAnyField};
  }
  // Comes after the recording part, so a new station forgets even a value recorded by the same
  // action.
  if (a.newStation) m.lastRecorded = FieldId{};
  const Session& s = w.s;
  const bool started = StartsWith(a.name, "Start") || a.name == "Click Start";
  if (a.partAfter && a.partGroup) m.part(*a.partGroup) = *a.partAfter;
  else if (a.partAfter) m.setAll(*a.partAfter);
  // Next Station: the end readings carried over begin the next station; by the double-click its
  // carried blank and copros are read again as begin readings.
  if (a.name == "Next Station") m.part(Group::Blank) = m.part(Group::Copro) = Part::End;
  // The names are compared whole, so this case and the one above exclude each other. A group whose
  // carried values are not above 0 keeps the part it had.
  if (a.name == "Next Station (double-click)") {
    // An end value is carried over when it is a reading above 0.
    if (Val(recordedBefore[1]) > 0) m.part(Group::Blank) = Part::Begin;
    // One copro is enough: with "0" at index 7 and "1.2" at index 9 the whole group goes back to
    // the begin part.
    if (Val(recordedBefore[7]) > 0 || Val(recordedBefore[9]) > 0) m.part(Group::Copro) = Part::Begin;
  }
  // "Load Begin Blank" (a Start after a standby) begins the next readings.
  if (s.acq.command1.caption == "Load Begin Blank" ||
      (started && w.captionsSeen.front() == "Load Begin Blank"))
    m.setAll(Part::Begin);
  // The first sample's steps (a Start there, or Autoread watching it) end the begin part of the
  // blanks and copros.
  const bool firstSample = Sampling(w.modeBefore) && w.rowBefore == 1 &&
                           !StartsWith(w.captionsSeen.front(), "What's Next");
  // A Start from a standby that goes straight on to reading the first sample does so too.
  const bool nowFirstSample = Sampling(s.run.runMode) && s.station.currentRow == 1 &&
                              StartsWith(s.acq.command1.caption, "Reading");
  // Must stay last. A Start from "Load Begin Blank" that ends up reading row 1 first gets the
  // begin part from setAll and then the end part for blanks and copros here.
  if ((started && (firstSample || nowFirstSample)) || w.watchedFirstSample)
    m.part(Group::Blank) = m.part(Group::Copro) = Part::End;
}

bool Apply(World& w, const Action& a) {
  std::vector<std::string> before, after;
  return Apply(w, a, before, after);
}

// What describes the starting state has to be taken before a.run, and Account has to come after
// it, since it needs both sets of readings and the session the action left.
bool Apply(World& w, const Action& a, std::vector<std::string>& before,
           std::vector<std::string>& after) {
  before = w.s.station.readings();
  // Decided before the run, so an action that changes check1 is judged by the setting it started
  // with.
  const bool recording =
      a.records && (!StartsWith(a.name, "cuvette") || w.s.acq.check1.checked);
  w.prompter.startAction();
  w.clock.advanceSeconds(2);  // no two of the analyst's actions fall in the same second
  // Makes the starting caption the front entry, which Account reads as the step the action was
  // begun from.
  w.captionsSeen.assign(1, w.s.acq.command1.caption);
  w.modeBefore = w.s.run.runMode;
  w.rowBefore = w.s.station.currentRow;
  w.watchedFirstSample = false;
  a.run(w);
  after = w.s.station.readings();
  Account(w, a, before, after, recording);
  // The fakes keep no record of what they were asked beyond the action.
  w.printer.calls.clear(), w.printer.documents.clear(), w.serial.opens.clear();
  return recording;
}

// Actions that open a new station or replace a value are exempt. For the rest, each changed field
// passes through the tests in order, and a field explained by one of them skips those after it.
std::optional<Finding> RecordedValuesChangeOnlyByTheirStep(const Transition& t) {
  if (t.action.newStation || t.action.replaces) return std::nullopt;
  const std::vector<std::string>& before = t.recordedBefore;
  const std::vector<std::string>& after = t.recordedAfter;
  for (size_t i : Changed(before, after)) {
    const FieldId f = FieldAt(i);
    const std::string& v = after[i];
    const std::string change = f.name() + " \"" + before[i] + "\" -> \"" + v + "\"";
    if (IsRemark(f)) {
      if (!t.action.remarks) return Found(f.name() + " changed by " + t.action.name, change);
      continue;
    }
    // A save writes the running average into an empty begin blank or copro field.
    static constexpr std::pair<int, int> kAverageOf[] = {{0, 11}, {6, 12}, {8, 13}};
    // Pairs a blank field with its entry in txtStaInfo: field 0 going from "" or "0" to the text
    // held in entry 11 before the save is accepted. The old text must be empty or exactly "0", so
    // "0.0000" does not qualify.
    bool average = false;
    for (const auto& [field, info] : kAverageOf)
      average = average || (t.action.saves && f.blank == field &&
                            (Trim(before[i]).empty() || Trim(before[i]) == "0") &&
                            v == t.before.station.txtStaInfo[static_cast<size_t>(info)]);
    if (average) continue;
    if (!t.recording)
      return Found(KindOfField(f) + " field " + f.name() + " changed by " + t.action.name,
                   change);
    // A skip mark belongs to no kind or part, so a Skip is tested just for having written a mark.
    if (t.action.name == "Skip") {
      if (!IsSkipMark(v)) return Found("Skip wrote a reading into " + f.name(), change);
      continue;
    }
    if (Trim(v).empty()) return Found(t.action.name + " emptied " + f.name(), change);
    // One action can pass through several steps, so it is enough that one of the captions seen
    // names the field's kind.
    bool named = false;
    for (const std::string& caption : t.after.captionsSeen)
      named = named || KindNamedBy(t.after.s, caption) == KindOfField(f);
    if (!named)
      return Found(KindOfField(f) + " field took a reading at a step naming none", change);
    // Uses the model from before the action, because Account may already have moved the part on.
    // An end field changed while its group was in the begin part is reported.
    const bool endPart = f.blank >= 0 && t.modelBefore.part(GroupOf(f.blank)) == Part::End;
    if (f.blank >= 0 && IsEndField(f) != endPart)
      return Found(std::string(IsEndField(f) ? "end" : "begin") + " field took a reading of the " +
                       (endPart ? "end" : "begin") + " part",
                   change);
  }
  return std::nullopt;
}

std::optional<Finding> ReplacingChangesOnlyTheLastValue(const Transition& t) {
  if (!t.action.replaces) return std::nullopt;
  const std::vector<std::string>& before = t.recordedBefore;
  const std::vector<std::string>& after = t.recordedAfter;
  for (size_t i : Changed(before, after)) {
    const FieldId f = FieldAt(i);
    // kAnyField is what Account stores when a Skip changed nothing. The field is then unknown, so
    // whatever was replaced is accepted.
    if (f == t.modelBefore.lastRecorded || t.modelBefore.lastRecorded.blank == kAnyField) continue;
    return Found(t.action.name + " replaced a value that was not recorded last",
                 f.name() + " \"" + before[i] + "\" -> \"" + after[i] + "\", recorded last: " +
                     t.modelBefore.lastRecorded.name() + ", step \"" +
                     t.before.acq.command1.caption + "\"");
  }
  return std::nullopt;
}

namespace {

// Runs the ordinary analyst from the world's state for at most `steps` steps, calling `each`
// after every action; stops when `done` holds. False when it got stuck or ran out of steps.
bool Ordinary(World& w, int steps, const std::function<bool()>& done,
              const std::function<bool(const std::vector<std::string>&,
                                       const std::vector<std::string>&)>& each) {
  // The limit counts steps, and one step may hold several actions. `done` can be called twice on
  // the same state, after an action and again at the top of the loop, so it must tolerate that.
  for (int i = 0; i < steps; ++i) {
    if (done()) return true;
    const std::vector<const Action*> step = OrdinaryStep(w);
    if (step.empty()) return false;
    for (const Action* a : step) {
      std::vector<std::string> before, after;
      Apply(w, *a, before, after);
      // A false from `each` looks the same to the caller as being stuck, so a caller that needs
      // the difference keeps its own finding.
      if (!each(before, after)) return false;
      if (done()) return true;
    }
  }
  return done();
}

bool AtSampleStep(const Session& s) {
  const std::string& c = s.acq.command1.caption;
  return StartsWith(c, "Load") && Contains(c, "Sample") && Sampling(s.run.runMode);
}

}  // namespace

// `next` counts how many expected fields have been recorded. With next at 1, a change of field 6
// moves it to 2, while a change of field 8 is reported as coming too early.
std::optional<Finding> RestartLeadsToTheBeginReadings(World& w) {
  const World::Snapshot snap = w.snapshot();
  const std::vector<FieldId> expected = {FieldId{0}, FieldId{6}, FieldId{8}};
  size_t next = 0;
  std::optional<Finding> finding;
  const bool reached = Ordinary(
      w, 12, [&] { return next == expected.size() && AtSampleStep(w.s); },
      [&](const std::vector<std::string>& before, const std::vector<std::string>& after) {
        for (size_t i : Changed(before, after)) {
          const FieldId f = FieldAt(i);
          if (next < expected.size() && f == expected[next]) {
            ++next;
            continue;
          }
          finding = Found("after a restart the ordinary run recorded " + f.name() +
                              (next < expected.size() ? " before " + expected[next].name() : ""),
                          "at \"" + w.s.acq.command1.caption + "\"");
          return false;
        }
        if (StartsWith(w.s.acq.command1.caption, "What's Next")) {
          finding = Found("after a restart the ordinary run reached \"What's Next\" before a sample");
          return false;
        }
        return true;
      });
  // Covers a run that got stuck or used up its 12 steps. A finding set inside the callback is more
  // precise and is kept. The text needs the caption where the run stopped, so it is built before
  // the restore.
  if (!finding && !reached)
    finding = Found("after a restart the ordinary run did not reach the begin readings and a sample",
                    "stopped at \"" + w.s.acq.command1.caption + "\"");
  w.restore(snap);
  return finding;
}

std::optional<Finding> OrdinaryKeysReachWhatsNext(World& w,
                                                  std::unordered_set<std::string>& reaching) {
  if (w.s.programEnded || w.s.recalc.visible) return std::nullopt;
  const World::Snapshot snap = w.snapshot();
  // Rows still to read, the current one included: 12 samples at row 3 give 10 rows and a limit of
  // 76 steps. The max keeps a row past the last sample from shrinking the limit.
  const int rows = std::max(0, w.s.station.sampleCount - w.s.station.currentRow + 1);
  std::vector<std::string> passed;
  const bool reached = Ordinary(
      w, 16 + 6 * rows,
      [&] {
        // The chooser up is "What's Next" too (after Recalculate Data, or hidden by a key).
        if (StartsWith(w.s.acq.command1.caption, "What's Next") || w.s.whatsNext.visible)
          return true;
        // Signatures are collected here and join `reaching` after success. Adding them at once
        // would let a run going in circles meet its own earlier state and pass as reaching the
        // end.
        passed.push_back(w.signature());
        return reaching.count(passed.back()) > 0;
      },
      [](const std::vector<std::string>&, const std::vector<std::string>&) { return true; });
  if (reached) reaching.insert(passed.begin(), passed.end());
  std::optional<Finding> finding;
  if (!reached)
    finding = Found(
        "ordinary keys do not reach \"What's Next\"",
        "stuck at \"" + w.s.acq.command1.caption + "\" (" + RunModeName(w.s.run.runMode) + ")");
  w.restore(snap);
  return finding;
}

std::optional<Finding> NoQuestionAskedTwice(const World& w) {
  const std::vector<std::string>& q = w.prompter.questions;
  // Looks for question i among those before it, so the second asking is the one reported.
  for (size_t i = 1; i < q.size(); ++i)
    if (std::find(q.begin(), q.begin() + static_cast<long>(i), q[i]) != q.begin() + static_cast<long>(i))
      return Found("a question was asked twice in one action", q[i]);
  return std::nullopt;
}

std::optional<Finding> SamplesSubtractTheBeginBlank(const Transition& t) {
  const StationData& st = t.after.s.station;
  std::vector<double> blanks;
  // A begin blank with a reading rules out the two fallbacks. When it is empty or a skip mark, the
  // blank in the station's records and the one held by the run are both candidates.
  if (HoldsReading(st.txtBlank[kBeginBlank])) {
    blanks.push_back(Val(st.txtBlank[kBeginBlank]));
  } else {
    blanks.push_back(Val(st.staRecords[kRecBeginBlanks][0]));
    blanks.push_back(Val(t.after.s.run.beginBlank));
  }
  blanks.push_back(
      Val(st.txtStaInfo[kInfoAveBlank]));  // the average blank, where the settings name it
  for (int r = 1; r <= st.sampleCount; ++r) {
    const std::string& chla = st.datalog.at(r, kColChla);
    // A row whose two results are unchanged was not computed by this action and is passed over.
    if (chla == t.before.station.datalog.at(r, kColChla) && st.datalog.at(r, kColAcidR) == t.before.station.datalog.at(r, kColAcidR)) continue;
    const auto& d = st.datalog;
    const SampleCells cells{d.at(r, kColV), d.at(r, kColS), d.at(r, kColDpt), d.at(r, kColFilV), d.at(r, kColExV),
                            d.at(r, kColRb), d.at(r, kColRa)};
    if (!HoldsReading(cells.rb) || !HoldsReading(cells.ra) || chla.empty()) continue;
    bool matches = false;
    // Tries each candidate blank under both rules, four combinations when the begin blank holds a
    // reading and six otherwise. Chla and the acid ratio must both match, as text, for the same
    // combination.
    for (double blank : blanks)
      for (ResultRule rule : {ResultRule::Sample, ResultRule::Recalc}) {
        const auto result = ComputeResult(Val(st.txtStaInfo[kInfoF]), Val(st.txtStaInfo[kInfoTau]),
                                          blank, cells, rule);
        matches = matches || (result && result->chla == chla && result->acidR == d.at(r, kColAcidR));
      }
    if (!matches)
      return Found("a sample's results do not subtract the begin blank",
                   "row " + std::to_string(r) + " Chla " + chla + ", begin blank \"" +
                       st.txtBlank[kBeginBlank] + "\"");
  }
  return std::nullopt;
}

std::optional<Finding> SaveGivesBackTheReadings(const Transition& t) {
  if (!t.action.saves) return std::nullopt;
  // Path and station come from before the action, because a save can move the session on to the
  // next station.
  const std::vector<std::string> lines =
      t.after.files.lines(StationFilePath(t.before.id.baseFilePath));
  if (lines.size() < 5) return std::nullopt;
  StationRecords records;
  FillRecords(lines, records);
  const StationData& st = t.before.station;
  // An empty value must read back blank; a reading or a skip mark must read back within 0.00005.
  // So 0.1234 against 0.12344 passes and against 0.1235 fails.
  auto same = [](const std::string& saved, const std::string& read) {
    if (!HoldsReading(saved) && !IsSkipMark(saved)) return Trim(read).empty();
    return !Trim(read).empty() && std::fabs(Val(saved) - Val(read)) < 0.00005;
  };
  if (HoldsReading(st.txtBlank[kBeginBlank]) && !same(st.txtBlank[kBeginBlank], records[2][0]))
    return Found("the begin blank does not read back",
                 st.txtBlank[kBeginBlank] + " -> " + records[2][0]);
  // Five lines precede the rows, so a file of 13 lines holds 8; with currentRow at 5, rows 1 to 5
  // are compared.
  const int written = std::min<int>(static_cast<int>(lines.size()) - 5, st.currentRow);
  for (int r = 1; r <= written; ++r) {
    if (r > 1 && Val(st.datalog.at(r, kColS)) == 1) break;  // a second cast goes to its own file
    // Row 1 is at index 5, after the five leading records.
    const RecordRow& rec = records[static_cast<size_t>(r) + 4];
    for (int column : {3, 4}) {
      const std::string& saved = st.datalog.at(r, column);
      // Columns 3 and 4 are found at positions 7 and 8 of the record. The decimals have to be put
      // back before comparing, as the file holds 0.2000 as 02000.
      const std::string read = WithImpliedDecimals(rec[column == 3 ? 7 : 8]);
      if (same(saved, read)) continue;
      return Found(HoldsReading(saved) || IsSkipMark(saved)
                       ? "a saved reading does not read back"
                       : "a row never read is written with a reading",
                   std::string(column == 3 ? "Rb" : "Ra") + " of row " + std::to_string(r) +
                       " \"" + saved + "\" -> \"" + read + "\"");
    }
  }
  return std::nullopt;
}

}  // namespace ravo::explorer
