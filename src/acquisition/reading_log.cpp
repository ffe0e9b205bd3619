/*
 * Builds comma-separated lines from the session's state and appends them to the reading log, its
 * temporary copy and the history files. The small structs hold references into a Session, so a
 * line shows the state at the moment it is built and no struct may outlive its session. LogTick
 * goes through TickOf and TickLine on each try, while stored values and sample records arrive as
 * ready text.
 */
#include "acquisition/reading_log.h"

#include "model/session.h"
#include "output/csv_field.h"
#include "platform/write_retry.h"
#include "text/datetime.h"

namespace ravo {

ReadingLogs LogsOf(Session& s) { return {s.ports.files, s.ports.prompter, s.id}; }

TickState TickOf(const Session& s) { return {s.id, s.station, s.run, s.stats, s.acq}; }

HistoryWrite HistoryWriteOf(Session& s) {
  return {s.ports.files, s.ports.prompter, s.id, s.settings, s.run,
          [&acq = s.acq] { acq.text4 = "Unable to save read to file!"; }};
}

std::string TickLine(const TickState& t) {
  const RunStep step = t.run.step;
  const std::string& caption = t.acq.command1.caption;
  int pair = 0;  // which of the four raw/average pairs this step fills
  if (step == RunStep::ReadingStationSample || step == RunStep::SaveRb) pair = 1;
  else if (step == RunStep::Acidify || step == RunStep::Acidified) pair = 2;
  else if (step == RunStep::ReadingRa || step == RunStep::SaveRa) pair = 3;

  // Row 1 reads record 5; at() throws when the shifted row lies outside the records.
  std::string line = t.id.procNum + "," +
                     t.station.staRecords.at(static_cast<size_t>(t.station.currentRow + 4))[1] +
                     "," + caption + "," + t.run.runStart;  // RunStart holds "date,time"
  // An unused pair still takes its two columns, so later columns never shift: Acidify (pair 2)
  // gives four empty fields, raw, average, then two empty fields.
  for (int p = 0; p < 4; ++p) {
    if (p == pair) line += "," + t.stats.lastRaw + "," + t.acq.txtReading;
    else line += ",,";
  }
  return line + "," + t.acq.txtStats[1];
}

void StampRunStart(Clock& clock, RunState& run) {
  const DateTime now = clock.now();
  // The comma makes two columns. StartCommand stores a space here instead, so a tick line needs
  // this stamp first to keep its column count.
  run.runStart = ShortDate(now) + "," + LongTime(now);
}

void LogTick(Session& s) {
  // A tick that arrives while the retry question is open ends here, so questions do not stack.
  if (s.run.tickAsking) return;
  s.run.tickAsking = true;

  StampRunStart(s.ports.clock, s.run);
  for (;;) {
    // Rebuilt on every retry, from the state of then.
    const std::string line = TickLine(TickOf(s));
    if (!s.ports.files.appendLine(s.id.readingLogPath, line)) {
      if (!AskRetryWrite(s.ports.files, s.ports.prompter, s.id.readingLogPath)) break;
    } else if (!s.ports.files.appendLine(s.id.tmpFilePath, line)) {
      if (!AskRetryWrite(s.ports.files, s.ports.prompter, s.id.tmpFilePath)) break;
    } else {
      break;
    }
  }
  s.run.tickAsking = false;
}

void LogStoredRb(const ReadingLogs& logs, const std::string& tickLine) {
  AppendWithRetry(logs.files, logs.prompter, logs.id.readingLogPath, {tickLine});
  AppendWithRetry(logs.files, logs.prompter, logs.id.tmpFilePath, {tickLine});
}

std::string SampleRecordLine(const RecordRow& record, size_t lastColumn) {
  std::string line = CsvField(record[0]);
  // A record with fewer columns ends the line early, but column 0 must exist.
  for (size_t c = 1; c <= lastColumn && c < record.size(); ++c) line += "," + CsvField(record[c]);
  return line;
}

void WriteSampleRecord(const ReadingLogs& logs, const std::string& line,
                       const std::string& copyMarker) {
  // These lines hold accepted readings: synced to disk, and a failed write is offered again
  // rather than lost. Only the write that failed is retried, so the log holds the record once.
  AppendWithRetry(logs.files, logs.prompter, logs.id.readingLogPath, {line});
  AppendWithRetry(logs.files, logs.prompter, logs.id.tmpFilePath, {line + copyMarker});
}

std::string StandardHistoryFile(const StationIdentity& id, const SettingsLines& settings,
                                const RunState& run, const std::string& kind) {
  const RunMode mode = run.runMode;
  // CoproStep switches the run to Sample before it appends the second copro; without Sample here
  // that value would have no file name.
  const bool copros = mode == RunMode::Copros || mode == RunMode::Sample;
  std::string suffix;
  if (mode == RunMode::Blank || mode == RunMode::Reload) suffix = "blk";
  else if (mode == RunMode::Standard) suffix = "std";
  else if (copros && kind == "1") suffix = run.coproLowId;
  else if (copros && kind == "2") suffix = run.coproHighId;
  else return {};
  return id.dataPath + id.cruise + Left(settings.value(kFluorometer), 4) + suffix;
}

bool AppendStandardValue(const HistoryWrite& to, const std::string& value,
                         const std::string& kind) {
  for (;;) {
    const std::string path = StandardHistoryFile(to.id, to.settings, to.run, kind);
    // An empty name counts as a failed write. The name is worked out on each try because the run
    // state is held by reference.
    if (!path.empty() && to.files.appendLine(path, value, true)) return true;
    if (to.showFailure) to.showFailure();
    if (!AskRetryWrite(to.files, to.prompter, path)) return false;
  }
}

}  // namespace ravo
