#pragma once
// Loads the on-demand parts (ui/on_demand_parts.h) from libravo-on-demand.so the first time one of
// them is needed. The library lies in lib/ravo/ beside the program's bin/, in the build tree as
// installed (/usr/bin/ravo, /usr/lib/ravo/libravo-on-demand.so). Once loaded it stays for the rest
// of the run: the windows and the printer it made run its code.
#include <QString>

#include "ui/on_demand_parts.h"

namespace ravo {

// Where the library is looked for, from the program's own folder.
QString OnDemandLibraryPath();

// The parts, loaded by the first call that finds them. Null when they cannot be had: `why` then
// names the file and the loader's reason, in words for the analyst.
OnDemandParts* LoadOnDemandParts(QString& why);

// While it lives, the parts come from `linked` (a test or tool that links them in) or from the
// library at `libraryPath` (a test of the loading); the source before it is restored at its end.
class OnDemandSource {
 public:
  explicit OnDemandSource(OnDemandParts& linked);
  explicit OnDemandSource(const QString& libraryPath);
  ~OnDemandSource();
  OnDemandSource(const OnDemandSource&) = delete;
  OnDemandSource& operator=(const OnDemandSource&) = delete;

 private:
  OnDemandParts* previousLinked_;
  QString previousPath_;
};

}  // namespace ravo
