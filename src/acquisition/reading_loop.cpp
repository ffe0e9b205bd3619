#include "acquisition/reading_loop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "acquisition/accept_reading.h"
#include "acquisition/line_noise.h"
#include "acquisition/run_steps.h"
#include "model/session.h"
#include "platform/line_settings.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr std::string_view kMarker = "RAW)";
// Text that never brings a reading marker is not kept without bound.
constexpr size_t kAccumulatorCap = 64 * 1024;

int PortNumber(const SettingsLines& settings) {
  return TextToInt16(settings.value(kComport)).value_or(0);
}

// The averaging window N as the statistics use it: the buffer always has N slots.
int WindowSize(ReadingStats& stats) {
  const int n = std::max<int>(1, stats.readsToAverage);
  if (stats.readBuffer.size() != static_cast<size_t>(n))
    stats.readBuffer.resize(static_cast<size_t>(n), 0.0f);
  if (stats.readIndex < 0 || stats.readIndex >= n) stats.readIndex = 0;
  return n;
}

// Slot i of the ring buffer shows in box i, slots 10 to 19 in box i - 10 (over slot i - 10);
// later slots have none.
int SlotShownInBox(int box, int n) { return box + 10 < std::min(n, 20) ? box + 10 : box; }

// The box's text for the slot's value, formatted only when the value or the text changed.
void ShowInBox(AcquireForm& acq, ReadingStats& stats, int box, float value) {
  std::string& text = acq.txtRead[static_cast<size_t>(box)];
  ReadingStats::BoxMemo& memo = stats.boxMemo[static_cast<size_t>(box)];
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if (text == memo.text && !text.empty() && memo.formattedBits == bits) return;
  text = FormatSingle(value, "#0.000");
  memo.text = text;
  memo.formattedBits = bits;
  memo.value = Val(text);
}

// The numeric value of a box's text, read again only when the text changed.
double BoxValue(const AcquireForm& acq, ReadingStats& stats, int box) {
  const std::string& text = acq.txtRead[static_cast<size_t>(box)];
  ReadingStats::BoxMemo& memo = stats.boxMemo[static_cast<size_t>(box)];
  if (text != memo.text) {
    memo.text = text;
    memo.formattedBits = ~std::bit_cast<uint32_t>(0.0f);  // not formatted here
    memo.value = Val(text);
  }
  return memo.value;
}

// The strip chart's 0 to 1 range covers the instrument's decades.
float ChartScaled(double r) {
  if (r <= 1) return static_cast<float>(r);
  if (r <= 10) return static_cast<float>(r / 10);
  if (r <= 20) return static_cast<float>(r / 20);
  if (r <= 30) return static_cast<float>(r / 30);
  return static_cast<float>(r / 40);
}

// Whether a value field holds a number as the instrument writes one: printable text (a line end
// aside) that, blanks aside, begins with a sign, digits and one point (as Val reads them), ended
// by a blank, a line end, the reading marker or the field's end. A number that runs into other
// bytes ("7\x93", "1.2.3", "0x") or shares its field with bytes no text holds is noise.
bool BeginsWithNumber(std::string_view field) {
  for (const char c : field)
    if ((c < ' ' || c > '~') && c != '\t' && c != '\r' && c != '\n') return false;
  size_t end = 0;
  bool sign = false, digit = false, point = false;
  for (size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ' ' || c == '\t') continue;
    if ((c == '-' || c == '+') && !sign && !digit && !point) sign = true;
    else if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else break;
    end = i + 1;
  }
  if (!digit) return false;
  const std::string_view rest = field.substr(end);
  if (rest.empty() || rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r' || rest[0] == '\n')
    return true;
  // The marker right after the number, which the field's seven characters may cut short.
  for (const std::string_view marker : {std::string_view("(RAW)"), kMarker})
    if (marker.substr(0, rest.size()) == rest.substr(0, marker.size())) return true;
  return false;
}

// The value after the first "=", seven characters wide; without "=" the text's first seven.
// None when that field does not begin with a number: the text is no reading.
std::optional<double> RawValue(const std::string& text) {
  const size_t eq = text.find('=');
  const size_t from = eq == std::string::npos ? 0 : eq + 1;
  const std::string_view field = std::string_view(text).substr(std::min(from, text.size()), 7);
  if (!BeginsWithNumber(field)) return std::nullopt;
  return Val(field);
}

