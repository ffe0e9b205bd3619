// The one symbol libravo-on-demand.so exports (everything else in it is hidden, so that it never
// stands in for a symbol of the program that loads it).
#include <cstring>

#include "on_demand_stamp.h"
#include "ui/on_demand_parts.h"

extern "C" __attribute__((visibility("default"))) ravo::OnDemandParts* ravo_on_demand_parts(
    const char* stamp) {
  if (stamp == nullptr || std::strcmp(stamp, RAVO_ON_DEMAND_STAMP) != 0) return nullptr;
  return &ravo::LinkedOnDemandParts();
}
