#include "acquisition/reading_log.h"

#include "model/session.h"
#include "output/csv_field.h"
#include "platform/write_retry.h"
#include "text/datetime.h"

namespace ravo {

std::string TickLine(const Session& s) {
  const RunStep step = s.run.step;
  const std::string& caption = s.acq.command1.caption;
  int pair = 0;  // which of the four raw/average pairs this step fills
  if (step == RunStep::ReadingStationSample || step == RunStep::SaveRb) pair = 1;
  else if (step == RunStep::Acidify || step == RunStep::Acidified) pair = 2;
  else if (step == RunStep::ReadingRa || step == RunStep::SaveRa) pair = 3;

  std::string line = s.id.procNum + "," +
                     s.station.staRecords.at(static_cast<size_t>(s.station.currentRow + 4))[1] +
                     "," + caption + "," + s.run.runStart;  // RunStart holds "date,time"
  for (int p = 0; p < 4; ++p) {
    if (p == pair) line += "," + s.stats.lastRaw + "," + s.acq.txtReading;
    else line += ",,";
  }
  return line + "," + s.acq.txtStats[1];
}

void StampRunStart(Session& s) {
  const DateTime now = s.ports.clock.now();
  s.run.runStart = ShortDate(now) + "," + LongTime(now);
}

void LogTick(Session& s) {
  if (s.run.tickAsking) return;
  s.run.tickAsking = true;

  StampRunStart(s);
  for (;;) {
    const std::string line = TickLine(s);  // rebuilt on every retry, from the state of then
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

void LogStoredRb(Session& s) {
  StampRunStart(s);
  const std::string line = TickLine(s);
  AppendWithRetry(s.ports.files, s.ports.prompter, s.id.readingLogPath, {line});
  AppendWithRetry(s.ports.files, s.ports.prompter, s.id.tmpFilePath, {line});
}

std::string SampleRecordLine(const RecordRow& record, size_t lastColumn) {
  std::string line = CsvField(record[0]);
  for (size_t c = 1; c <= lastColumn && c < record.size(); ++c) line += "," + CsvField(record[c]);
  return line;
}

void WriteSampleRecord(Session& s, const std::string& line, const std::string& copyMarker) {
  // These lines hold accepted readings: synced to disk, and a failed write is offered again
  // rather than lost. Only the write that failed is retried, so the log holds the record once.
  AppendWithRetry(s.ports.files, s.ports.prompter, s.id.readingLogPath, {line});
  AppendWithRetry(s.ports.files, s.ports.prompter, s.id.tmpFilePath, {line + copyMarker});
}

std::string StandardHistoryFile(const Session& s, const std::string& kind) {
  const RunMode mode = s.run.runMode;
  const bool copros = mode == RunMode::Copros || mode == RunMode::Sample;
  std::string suffix;
  if (mode == RunMode::Blank || mode == RunMode::Reload) suffix = "blk";
  else if (mode == RunMode::Standard) suffix = "std";
  else if (copros && kind == "1") suffix = s.run.coproLowId;
  else if (copros && kind == "2") suffix = s.run.coproHighId;
  else return {};
  return s.id.dataPath + s.id.cruise + Left(s.settings.value(kFluorometer), 4) + suffix;
}

void AppendStandardValue(Session& s, const std::string& value, const std::string& kind) {
  for (;;) {
    const std::string path = StandardHistoryFile(s, kind);
    if (!path.empty() && s.ports.files.appendLine(path, value, true)) return;
    s.acq.text4 = "Unable to save read to file!";
    if (!AskRetryWrite(s.ports.files, s.ports.prompter, path)) return;
  }
}

}  // namespace ravo