void CountReading(RunStep step, ReadingStats& stats) {
  // The counter is 16 bits; it stops at its top rather than turning negative.
  if ((Reads(step) || KindOf(step) == StepKind::Save) && stats.readCount < INT16_MAX)
    ++stats.readCount;
}

void CheckOffscale(const ReadingStats& stats, bool labRun, Prompter& prompter, double r) {
  if (stats.upperLimit > 40 && r > stats.upperLimit && !labRun && stats.readCount > 10)
    prompter.ask("Reading is offscale!  Dilute the sample 50% then press OK",
                         "Dilute the sample! Offscale!", Buttons::Ok, Icon::Critical);
}

// The window statistics, with the program's single-precision sums. True when the window was full.
bool ComputeStatistics(ReadingStats& st, AcquireForm& acq) {
  const int n = WindowSize(st);
  st.windowMean = 0;
  if (st.readBuffer[static_cast<size_t>(n - 1)] == 0.0f) return false;

  float sum = 0;
  for (int i = 0; i < n; ++i) sum = sum + st.readBuffer[static_cast<size_t>(i)];
  st.windowMean = static_cast<float>(static_cast<double>(sum) / n);

  float squares = 0;
  for (int i = 0; i < n; ++i) {
    const double v = st.readBuffer[static_cast<size_t>(i)];
    squares = static_cast<float>(static_cast<double>(squares) + v * v);
  }
  for (int box = 0; box < std::min(n, 10); ++box)
    ShowInBox(acq, st, box, st.readBuffer[static_cast<size_t>(SlotShownInBox(box, n))]);
  // A window of one reading has no spread; the deviation keeps its value then.
  if (n >= 2) {
    const double S = sum, Q = squares;
    const double variance = std::fabs(n * Q - S * S) / (static_cast<double>(n) * (n - 1));
    if (variance > 0) st.stdDev = std::sqrt(variance);
  }
  acq.txtReading = FormatSingle(st.windowMean, "#0.0000");

  // Ten-second means: one box per group of N counted readings, the oldest scrolled out past 20.
  if (st.readCount > 0 && st.readCount % n == 0) {
    const int q = st.readCount / n;
    if (q <= 20) {
      acq.txtMean[static_cast<size_t>(q)] = acq.txtReading;
    } else {
      std::move(acq.txtMean.begin() + 2, acq.txtMean.begin() + 21, acq.txtMean.begin() + 1);
      acq.txtMean[20] = acq.txtReading;
    }
  }
  acq.txtStats[2] = FormatNumber(st.stdDev, "0.0000");
  return true;
}

// Where the text after the marker at `marker` begins, less the line end that closed it.
size_t AfterMarker(const std::string& acc, size_t marker) {
  const size_t next = acc.find_first_not_of("\r\n", marker + kMarker.size());
  return next == std::string::npos ? acc.size() : next;
}

// The accumulator after a reading: the text after the last marker is the start of the next
// reading; it stays unless the value was taken from it.
void KeepNextReadingStart(std::string& acc, size_t valueFrom) {
  const size_t last = acc.rfind(kMarker);
  if (valueFrom != std::string::npos && valueFrom >= last + kMarker.size()) acc.clear();
  else acc.erase(0, AfterMarker(acc, last));
}

// The line sends text that holds no readings: told once per station, and again only after the
// line was clean for a while. The pass holds while the message is open, as for any question.
void CountParsedText(LineNoise& noise, const Ports& ports, const std::string& procNum,
                     bool heldReading) {
  const auto share = CountLine(noise, heldReading, ports.clock.steadyMs(), procNum);
  if (share)
    ports.prompter.ask(NoiseMessage(*share), "Fluorometer", Buttons::Ok, Icon::Exclamation);
}

