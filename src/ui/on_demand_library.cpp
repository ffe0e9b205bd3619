/*
 * Finds, loads and checks the library of on-demand parts, and hands out its one parts object.
 * LoadOnDemandParts asks the current source first: linked parts are returned at once, otherwise a
 * path is loaded and remembered. OnDemandSource swaps that shared source for its lifetime.
 */
#include "ui/on_demand_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>

#include "on_demand_stamp.h"

namespace ravo {
namespace {

struct Source {
  OnDemandParts* linked = nullptr;
  QString path;  // empty: OnDemandLibraryPath()
};

Source& Current() {
  static Source source;
  return source;
}

}  // namespace

QString OnDemandLibraryPath() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/" RAVO_ON_DEMAND_FROM_BIN));
}

OnDemandParts* LoadOnDemandParts(QString& why) {
  const Source& source = Current();
  if (source.linked) return source.linked;
  const QString path = source.path.isEmpty() ? OnDemandLibraryPath() : source.path;
  // A library loaded once is never unloaded: what it made runs its code.
  static std::map<QString, OnDemandParts*> loaded;
  // Only successes are remembered, by path, so a failed load is tried afresh at the next call.
  if (const auto known = loaded.find(path); known != loaded.end()) return known->second;

  // QLibrary tries other names for a file that is not there, and tells the last one's error.
  if (!QFileInfo::exists(path)) {
    why = QStringLiteral("Cannot load library %1: there is no such file.").arg(path);
    return nullptr;
  }
  // The QLibrary object is local, but its destructor does not unload the library.
  QLibrary library(path);
  if (!library.load()) {
    why = library.errorString();
    if (!why.contains(path)) why = path + QStringLiteral(": ") + why;
    return nullptr;
  }
  const auto entry = reinterpret_cast<OnDemandEntry>(library.resolve(kOnDemandEntry));
  // The stamp is compared inside the library before any parts are handed over, so no virtual call
  // crosses differing class layouts.
  OnDemandParts* parts = entry ? entry(RAVO_ON_DEMAND_STAMP) : nullptr;
  if (!parts) {
    why = entry ? QStringLiteral("%1 belongs to another build of Ravo than the one running (was "
                                 "Ravo updated while it ran? Then start it again).")
                      .arg(path)
                : QStringLiteral("%1 is not Ravo's library of on-demand parts: %2")
                      .arg(path, library.errorString());
    library.unload();
    return nullptr;
  }
  loaded.emplace(path, parts);
  return parts;
}

OnDemandSource::OnDemandSource(OnDemandParts& linked)
    : previousLinked_(Current().linked), previousPath_(Current().path) {
  Current().linked = &linked;
}

OnDemandSource::OnDemandSource(const QString& libraryPath)
    : previousLinked_(Current().linked), previousPath_(Current().path) {
  // Linked parts take precedence over a path, so they must be cleared for the path to count.
  Current().linked = nullptr;
  Current().path = libraryPath;
}

// Nested sources must end in reverse order, since each puts back what it found.
OnDemandSource::~OnDemandSource() {
  Current().linked = previousLinked_;
  Current().path = previousPath_;
}

}  // namespace ravo
