#include "acquisition/reading_log.h"

// Stub: the reading logs are being built.
namespace ravo {
void LogTick(Session&) {}
void AppendStandardValue(Session&, const std::string&, const std::string&) {}
void WriteSampleRecord(Session&, const std::string&, const std::string&) {}
}  // namespace ravo
