#include "console/next_station.h"

#include "console/station_opening.h"
#include "model/session.h"
#include "station/station_rows.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr size_t kProcNumWidth = 19;

// Whether a text begins with a number (sign, digits, point; blanks skipped), as Val reads it.
bool BeginsWithNumber(const std::string& text) {
  bool sign = false, point = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (IsAsciiDigit(c)) return true;
    if ((c == '-' || c == '+') && !sign && !point) sign = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return false;
}

// An end value read at the end of one station becomes the begin value of the next.
bool CarryOver(std::array<std::string, 11>& blanks, int endBox, int beginBox) {
  if (Val(blanks[endBox]) <= 0) return false;
  blanks[beginBox] = blanks[endBox];
  blanks[endBox] = "0";
  return true;
}

}  // namespace

CarriedOver NextStation(Session& s) {
  StationData& st = s.station;
  const std::string field = Trim(st.txtStaInfo[kInfoProcNum]);
  if (!BeginsWithNumber(field)) {
    s.ports.prompter.tell("The Proc # field \"" + field +
                              "\" is not a processing number.  Type the number of the station "
                              "to open; station " + s.id.procNum + " stays open.",
                          kProgramTitle, Icon::Exclamation);
    st.txtStaInfo[kInfoProcNum] = s.id.procNum;
    s.id.procNumEdited = false;
    return {};
  }
  const double number = Val(field) + (s.id.procNumEdited ? 0 : 1);
  s.id.procNum = ThreeDigits(GeneralNumber(number));
  st.txtStaInfo[kInfoProcNum] = s.id.procNum;

  ClearStation(st, s.run);
  s.run.rbOffered = false;
  st.currentRow = 1;

  std::string& line = s.settings[kProcNum];
  const std::string rest = line.size() > kProcNumWidth ? line.substr(kProcNumWidth) : "";
  line = Padded(Trim(st.txtStaInfo[kInfoProcNum]), kProcNumWidth, "R", "S") + rest;

  s.id.baseFilePath = s.id.dataPath + "Chl" + s.id.procNum;
  OpenStation(s, s.id.baseFilePath);

  // The next station goes straight to its samples, so a carried-over blank is also the blank
  // their results subtract, not the begin blank of the station just closed.
  CarriedOver carried;
  auto& blanks = st.txtBlank;
  if (CarryOver(blanks, kEndBlank, kBeginBlank)) {
    carried.endBlank = true;
    s.run.beginBlank = blanks[kBeginBlank];
  } else if (!s.run.endBlank.empty()) {
    blanks[kBeginBlank] = s.run.beginBlank = s.run.endBlank;
  }
  // Both copros are carried over, each when it was read at the end.
  if (CarryOver(blanks, kCopro1End, kCopro1)) carried.copros = true;
  if (CarryOver(blanks, kCopro2End, kCopro2)) carried.copros = true;
  s.id.procNumEdited = false;
  return carried;
}

}  // namespace ravo
