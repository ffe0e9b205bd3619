#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ravo on a ready demo home with the simulated
# fluorometer sending on serial port 1.
#
# The fluorometer takes its keys from this terminal while Ravo runs: 0 empty, b blank, l / h the
# low and high copros, s / S the low and high solid standards, 1-9 a sample of that strength,
# a acidify, o offscale, ? the keys again. Closing Ravo stops the fluorometer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export RAVO_HOME="${RAVO_HOME:-$PWD/build/demo-home}"
mkdir -p "$RAVO_HOME"

# A settings file pointing at demo folders, written only when the demo home has none yet.
cfg="$RAVO_HOME/c/ravo/ravo.cfg"
if [ ! -e "$cfg" ]; then
  mkdir -p "$RAVO_HOME/c/ravo" "$RAVO_HOME/c/demo/chl" "$RAVO_HOME/c/demo/mrk" \
           "$RAVO_HOME/c/demo/backup"
  settings=(
    '0707SC|Cruise'
    'Sable Crest|Ship'
    'TQR PWV HNK ZBX LMY GC DF|Initials List (List primary runner 1st)'
    'c:\demo\chl\|data output path'
    'c:\demo\mrk\|CTD hdr file dir'
    'c:\demo\backup\|Ravo Backup Root Dir (Do Not Change!)'
    'BOVARK|Fluorometer'
    '0.00987|Machine Factor'
    '2.011|Acid Ratio'
    '1|Comport'
    '9600,n,8,1|Port Settings'
    '1000|Tmp file read interval: 100=.1 secs'
    '10|Minimum Number of Reads'
    '10|Number of Reads to average'
    '0.0010|Standard deviation'
    '0.00 0.00 0.00 0.00|Default Blank Values 1x'
    '0.00 0.00 0.00 0.00|Default Blank Values 100x'
    'Current|Default Blank Values to save in data file (Current or Ave)'
    '138|Volume filtered (usually 138 or 142)'
    '8|Extraction/acetone volume (usually 10)'
    '7|Starting Bottle Number (usually 7)'
    '1|Proc #    (required for importing sta info)'
    '93.3 .7|Sta       (importable from hdr file, if available)'
    'ROS|Cast Type (importable from hdr file, if available)'
    '|Cast Date (importable from hdr file, if available)'
    '|Filtration Date (Last Sample)'
    '|Run Date (Last Sample)'
    '|Last analyst'
    '1|Tube count (incremented from last tube)'
    '3-1|Coproporphyrin Low standard'
    '1.530|Coproporphyrin Low running average'
    '2-5|Coproporphyrin High standard'
    '5.030|Coproporphyrin High running average'
    '47|Upper fluorometer limit,change if max reading differs'
    '0.010|blank upper limit for Bovark'
    '0.035|blank upper limit for VRAX'
    '01|01 = Printer online; 00 - no Printer available'
    '01|01 = Save database-friendly csv; 00 - no csv output'
    '|Open'
    '|Open'
    '|Open'
  )
  : >"$cfg.tmp"
  for nn in "${!settings[@]}"; do
    entry="${settings[$nn]}"
    printf '%-35s%02d - %s\r\n' "${entry%%|*}" "$nn" "${entry#*|}" >>"$cfg.tmp"
  done
  mv "$cfg.tmp" "$cfg"
fi

# The fluorometer reads its keys from this terminal when there is one; Ravo gets none of them.
if [ -t 0 ]; then
  build/bin/ravo-fluorometer --home "$RAVO_HOME" --port 1 <&0 &
else
  build/bin/ravo-fluorometer --home "$RAVO_HOME" --port 1 --quiet &
fi
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -L "$RAVO_HOME/com1" ] && break; sleep 0.1; done
build/bin/ravo </dev/null
