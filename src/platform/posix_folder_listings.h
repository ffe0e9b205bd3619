#pragma once
// What the program's folders hold, read once and kept: a name is matched without regard to letter
// case against the kept listing, which is read again only when the folder (its device, inode or
// modification time) changed. The program's own changes are put into the kept listing as they
// are made, so a save in a folder of thousands of files reads it no more.
//
// A file clock is coarse (a few milliseconds, two seconds on FAT): a change made in the same tick
// as the one before leaves the folder's time as it was. A listing read within kTrustAfter of the
// folder's last change is therefore read again at every use, until it is older than that.
#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ravo {

class FolderListings {
 public:
  static constexpr int kTrustAfterSeconds = 2;

  struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    bool operator==(const Stamp& o) const {
      return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
             mtime.tv_nsec == o.mtime.tv_nsec;
    }
  };

  struct Listing {
    Stamp stamp;
    bool trusted = false;
    // Changes whenever the names do: a path resolved against this generation still holds.
    uint64_t generation = 0;
    std::multimap<std::string, std::string> byUpper;  // Upper(name) -> name as it is spelled

    // The entry that equals `name` without regard to case: the exact spelling when it exists,
    // else the first such entry in sorted order.
    std::optional<std::string> match(const std::string& name) const;
    // The entries whose names start with `prefix`, letter case folded.
    std::vector<std::string> startingWith(const std::string& prefix) const;
  };

  // The listing of the native folder `dir`, read again when it changed; nullptr when it cannot be
  // read (no such folder, or one that may be searched but not listed).
  const Listing* current(const std::string& dir);
  // After this program made, renamed or removed `name` in `dir`: the kept listing (if any) learns
  // whether it is there now and takes the folder's new time.
  void changed(const std::string& dir, const std::string& name);
  // After this program made the folder `dir`: it is known to be empty, without listing it.
  void made(const std::string& dir);

  // How many times a folder was listed (for the benchmarks and tests of growth).
  uint64_t reads() const { return reads_; }

 private:
  bool read(const std::string& dir, const Stamp& stamp, const timespec& now, Listing& into);

  std::map<std::string, Listing> kept_;
  uint64_t generations_ = 0;
  uint64_t reads_ = 0;
};

}  // namespace ravo
