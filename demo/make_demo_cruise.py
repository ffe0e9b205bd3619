#!/usr/bin/env python3
"""Writes the demo cruise (demo/home, a Ravo home) that scripts/demo.sh starts Ravo on.

Run by hand after changing it; the files it writes are kept in the repository, so the demo needs
no Python. Cruise 0707SC, three stations of line 90.0: 012 was read on an earlier watch (its
station file holds Rb and Ra, so opening it offers "Data found - recalculate or reload base?"),
013 and 014 have base files only. The settings file still names 011 as the last station run, so
the login opens 012 first. The history files hold three weeks of earlier blanks and copros; the
low copro drifts down over the last week.
"""
import os
import random
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
HOME = os.path.join(HERE, "home")
F, TAU, FILV, EXV, BLANK = 0.00987, 2.011, 138, 8, 0.0041
QUOTED_ONE = "'1'"


def write(rel, lines):
    path = os.path.join(HOME, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("latin-1"))


SETTINGS = [
    ("0707SC", "Cruise"),
    ("Sable Crest", "Ship"),
    ("TQR PWV HNK ZBX LMY GC DF", "Initials List (List primary runner 1st)"),
    ("c:\\demo\\chl\\", "data output path"),
    ("c:\\demo\\mrk\\", "CTD hdr file dir"),
    ("c:\\demo\\backup\\", "Ravo Backup Root Dir (Do Not Change!)"),
    ("BOVARK", "Fluorometer"),
    ("0.00987", "Machine Factor"),
    ("2.011", "Acid Ratio"),
    ("1", "Comport"),
    ("9600,n,8,1", "Port Settings"),
    ("1000", "Tmp file read interval: 100=.1 secs"),
    ("10", "Minimum Number of Reads"),
    ("10", "Number of Reads to average"),
    ("0.0010", "Standard deviation"),
    ("0.00 0.00 0.00 0.00", "Default Blank Values 1x"),
    ("0.00 0.00 0.00 0.00", "Default Blank Values 100x"),
    ("Current", "Default Blank Values to save in data file (Current or Ave)"),
    ("138", "Volume filtered (usually 138 or 142)"),
    ("8", "Extraction/acetone volume (usually 10)"),
    ("7", "Starting Bottle Number (usually 7)"),
    ("011", "Proc #    (required for importing sta info)"),
    ("90.0 53.0", "Sta       (importable from hdr file, if available)"),
    ("ROS", "Cast Type (importable from hdr file, if available)"),
    ("Jul 14 2007 19:02:10", "Cast Date (importable from hdr file, if available)"),
    ("7/14/2007 8:47:30 PM", "Filtration Date (Last Sample)"),
    ("7/14/2007 11:58:04 PM", "Run Date (Last Sample)"),
    ("TQR", "Last analyst"),
    ("88", "Tube count (incremented from last tube)"),
    ("3-1", "Coproporphyrin Low standard"),
    ("1.530", "Coproporphyrin Low running average"),
    ("2-5", "Coproporphyrin High standard"),
    ("5.030", "Coproporphyrin High running average"),
    ("47", "Upper fluorometer limit,change if max reading differs"),
    ("0.010", "blank upper limit for Bovark"),
    ("0.035", "blank upper limit for VRAX"),
    ("01", "01 = Printer online; 00 - no Printer available"),
    ("01", "01 = Save database-friendly csv; 00 - no csv output"),
    ("", "Open"),
    ("", "Open"),
    ("", "Open"),
]

# The casts' NMEA positions (degrees and minutes); 014's header has none, so the archive export
# shows a station without a position.
POSITIONS = {"012": ("31 50.52 N", "121 07.80 W"), "013": ("31 39.06 N", "121 30.12 W")}

# (proc, Line.Sta, cast upload time, last bottle mark, depths from the deepest bottle up)
STATIONS = [
    ("012", "90.0 60.0", "Jul 15 2007 02:58:41", (3, 52, 40), [150, 100, 75, 50, 30, 20, 10, 2]),
    ("013", "90.0 70.0", "Jul 15 2007 08:37:12", (9, 31, 5),
     [200, 150, 125, 100, 75, 50, 30, 20, 10, 2]),
    ("014", "90.0 80.0", "Jul 15 2007 14:16:55", (15, 4, 48), [100, 75, 50, 30, 10, 2]),
]

# Station 012 as read: Chla and acid ratio per depth (surface ratio high enough for a QC flag).
READ_012 = {150: (0.08, 1.35), 100: (0.25, 1.70), 75: (0.60, 1.72), 50: (1.10, 1.78),
            30: (1.45, 1.90), 20: (1.20, 1.93), 10: (0.70, 1.95), 2: (0.55, 2.08)}


def base_file(proc, line_sta, depths):
    lines = [line_sta, "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
             f"{proc}{'   ' if len(str(len(depths))) < 2 else '  '}{len(depths)} {F} {TAU}"]
    for i, d in enumerate(depths):
        lines.append(f"2 {7 + i:02d} {d:>4}  {FILV} {EXV} ")
    return lines


