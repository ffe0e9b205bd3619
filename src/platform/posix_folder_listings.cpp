#include "platform/posix_folder_listings.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "text/strings.h"

namespace ravo {
namespace {

// Folders the program uses are few (the home, the drives, the data, backup and CTD folders); a
// walk through many others (the Cruise Review's archive) starts the kept set afresh.
constexpr size_t kMostKept = 64;

std::optional<FolderListings::Stamp> StampOf(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderListings::Stamp{st.st_dev, st.st_ino, st.st_mtim};
}

bool OlderBy(const timespec& then, const timespec& now, int seconds) {
  return then.tv_sec + seconds < now.tv_sec ||
         (then.tv_sec + seconds == now.tv_sec && then.tv_nsec < now.tv_nsec);
}

}  // namespace

std::optional<std::string> FolderListings::Listing::match(const std::string& name) const {
  const auto [first, last] = byUpper.equal_range(Upper(name));
  std::optional<std::string> best;
  for (auto it = first; it != last; ++it) {
    if (it->second == name) return name;
    if (!best || *best > it->second) best = it->second;
  }
  return best;
}

std::vector<std::string> FolderListings::Listing::startingWith(const std::string& prefix) const {
  std::vector<std::string> names;
  const std::string key = Upper(prefix);
  for (auto it = byUpper.lower_bound(key); it != byUpper.end() && StartsWith(it->first, key); ++it)
    names.push_back(it->second);
  return names;
}

bool FolderListings::read(const std::string& dir, const Stamp& stamp, const timespec& now,
                          Listing& into) {
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) return false;
  ++reads_;
  std::multimap<std::string, std::string> names;
  while (const dirent* e = ::readdir(d.get())) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.emplace(Upper(name), name);
  }
  if (names != into.byUpper || into.generation == 0) {
    into.byUpper = std::move(names);
    into.generation = ++generations_;
  }
  into.stamp = stamp;
  into.trusted = OlderBy(stamp.mtime, now, kTrustAfterSeconds);
  return true;
}

const FolderListings::Listing* FolderListings::current(const std::string& dir) {
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);  // before the stat: a change after it is seen later
  const auto stamp = StampOf(dir);
  auto kept = kept_.find(dir);
  if (!stamp) {
    if (kept != kept_.end()) kept_.erase(kept);
    return nullptr;
  }
  if (kept != kept_.end() && kept->second.trusted && kept->second.stamp == *stamp)
    return &kept->second;
  if (kept == kept_.end()) {
    if (kept_.size() >= kMostKept) kept_.clear();
    kept = kept_.emplace(dir, Listing{}).first;
  }
  if (!read(dir, *stamp, now, kept->second)) {
    kept_.erase(kept);
    return nullptr;
  }
  return &kept->second;
}

void FolderListings::changed(const std::string& dir, const std::string& name) {
  const auto kept = kept_.find(dir);
  if (kept == kept_.end()) return;
  Listing& listing = kept->second;
  const auto stamp = StampOf(dir);
  if (!stamp) {
    kept_.erase(kept);
    return;
  }
  struct stat st;
  const bool present = ::lstat((dir == "/" ? "/" + name : dir + "/" + name).c_str(), &st) == 0;
  const std::string key = Upper(name);
  auto [first, last] = listing.byUpper.equal_range(key);
  auto spelled = first;
  while (spelled != last && spelled->second != name) ++spelled;
  if (present && spelled == last) listing.byUpper.emplace(key, name);
  if (!present && spelled != last) listing.byUpper.erase(spelled);
  if (present != (spelled != last)) listing.generation = ++generations_;
  // Whether the listing was whole before stays as it was: a listing read too soon after a change
  // is read again anyway, and one that was whole is whole with this change in it.
  listing.stamp = *stamp;
}

void FolderListings::made(const std::string& dir) {
  const auto stamp = StampOf(dir);
  if (!stamp) return;
  if (kept_.size() >= kMostKept) kept_.clear();
  Listing& listing = kept_[dir];
  listing = Listing{*stamp, true, ++generations_, {}};
}

}  // namespace ravo
