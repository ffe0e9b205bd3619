// A station's CTD header and mark files. The input is the header file, then (after a line
// "@@@") the mark file.
#include <cstdint>
#include <string>

#include "fuzz_rig.h"
#include "station/ctd_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ravo;
  fuzz::FuzzRig rig;
  Session& s = rig.s;
  s.id.procNum = "001";
  const auto parts = fuzz::Parts(fuzz::Text(data, size), "@@@\n", 2);
  rig.files.put(CtdHeaderPath(s.settings, s.id), parts[0]);
  rig.files.put(CtdMarkPath(s.settings, s.id), parts[1]);
  ImportCtdHeader(s.ports.files, s.ports.prompter, s.settings, s.id, s.station);
  ImportCtdMarks(s.ports.files, s.ports.prompter, s.settings, s.id, s.station);
  return 0;
}