// One text parsed out of the accumulator: a reading taken into the window, or noise counted.
void TakeReading(Session& s) {
  ReadingStats& st = s.stats;
  std::string& acc = st.accumulator;
  s.acq.text1 = acc.size() > 2 ? acc.substr(2, kText1Cap) : std::string();
  const std::optional<double> value = RawValue(acc);
  const size_t eq = acc.find('=');
  KeepNextReadingStart(acc, eq == std::string::npos ? eq : eq + 1);
  CountParsedText(st.noise, s.ports, s.id.procNum, value.has_value());
  // Noise is never a reading: nothing is counted, stored, drawn or shown as the last raw value.
  if (!value) return;
  const double r = *value;
  st.lastRaw = FormatNumber(r, "#0.000");
  s.acq.txtStats[1] = st.lastRaw;

  double boxSum = 0;
  int boxes = 0;
  for (int box = 0; box < 10; ++box) {
    const double v = BoxValue(s.acq, st, box);
    if (v > 0) {
      boxSum += v;
      ++boxes;
    }
  }
  s.acq.txtReading = FormatNumber(boxes ? boxSum / boxes : 0.0, "#0.000");

  s.chart.addPoint(ChartScaled(r));

  CountReading(s.run.step, st);
  const int n = WindowSize(st);
  st.readBuffer[static_cast<size_t>(st.readIndex)] = static_cast<float>(r);
  st.readIndex = st.readIndex == n - 1 ? 0 : static_cast<int16_t>(st.readIndex + 1);

  CheckOffscale(st, s.run.labRun, s.ports.prompter, r);
  if (ComputeStatistics(st, s.acq)) UpdateSaveCaption(s.run, s.acq, st);
}

void ReportLostLine(ReadingStats& stats, Prompter& prompter, int port) {
  if (stats.lineLostReported) return;
  stats.lineLostReported = true;
  prompter.ask(
      "The fluorometer's serial line was lost (CommPort" + std::to_string(port) +
          "): no readings arrive.\r\n"
          "The readings taken so far are kept. Reconnect the fluorometer; the next Start opens "
          "the line again.",
      "Serial line lost", Buttons::Ok, Icon::Exclamation);
}

void ReportNoReadings(ReadingStats& stats, Prompter& prompter) {
  if (stats.noReadingsReported) return;
  stats.noReadingsReported = true;
  prompter.ask(
      "The fluorometer sends text but no readings: 64 KB arrived without the reading marker "
      "\"RAW)\" and was discarded.\r\n"
      "Check that the instrument sends raw readings and that its line settings match setting 10 "
      "(Port Settings).",
      "Fluorometer", Buttons::Ok, Icon::Exclamation);
}

// Drops the tail of a reading whose start the loop's restart discarded: everything up to the
// next marker and the line end after it. True once the tail is gone.
bool DropCutReading(std::string& acc) {
  const size_t marker = acc.find(kMarker);
  if (marker == std::string::npos) {
    // Only a marker split across two reads can still end the tail.
    if (acc.size() >= kMarker.size()) acc.erase(0, acc.size() - (kMarker.size() - 1));
    return false;
  }
  acc.erase(0, AfterMarker(acc, marker));
  return true;
}

// Appends what arrived; true when the accumulator now holds a reading marker.
bool Accumulate(ReadingStats& stats, Prompter& prompter, const std::string& arrived) {
  std::string& acc = stats.accumulator;
  // Only the new text and the three characters before it can complete a marker.
  size_t from = acc.size() >= kMarker.size() - 1 ? acc.size() - (kMarker.size() - 1) : 0;
  acc += arrived;
  if (stats.cutReading) {
    if (!DropCutReading(acc)) return false;
    stats.cutReading = false;
    from = 0;
  }
  const size_t marker = acc.find(kMarker, from);
  if (marker == std::string::npos) {
    if (acc.size() > kAccumulatorCap) {
      acc.clear();
      ReportNoReadings(stats, prompter);
    }
    return false;
  }
  // The first text after the line opened may be the tail of a line that began before: without
  // an "=" its value would be read from its first characters, so it is no reading.
  if (stats.freshLine) {
    stats.freshLine = false;
    if (acc.find('=') == std::string::npos) {
      acc.erase(0, AfterMarker(acc, acc.find(kMarker)));
      return acc.find(kMarker) != std::string::npos;
    }
  }
  return true;
}

// The line would not open: the analyst is told why. A station that holds readings stays open so
// that they can still be saved; before the first reading the program ends.
void ReportLineNotOpening(const LineOpening& with, const std::string& why) {
  std::string prompt = why;
  const bool keep = StationHoldsReadings(with.station);
  if (keep)
    prompt += "\r\nThe readings of this station are kept: fix the connection, then Start again "
              "or save the station.";
  with.prompter.ask(prompt, kProgramTitle, Buttons::Ok, Icon::None);
  if (!keep) with.programEnded = true;
}

struct PassGuard {
  explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PassGuard() { flag_ = false; }
  bool& flag_;
};

}  // namespace

