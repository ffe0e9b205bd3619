#pragma once
// A write that fails is offered again: the analyst fixes the path or the network and retries (OK),
// or goes on without it (Cancel). Lines that hold readings are never dropped without a question.
#include <string>
#include <vector>

namespace ravo {

class Files;
class Prompter;

// After a write of `path` failed: OK retries it, Cancel goes on without it. A path the program
// never writes (a named pipe, a device: Files::refusal) is named under the question, so the
// analyst knows what to fix.
bool AskRetryWrite(Files& files, Prompter& prompter, const std::string& path);

// Appends lines (synced to disk) for as long as the write fails and the analyst answers OK.
// True when the lines were written.
bool AppendWithRetry(Files& files, Prompter& prompter, const std::string& path,
                     const std::vector<std::string>& lines);

}  // namespace ravo
