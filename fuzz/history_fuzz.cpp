// A history file (the cruise's blank or copro readings) averaged as a station opens.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_rig.h"
#include "station/open_station.h"
#include "text/numbers.h"

// Feeds arbitrary bytes as the blank history to HistoryAverage and fails unless the text that
// comes back is a finite number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ravo;
  fuzz::FuzzRig rig;
  Session& s = rig.s;
  s.id.dataPath = "q:\\chl\\";
  s.id.cruise = "0707SC";
  const std::string path = s.id.dataPath + s.id.cruise + Left(s.settings.value(6), 4) + "blk";
  rig.files.put(path, fuzz::Text(data, size));
  const std::string average =
      HistoryAverage(s.ports.files, s.ports.prompter, s.id, s.settings, "blk");
  // The digit test catches an average with no number in it, which a finite result from Val alone
  // would not rule out.
  if (!std::isfinite(Val(average)) || average.find_first_of("0123456789") == std::string::npos)
    fuzz::Fail("the history average shows \"" + average + "\"");
  return 0;
}
