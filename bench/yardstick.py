#!/usr/bin/env python3
"""The yardstick: what reading a fluorometer costs at the least. Reads the pseudo-terminal named
by its argument with select, parses each reading after its first "=" and keeps a 10-wide mean and SD."""
import math, os, select, sys, tty

fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
tty.setraw(fd)
window, pending, count = [0.0] * 10, b"", 0
while True:
    select.select([fd], [], [])
    try:
        data = os.read(fd, 4096)
    except BlockingIOError:
        continue
    if not data:
        break
    pending += data
    *lines, pending = pending.split(b"\n")
    for line in lines:
        if b"RAW)" in line and b"=" in line:
            window[count % 10] = float(line.split(b"=", 1)[1][:7] or 0)
            count += 1
            mean = sum(window) / 10
            sd = math.sqrt(abs(sum(v * v for v in window) - 10 * mean * mean) / 9)
