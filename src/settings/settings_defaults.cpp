/*
 * Holds the built-in value and title of each settings line and builds two texts from them: the
 * complete default line, and the short name used in messages. The settings loader and the
 * default-file code take their fallback lines from here, one number at a time. Both functions look
 * the number up in the same table, so a title changed there changes the file text and the messages
 * together.
 */
#include "settings/settings_defaults.h"

#include "text/format.h"

namespace ravo {

// An entry's position is its setting number; the trailing numbers are only a reading aid, so
// inserting or moving an entry renumbers those after it. An entry left out at the end would hold
// null pointers, which the functions below would turn into strings. The values stay well inside
// the value column: the longest, the initials list, has 25 characters.
const std::array<DefaultSetting, kSettingsCount> kDefaultSettings = {{
    {"0707SC", "Cruise"},                                                   // 00
    {"Sable Crest", "Ship"},                                                // 01
    {"TQR PWV HNK ZBX LMY GC DF", "Initials List (List primary runner 1st)"},  // 02
    {"Q:\\zirka\\2007\\0707\\chl\\", "data output path"},                   // 03
    {"Q:\\zirka\\2007\\0707\\mrk\\", "CTD hdr file dir"},                   // 04
    {"D:\\backup\\", "Ravo Backup Root Dir (Do Not Change!)"},              // 05
    {"BOVARK", "Fluorometer"},                                              // 06
    {"0.00987", "Machine Factor"},                                          // 07
    {"2.011", "Acid Ratio"},                                                // 08
    {"1", "Comport"},                                                       // 09
    {"9600,n,8,1", "Port Settings"},                                        // 10
    {"1000", "Tmp file read interval: 100=.1 secs"},                        // 11
    {"10", "Minimum Number of Reads"},                                      // 12
    {"10", "Number of Reads to average"},                                   // 13
    {"0.0010", "Standard deviation"},                                       // 14
    {"0.00 0.00 0.00 0.00", "Default Blank Values 1x"},                     // 15
    {"0.00 0.00 0.00 0.00", "Default Blank Values 100x"},                   // 16
    {"Current", "Default Blank Values to save in data file (Current or Ave)"},  // 17
    {"138", "Volume filtered (usually 138 or 142)"},                        // 18
    {"8", "Extraction/acetone volume (usually 10)"},                        // 19
    {"7", "Starting Bottle Number (usually 7)"},                            // 20
    {"1", "Proc #    (required for importing sta info)"},                   // 21
    {"93.3 .7", "Sta       (importable from hdr file, if available)"},      // 22
    {"ROS", "Cast Type (importable from hdr file, if available)"},          // 23
    {"", "Cast Date (importable from hdr file, if available)"},             // 24
    {"", "Filtration Date (Last Sample)"},                                  // 25
    {"", "Run Date (Last Sample)"},                                         // 26
    {"", "Last analyst"},                                                   // 27
    {"1", "Tube count (incremented from last tube)"},                       // 28
    {"3-1", "Coproporphyrin Low standard"},                                 // 29
    {"1.530", "Coproporphyrin Low running average"},                        // 30
    {"2-5", "Coproporphyrin High standard"},                                // 31
    {"5.030", "Coproporphyrin High running average"},                       // 32
    {"47", "Upper fluorometer limit,change if max reading differs"},        // 33
    {"0.010", "blank upper limit for Bovark"},                              // 34
    {"0.035", "blank upper limit for VRAX"},                                // 35
    {"01", "01 = Printer online; 00 - no Printer available"},               // 36
    {"01", "01 = Save database-friendly csv; 00 - no csv output"},          // 37
    {"", "Open"},                                                           // 38
    {"", "Open"},                                                           // 39
    {"", "Open"},                                                           // 40
}};

namespace {
// A fixed width makes the titles of all lines start in the same column: 7 gives "07", 13 gives
// "13".
std::string TwoDigits(int nn) { return ZeroPadded(nn, 2); }
}  // namespace

std::string DefaultSettingLine(int nn) {
  // The checked lookup throws std::out_of_range for 41 or more, and for a negative number, which
  // the cast turns into a huge index.
  const DefaultSetting& d = kDefaultSettings.at(static_cast<size_t>(nn));
  // Setting 13 gives "10", 33 blanks, then "13 - Number of Reads to average". A setting with an
  // empty value still gives a line with a number and title, which matters because loading skips
  // blank lines and numbers the others by their order.
  return Padded(d.value, static_cast<int>(kValueWidth), "R", "S") + TwoDigits(nn) + " - " + d.title;
}

// SettingInteger replaces the first character with a capital S to start a sentence, so the text
// must go on beginning with the word "setting".
std::string SettingName(int nn) {
  return "setting " + TwoDigits(nn) + " (" + kDefaultSettings.at(static_cast<size_t>(nn)).title +
         ")";
}

}  // namespace ravo
