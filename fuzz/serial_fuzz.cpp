// The serial line's bytes through the reading loop: the accumulator, the reading's value, the
// window statistics and (with Autoread, chosen by the first byte) the acceptance that stores
// readings and writes the reading log. The input is cut into reads at each 0xFF byte.
#include <cstdint>
#include <string>

#include "acquisition/reading_loop.h"
#include "fuzz_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ravo;
  if (size == 0) return 0;
  fuzz::FuzzRig rig;
  Session& s = rig.s;
  s.id.procNum = "001";
  s.id.cruise = "0707SC";
  s.id.dataPath = "q:\\chl\\";
  s.id.baseFilePath = "q:\\chl\\chl001";
  s.id.readingLogPath = "q:\\chl\\chl001.csv";
  s.id.tmpFilePath = "q:\\chl\\chl001.tmp";
  s.station.sampleCount = 3;
  s.station.datalog.setup();
  s.stats.readsToAverage = static_cast<int16_t>(1 + data[0] % 12);
  s.acq.check1.checked = (data[0] & 0x80) != 0;
  SetStep(s, RunStep::ReadBlank);
  std::string error;
  rig.serial.open(1, "9600,n,8,1", error);
  StartReadingLoop(s.run, s.stats, s.settings);

  std::string chunk;
  auto pass = [&] {
    rig.serial.feed(chunk);
    chunk.clear();
    // Each reading may ask its own question (an offscale reading asks every time): only a pass
    // that keeps asking traps the analyst.
    rig.prompter.asked = 0;
    ReadingPass(s);
    rig.clock.advanceMs(5000);  // past any hold after a stored reading
    if (s.stats.accumulator.size() > 2 * 64 * 1024 + size)
      fuzz::Fail("the accumulator grew to " + std::to_string(s.stats.accumulator.size()));
  };
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0xFF) pass();
    else chunk += static_cast<char>(data[i]);
  }
  pass();
  return 0;
}