def station_file(proc, line_sta, depths):
    k = F * EXV / (FILV / 1000) * TAU / (TAU - 1)
    b = f"{BLANK:.4f}"
    lines = [line_sta, "BOVARK", " ".join([b] * 4), " ".join(["0.0039"] * 4),
             f"{proc}  {len(depths)}  {F}  {TAU}"]
    for i, d in enumerate(depths):
        chla, ratio = READ_012[d]
        ra = chla / ((ratio - 1) * k)
        rb, ra = round((ra * ratio + BLANK) * 10000), round((ra + BLANK) * 10000)
        lines.append("2" + f"{7 + i:02d}".rjust(4) + f"{d:>5}{FILV:>5}{EXV:>3}{'1':>4}{QUOTED_ONE:>4}"
                     + f"{rb:05d}".rjust(8) + f"{ra:05d}".rjust(8))
    return lines


def ctd_files(proc, line_sta, upload, mark, depths):
    hdr = ["* Sea-Bird SBE 9 Data File:",
           f"* FileName = C:\\data\\0707\\0707{proc}.hex",
           "* Software Version Seasave V 7.16",
           f"* System UpLoad Time = {upload}",
           *([f"* NMEA Latitude = {POSITIONS[proc][0]}", f"* NMEA Longitude = {POSITIONS[proc][1]}",
              f"* NMEA UTC (Time) = {upload}"] if proc in POSITIONS else []),
           "** Ship: Sable Crest",
           "** Cruise: 0707SC",
           f"** Station: {line_sta}",
           "** Cast Type: ROS",
           "*END*"]
    h, m, s = mark
    marks = []
    for i, d in enumerate(depths):
        t = h * 3600 + m * 60 + s - (len(depths) - 1 - i) * 150
        marks.append(f"Bottle {i + 1:>2}  {d:>4} m  mark   Jul 15 2007 "
                     f"{t // 3600:02d}:{t // 60 % 60:02d}:{t % 60:02d}")
    write(f"c/demo/CTD/0707{proc}.hdr", hdr)
    write(f"c/demo/mrk/0707{proc}.mrk", marks)


def cruise_database(proc, line_sta, depths):
    """Station 012's lines of the cruise database file (layout A), as its save wrote them."""
    header = ("CruzID,OccLine,OccStation,ProcessingNumber,Niskin,SCTube Number,FiltrVolume,"
              "ExtractedVolume,Blank,Rb,Ra,TempCalcChl,Depth,DateFiltration,TimeFiltration,"
              "ReadDate,ReadTime,ReadBy,Fluorometer,Copro3-1,Copro2-5,PreCalibrF,PreCalibrTau,"
              "StationType,FluorCTD,CommFilterer,CommReader")
    occ_line, occ_station = line_sta.split(" ", 1)
    lines = [header]
    for i, row in enumerate(station_file(proc, line_sta, depths)[5:]):
        f = row.split()
        rb, ra = int(f[7]) / 10000, int(f[8]) / 10000
        k = EXV / (FILV / 1000) * TAU / (TAU - 1)
        chla = (rb - ra) * k * F
        lines.append(",".join([
            "0707SC", occ_line, occ_station, proc, f[1], str(89 + i), str(FILV), str(EXV),
            f"{BLANK:.4f}", f"{rb:.4f}", f"{ra:.4f}", f"{chla:.3f}", f[2], "7/15/2007",
            "4:52:40 AM", "7/15/2007", f"7:{12 + 3 * i:02d}:05", "TQR", "BOVARK", "1.5159",
            "5.0361", str(F), str(TAU), "ROS", "", "", ""]))
    write("c/demo/chl/0707SCChldb.csv", lines)


def standards():
    """The solid standards, low and high in saving order, one pair a day."""
    rnd = random.Random(708)
    values = []
    for _ in range(21):
        values.append(f"{0.5010 + rnd.gauss(0, 0.0009):.4f}")
        values.append(f"{4.9880 + rnd.gauss(0, 0.0030):.4f}")
    write("c/demo/chl/0707SCBOVAstd", values)


def history():
    rnd = random.Random(707)
    blanks = [f"{0.0040 + rnd.gauss(0, 0.00025):.4f}" for _ in range(42)]
    low, high = [], []
    for i in range(21):
        drift = max(0, i - 14) * 0.0052  # the last week's lamp ageing
        low.append(f"{1.531 - drift + rnd.gauss(0, 0.0018):.4f}")
        high.append(f"{5.030 + rnd.gauss(0, 0.0040):.4f}")
    write("c/demo/chl/0707SCBOVAblk", blanks)
    write("c/demo/chl/0707SCBOVA3-1", low)
    write("c/demo/chl/0707SCBOVA2-5", high)


def main():
    shutil.rmtree(HOME, ignore_errors=True)
    write("c/ravo/ravo.cfg",
          [f"{v:<35}{nn:02d} - {t}" for nn, (v, t) in enumerate(SETTINGS)])
    write("c/demo/backup/Readme.txt",
          ["Do not delete this file, it is used as a placeholder for ravo.exe."])
    for proc, line_sta, upload, mark, depths in STATIONS:
        write(f"c/demo/chl/chl{proc}", base_file(proc, line_sta, depths))
        ctd_files(proc, line_sta, upload, mark, depths)
    proc, line_sta, _, _, depths = STATIONS[0]
    write(f"c/demo/chl/chl{proc}Base", base_file(proc, line_sta, depths))
    write(f"c/demo/chl/chl{proc}", station_file(proc, line_sta, depths))
    cruise_database(proc, line_sta, depths)
    history()
    standards()


if __name__ == "__main__":
    main()
