/*
 * Holds the simulated surroundings of one session: a prompter with scripted answers, an instrument
 * line fed by hand and a clock that moves only when told. Readings and settling both go through
 * pass, which notes what is on show and then runs one pass of the program's reading loop. Snapshot
 * and restore let a run go back to an earlier state and branch from there. The signature boils a
 * state down to a short string in which exact values are left out.
 */
#include "explorer/explorer_world.h"

#include <algorithm>

#include "acquisition/reading_loop.h"
#include "settings/settings_file.h"
#include "text/format.h"
#include "text/strings.h"

namespace ravo::explorer {

Answer AnsweringPrompter::ask(const std::string& prompt, const std::string&, Buttons buttons,
                              Icon) {
  if (buttons == Buttons::Ok) {
    messages.push_back(prompt);
    return Answer::Ok;
  }
  questions.push_back(prompt);
  // Only the front entry is compared, and it is used up only on a match. A question that doesn't
  // match leaves the queue untouched and gets Yes.
  if (!expected.empty() && Contains(prompt, expected.front().promptPart)) {
    const Answer answer = expected.front().answer;
    expected.pop_front();
    return answer;
  }
  return Answer::Yes;
}

std::string FieldId::name() const {
  if (blank >= 0) return "txtBlank(" + std::to_string(blank) + ")";
  if (row == 0) return "none";
  const char* what = column == 3 ? "Rb" : column == 4 ? "Ra" : column == 12 ? "FiltCom" : "ReadCom";
  return std::string(what) + " of row " + std::to_string(row);
}

// Numbers the fields in one run: 0 to 9 are the blank fields, then four for each row. Index 17
// gives (17 - 10) / 4 + 1 = row 2 and remainder 3, so column 13.
FieldId FieldAt(size_t index) {
  if (index < 10) return FieldId{static_cast<int>(index)};
  static constexpr int kColumns[] = {3, 4, 12, 13};
  return FieldId{-1, static_cast<int>((index - 10) / 4 + 1), kColumns[(index - 10) % 4]};
}

Group GroupOf(int blankField) {
  return blankField < 2 ? Group::Blank : blankField < 6 ? Group::Standard : Group::Copro;
}

World::World() { MakeDefaultSettings(s.settings); }

void World::readings(double value, int count) {
  const std::string line = "F=" + Padded(FormatNumber(value, "#0.000"), 7, "L", "S") + " (RAW)\r\n";
  for (int i = 0; i < count; ++i) {
    // Jumps over a hold, so that no reading is spent waiting for it.
    if (clock.ms < s.run.holdUntilMs) clock.ms = s.run.holdUntilMs;
    // Tested for each reading, since a pass may stop or pause the loop. A line not fed is lost,
    // but its pass and its second still happen.
    const bool read = s.stats.loopRunning && serial.isOpen() && s.acq.command2.caption != "&Resume";
    if (read) serial.feed(line);
    pass();
    clock.advanceSeconds(1);
  }
}

bool World::pass() {
  captionsSeen.push_back(s.acq.command1.caption);
  const bool runs = s.stats.loopRunning && !s.programEnded && s.acq.command1.caption != "&Start" &&
                    s.acq.command2.caption != "&Resume" && s.run.holdUntilMs <= clock.ms;
  // Taken before ReadingPass, which may move the run to another mode.
  const RunMode mode = s.run.runMode;
  if (runs && s.acq.check1.checked && Sampling(mode) && s.station.currentRow == 1)
    watchedFirstSample = true;
  return ReadingPass(s).stepMoved;
}

void World::settle() {
  // Stops at the first pass that moves no step; the limit of five ends a run that keeps moving.
  for (int i = 0; i < 5; ++i)
    if (!pass()) break;
}

World::Snapshot World::snapshot() const {
  Snapshot snap;
  snap.session = s;
  snap.files = files;
  snap.clock = clock;
  snap.serial = serial;
  snap.printer = printer;
  snap.model = model;
  return snap;
}

void World::restore(const Snapshot& snap) {
  // Writes only the SessionState part of the session. The prompter's lists, captionsSeen and
  // watchedFirstSample are not put back.
  static_cast<SessionState&>(s) = snap.session;
  files = snap.files;
  clock = snap.clock;
  serial = snap.serial;
  printer = snap.printer;
  model = snap.model;
}

namespace {
char Holds(const std::string& value) {
  const std::string v = Trim(value);
  if (v.empty()) return '-';
  return StartsWith(v, "-99") ? 'x' : 'r';
}
}  // namespace

std::string World::signature() const {
  if (s.programEnded) return "ended";  // nothing follows
  const StationData& st = s.station;
  std::string sig = s.acq.command1.caption + '|' + RunModeName(s.run.runMode) + '|';
  for (const Option& o : s.acq.option1) sig += o.caption + (o.selected ? "*" : "") + ',';
  sig += '|' + std::to_string(st.currentRow) + '/' + std::to_string(st.sampleCount) + '|';
  sig += s.run.rbOffered ? 'o' : '.';
  sig += s.run.allowRaOverRb ? 'a' : '.';
  sig += s.acq.check1.checked ? 'A' : '.';
  sig += s.whatsNext.visible ? 'W' : '.';
  sig += s.stats.loopRunning ? 'L' : '.';
  sig += s.programEnded ? 'E' : '.';
  sig += s.recalc.visible ? 'R' : '.';
  sig += s.stats.readCount >= s.stats.minReads ? 'n' : '.';
  sig += '|';
  // Every blank, standard and copro field; of the sample rows the current one, the one before,
  // and how many of the others hold readings, skips or nothing (the rows' order adds no step).
  for (size_t i = 0; i < 10; ++i) sig += Holds(st.txtBlank[i]);
  const int row = st.currentRow;
  int counts[3] = {0, 0, 0};
  for (int r = 1; r < StationTable::kRows; ++r) {
    const char rb = Holds(st.datalog.at(r, kColRb)), ra = Holds(st.datalog.at(r, kColRa));
    if (r == row || r == row - 1) {
      sig += rb, sig += ra;
    } else if (rb != '-' || ra != '-' || r <= st.sampleCount) {
      // One reading is enough to count a row as read; failing that, one skip makes it skipped.
      ++counts[rb == 'r' || ra == 'r' ? 0 : rb == 'x' || ra == 'x' ? 1 : 2];
      if (r > st.sampleCount) sig += 'p';  // a row past the last sample holds something
    }
  }
  // Counts above 3 look alike, so longer stations add no new signatures: five read rows, one
  // skipped and none empty give "310".
  for (int c : counts) sig += std::to_string(std::min(c, 3));
  sig += '|';
  for (Part p : model.parts) sig += p == Part::Begin ? 'B' : 'E';
  sig += model.lastRecorded.name();
  return sig;
}

}  // namespace ravo::explorer
