/*
 * Splits the folder off a path and sees to it, with the analyst's consent, that the folder exists.
 * EnsureFolder asks again after a failed creation, until the folder stands or the answer is
 * anything but Yes. A caller writes only after it has returned true.
 */
#include "station/data_folder.h"

#include "platform/files.h"
#include "platform/prompter.h"

namespace ravo {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Creates each missing level from the top down; a drive ("Q:") or the root is never created.
bool CreateLevels(Files& files, const std::string& folder) {
  // Runs one step past the last character so that a final level without a trailing separator is
  // made too: "Q:\a\b" gives "Q:" (passed over), "Q:\a" and "Q:\a\b".
  for (size_t i = 0; i <= folder.size(); ++i) {
    if (i < folder.size() && !IsSeparator(folder[i])) continue;
    const std::string level = folder.substr(0, i);
    if (level.empty() || (level.size() == 2 && level[1] == ':')) continue;
    if (IsSeparator(level.back())) continue;  // a doubled separator
    if (!files.dirExists(level) && !files.createDir(level)) return false;
  }
  return files.dirExists(folder);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const auto last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

bool EnsureFolder(Files& files, Prompter& prompter, const std::string& folder) {
  // A path without a folder part gives "", which counts as present.
  if (folder.empty() || files.dirExists(folder)) return true;
  for (;;) {
    const Answer answer = prompter.ask(
        "The data folder " + folder + " does not exist.  Yes to create it, No to go on without it.",
        "Data Folder Not Found!", Buttons::YesNo, Icon::Exclamation);
    if (answer != Answer::Yes) return false;
    if (CreateLevels(files, folder)) return true;
    prompter.tell("Unable to create the folder " + folder +
                      ".  Check the drive or network connection, then try again.",
                  kProgramTitle, Icon::Critical);
  }
}

}  // namespace ravo
