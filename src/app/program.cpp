#include "app/program.h"

#include <algorithm>

#include "app/main_menu.h"

namespace ravo {
namespace {

// A temporary file younger than this may belong to a write still running elsewhere (a second
// program on a shared data folder); one that old was left by a write cut short.
constexpr int kLeftTemporaryAgeSeconds = 60;

// Removes what rewrites cut short by a crash left in the program's folders: temporary copies
// that were never renamed into place, so the files they were for are as they were before.
void RemoveLeftTemporaries(Session& s) {
  std::vector<std::string> folders = {"c:\\ravo", s.settings.value(kDataPath),
                                      s.settings.value(kBackupRoot)};
  std::vector<std::string> removed;
  for (size_t i = 0; i < folders.size(); ++i) {
    const std::string& folder = folders[i];
    if (folder.empty() || std::find(folders.begin(), folders.begin() + i, folder) !=
                              folders.begin() + static_cast<long>(i))
      continue;
    for (std::string& path : s.ports.files.removeLeftTemporaries(folder, kLeftTemporaryAgeSeconds))
      removed.push_back(std::move(path));
  }
  if (removed.empty()) return;
  std::string list;
  for (const std::string& path : removed) list += "\r\n" + path;
  s.ports.prompter.tell("A write cut short by an earlier crash left " +
                            std::to_string(removed.size()) +
                            " unfinished temporary file(s), now removed:" + list +
                            "\r\nThe files they were written for are as they were before that "
                            "write; nothing is lost.",
                        kProgramTitle, Icon::Information);
}

}  // namespace

void StartProgram(Program& p) {
  LoadMainMenu(p);
  RemoveLeftTemporaries(p.s);
  p.menu.visible = true;
}

}  // namespace ravo
