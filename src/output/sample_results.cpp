#include "output/sample_results.h"

// Stub: sample results are being built.
namespace ravo {
void ComputeSample(Session&) {}
void RecalcStation(Session&) {}
std::string QcFlag(double, int) { return ""; }
}  // namespace ravo
