#pragma once
// What every system's Files share: the 8-bit text with CR LF line ends the files hold, and the
// names of a rewrite's temporary files.
#include <optional>
#include <string>
#include <vector>

namespace ravo {

// Splits file content into lines at CR LF, LF or CR; a final line end adds no empty line, and the
// UTF-8 byte-order mark at the start of the first line that is not blank is dropped.
std::vector<std::string> SplitFileLines(const std::string& content);

// The lines as a file holds them, each followed by CR LF.
std::string FileContent(const std::vector<std::string>& lines);

// The file a rewrite's temporary file was for: "." & name & "." & six letters or digits. One
// that is still there was left by a rewrite cut short (a crash, a power cut) before its rename:
// the file it was for stands as it was, so the copy holds nothing that was ever saved.
std::optional<std::string> RewriteTarget(const std::string& entry);

}  // namespace ravo
