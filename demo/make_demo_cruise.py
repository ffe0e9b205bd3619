#!/usr/bin/env python3
"""Writes the demo cruise (demo/home, a Ravo home) that scripts/demo.sh starts Ravo on.

Run by hand after changing it; the files it writes are kept in the repository, so the demo needs
no Python. Cruise 0707SC, three stations of line 90.0: 012 was read on an earlier watch (its
station file holds Rb and Ra, so opening it offers "Data found - recalculate or reload base?"),
013 and 014 have base files only. The settings file still names 011 as the last station run, so
the login opens 012 first. The history files hold three weeks of earlier blanks and copros; the
low copro drifts down over the last week.

Two calibration runs bracket the cruise: 010 (CAL PRE) before it and 015 (CAL POST) after it,
each five dilutions of a chlorophyll-a stock read with its blank and solid standards. Each run's
steps for the simulated fluorometer are written beside it (demo/cal-pre.steps, cal-post.steps:
ravo-fluorometer --script), and its station file holds what reading them gave.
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


def cruise_database(proc, line_sta, depths, more=()):
    """Station 012's lines of the cruise database file (layout A), as its save wrote them, and
    the calibration runs' lines after them."""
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
    write("c/demo/chl/0707SCChldb.csv", lines + list(more))


# The calibration runs: (proc, Line.Sta, read date, stock absorbances A664 A750 in a 1 cm cell,
# the fluorometer's true F and tau that day, the solid standards' readings). The lamp ages over
# the cruise: the post-cruise run reads lower for the same chlorophyll, so its F is higher.
CAL_BLANK = 0.0040
DILUTIONS = [(0.05, 100), (0.1, 100), (0.25, 100), (0.5, 100), (1, 100)]
CAL_RUNS = [
    ("010", "CAL PRE", (7, 10, 9), (0.3562, 0.0025), 0.00987, 2.011, (0.5008, 4.9871)),
    ("015", "CAL POST", (7, 22, 14), (0.3348, 0.0021), 0.01012, 2.046, (0.4931, 4.9157)),
]
# What the readings add to the true response, row by row: a per-cent of Rb' and of tau.
CAL_NOISE = [(0.4, -0.3), (-0.3, 0.2), (0.2, 0.1), (-0.1, -0.2), (0.1, 0.1)]


def cal_readings(absorbance, f, tau):
    """Each dilution's Rb and Ra as the fluorometer gives them, in ten-thousandths."""
    stock = (absorbance[0] - absorbance[1]) * 1e6 / (87.67 * 1)
    rows = []
    for (s, t), (rb_noise, tau_noise) in zip(DILUTIONS, CAL_NOISE):
        c = stock * s / t
        rb_net = c / (1000 * f) * (1 + rb_noise / 100)
        ra_net = rb_net / (tau * (1 + tau_noise / 100))
        rows.append((round((rb_net + CAL_BLANK) * 10000), round((ra_net + CAL_BLANK) * 10000)))
    return rows


def cal_run(proc, line_sta, read, absorbance, f, tau, solid):
    month, day, hour = read
    rows = cal_readings(absorbance, f, tau)
    b = f"{CAL_BLANK:.4f}"
    lines = [line_sta, "BOVARK", " ".join([b] * 4), " ".join([b] * 4), f"{proc}  {len(rows)}  {F}  {TAU}"]
    for i, (rb, ra) in enumerate(rows):
        lines.append("2" + f"{i + 1:02d}".rjust(4) + f"{0:>5}{FILV:>5}{EXV:>3}{'1':>4}{QUOTED_ONE:>4}"
                     + f"{rb:05d}".rjust(8) + f"{ra:05d}".rjust(8))
    write(f"c/demo/chl/chl{proc}", lines)
    # The reading log's ticks at the solid standards' save steps give the record their values.
    log = ["Sta,Samp,Step,Date,Time,Raw,Ave,RawRb,AveRb,AddAcid,AddAAve,RawRa,AveRa,Ave10"]
    for k, (step, value) in enumerate([("Save Low Standard", solid[0]),
                                        ("Save High Standard", solid[1])]):
        when = f"{hour - 12 if hour > 12 else hour}:{40 + k:02d}:00 {'PM' if hour >= 12 else 'AM'}"
        log.append(f"{proc},,{step},{month}/{day}/2007,{when},{value:.3f},{value:.4f},,,,,,,"
                   f"{value:.3f}")
    write(f"c/demo/chl/chl{proc}.csv", log)
    # The steps that read it: the blank, the copros, each dilution and its acid, the standards.
    steps = [f"# {line_sta}, Proc # {proc}: ravo-fluorometer --script demo/{script_name(line_sta)}",
             "# Each step lasts 40 s at the default rate; the copros and standards read their usual",
             "# levels.", f"0 blank {b}", "40 low", "80 high"]
    at = 120
    for rb, ra in rows:
        steps += [f"{at} sample {rb / 10000:.4f}", f"{at + 40} acid {rb / ra:.4f}"]
        at += 80
    steps += [f"{at} solid-low {solid[0]:.4f}", f"{at + 40} solid-high {solid[1]:.4f}",
              f"{at + 80} empty"]
    with open(os.path.join(HERE, script_name(line_sta)), "wb") as out:
        out.write("".join(line + "\n" for line in steps).encode("latin-1"))
    return rows


def script_name(line_sta):
    return "cal-" + line_sta.split()[1].lower() + ".steps"


def cal_database_lines(proc, line_sta, read, rows):
    """A calibration run's lines of the cruise database file (layout A), as its save wrote them."""
    month, day, hour = read
    occ_line, occ_station = line_sta.split(" ", 1)
    lines = []
    for i, (rb, ra) in enumerate(rows):
        rb, ra = rb / 10000, ra / 10000
        k = EXV / (FILV / 1000) * TAU / (TAU - 1)
        chla = (rb - ra) * k * F
        lines.append(",".join([
            "0707SC", occ_line, occ_station, proc, f"{i + 1:02d}", str(i + 1), str(FILV), str(EXV),
            f"{CAL_BLANK:.4f}", f"{rb:.4f}", f"{ra:.4f}", f"{chla:.3f}", "0", f"{month}/{day}/2007",
            f"{hour - 12 if hour > 12 else hour}:00:00 {'PM' if hour >= 12 else 'AM'}", f"{month}/{day}/2007", f"{hour}:{10 + 3 * i:02d}:05", "TQR", "BOVARK",
            "1.5159", "5.0361", str(F), str(TAU), "LAB", "", "", ""]))
    return lines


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
    cal_lines = []
    for proc_, cal_line_sta, read, absorbance, f, tau, solid in CAL_RUNS:
        rows = cal_run(proc_, cal_line_sta, read, absorbance, f, tau, solid)
        cal_lines += cal_database_lines(proc_, cal_line_sta, read, rows)
    cruise_database(proc, line_sta, depths, cal_lines)
    history()
    standards()


if __name__ == "__main__":
    main()
