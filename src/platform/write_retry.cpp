/*
 * Appends lines to a file and, when that fails, lets the user mend the cause and try again. The
 * loop has no limit: it ends when an append succeeds or the answer is anything but OK.
 */
#include "platform/write_retry.h"

#include "platform/files.h"
#include "platform/prompter.h"

namespace ravo {

bool AskRetryWrite(Files& files, Prompter& prompter, const std::string& path) {
  // Asked anew after each failure, so the message gives the present reason; an empty one adds
  // nothing.
  const std::string why = files.refusal(path);
  return prompter.ask("Unable to save read to file, fix filepath or network connection then "
                      "hit OK, Cancel will continue without saving." +
                          (why.empty() ? "" : "\r\n\r\n" + why),
                      "Fix file or network problem then click OK; cancel to continue "
                      "without saving",
                      Buttons::OkCancel, Icon::None) == Answer::Ok;
}

bool AppendWithRetry(Files& files, Prompter& prompter, const std::string& path,
                     const std::vector<std::string>& lines) {
  do {
    if (files.appendLines(path, lines, true)) return true;
  } while (AskRetryWrite(files, prompter, path));
  // Reached only when the user goes on without saving.
  return false;
}

}  // namespace ravo