bool StationHoldsReadings(const StationData& station) {
  for (size_t i = 0; i < 10; ++i)
    if (!Trim(station.txtBlank[i]).empty()) return true;
  for (int row = 1; row < StationTable::kRows; ++row)
    if (!Trim(station.datalog.at(row, kColRb)).empty() || !Trim(station.datalog.at(row, kColRa)).empty())
      return true;
  return false;
}

LineOpening LineOpeningOf(Session& s) {
  return {s.ports.serial, s.ports.prompter, s.settings, s.station, s.stats, s.programEnded};
}

bool OpenSerialLine(const LineOpening& with) {
  SerialLine& line = with.line;
  if (line.isOpen()) line.close();
  const int port = PortNumber(with.settings);
  const std::string settings = with.settings.value(kPortSettings);
  ReadingStats& stats = with.stats;
  stats.lineLostReported = false;
  stats.noReadingsReported = false;
  // What the old line left is no part of a reading on the new one.
  stats.accumulator.clear();
  stats.cutReading = false;

  std::string why;
  if (!ParseLineSettings(settings, &why)) {
    ReportLineNotOpening(with, "Setting 10 (Port Settings) \"" + settings + "\" cannot be used: " +
                                why +
                                ".\r\nWrite it as baud rate, parity, data bits, stop bits, for "
                                "example 9600,n,8,1, then restart.");
    return false;
  }
  std::string error;
  if (!line.open(port, settings, error)) {
    // The program's own words first, then what the system said about the device.
    std::string prompt = " CommPort" + std::to_string(port) + " is not talking, fix then restart.";
    if (!error.empty()) prompt += "\r\n\r\n" + error;
    ReportLineNotOpening(with, prompt);
    return false;
  }
  stats.freshLine = true;
  return true;
}

bool OpenLineForReading(const LineOpening& with) {
  return with.line.isOpen() || OpenSerialLine(with);
}

void KeepReading(Session& s) {
  if (!s.stats.loopRunning) StartReadingLoop(s.run, s.stats, s.settings);
  OpenLineForReading(LineOpeningOf(s));
}

void ClearReadings(ReadingStats& stats, AcquireForm& acq) {
  WindowSize(stats);
  std::fill(stats.readBuffer.begin(), stats.readBuffer.end(), 0.0f);
  for (size_t i = 1; i <= 20; ++i) acq.txtMean[i].clear();
  stats.readCount = 0;
  stats.readIndex = 0;
  for (std::string& box : acq.txtRead) box.clear();
}

void StartReadingLoop(RunState& run, ReadingStats& stats, const SettingsLines& settings) {
  run.rbOffered = false;
  stats.readCount = 0;
  stats.readIndex = 0;
  // A reading the restart cuts in two is never parsed: its tail is dropped when it arrives.
  std::string& acc = stats.accumulator;
  if (acc.find_first_not_of("\r\n") != std::string::npos) stats.cutReading = true;
  acc.clear();
  stats.stdDev = 0;
  stats.upperLimit = settings.number(kUpperLimit, 6);
  stats.loopRunning = true;
}

PassOutcome ReadingPass(Session& s) {
  ReadingStats& st = s.stats;
  PassOutcome outcome;
  if (!st.loopRunning || st.passActive || s.programEnded) return outcome;
  if (s.run.step == RunStep::Start) {
    st.loopRunning = false;
    return outcome;
  }
  // Paused, or holding after a stored reading: the bytes wait in the port.
  if (s.acq.command2.caption == "&Resume") return outcome;
  if (s.run.holdUntilMs > s.ports.clock.steadyMs()) return outcome;

  const RunStep step = s.run.step;
  const RunMode mode = s.run.runMode;
  PassGuard guard(st.passActive);
  SerialLine& line = s.ports.serial;
  const std::string arrived = line.read(kReadBytesPerPass);
  outcome.bytesRead = arrived.size();
  if (line.lost()) ReportLostLine(st, s.ports.prompter, PortNumber(s.settings));
  if (!arrived.empty()) {
    if (Accumulate(st, s.ports.prompter, arrived)) TakeReading(s);
    s.acq.txtStats[0] = FormatNumber(st.readCount, "#####0");
  }
  ShowStepInstruction(s.run, s.acq, st);
  if (s.acq.check1.checked) AcceptReading(s);
  outcome.stepMoved = s.run.step != step || s.run.runMode != mode;
  return outcome;
}

}  // namespace ravo
