#pragma once
// The CTD cast's header (".hdr") and bottle-mark (".mrk") files of the open station: Line.Sta,
// cast type and upload time from the header, filtration date and time (one hour after the last
// bottle mark) from the mark file. A missing file imports nothing.
#include <string>

namespace ravo {

struct Session;

// The file names looked for; empty when the name cannot be formed (a data output path too short
// to hold the "chl\" folder the header folder replaces).
std::string CtdHeaderPath(Session& s);
std::string CtdMarkPath(Session& s);

void ImportCtdHeader(Session& s);
void ImportCtdMarks(Session& s);

}  // namespace ravo
