#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/<target>/: the test fixtures, files of the shapes the
program writes and reads, and the inputs that once broke a parser. Run from the repository root."""
import os

ROOT = 'fuzz/corpus'


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode('latin-1')
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def crlf(lines):
    return '\r\n'.join(lines) + '\r\n'


cfg = open('tests/fixtures/settings/default.cfg', 'rb').read().decode('latin-1')
lines = cfg.split('\r\n')
put('settings', 'default.cfg', cfg)
put('settings', 'empty.cfg', '')
put('settings', 'binary.cfg', bytes(range(256)) * 4)
put('settings', 'bom.cfg', '\xef\xbb\xbf' + cfg)
put('settings', 'lf-only.cfg', '\n'.join(lines))
put('settings', 'truncated.cfg', crlf(lines[:5]))
for name, nn, value in [('nul-fluorometer', 6, 'BO\0VARK'), ('setting11-zero', 11, '0'),
                        ('setting11-negative', 11, '-5'), ('data-path-parent', 3, '..\\..\\x\\'),
                        ('port-settings-bad', 10, '9600,q,9,3')]:
    changed = list(lines)
    changed[nn] = value.ljust(35) + changed[nn][35:]
    put('settings', name + '.cfg', '\r\n'.join(changed))

head = ['90.90', 'BOVARK', '0.0 0.0 0.0 0.0', '0.0 0.0 0.0 0.0', '001   3 0.00987 2.011']
base_row = '2 07    3  138 8 '
put('station', 'base.txt', crlf(head + [base_row, '2 08    3  138 8 ', '2 09    3  138 8 ']))
put('station', 'run.txt', crlf(head + ["2   7   10  138  8   1 '1'   01234   00567",
                                       "2   8   20  138  8   1 '1' -990000 -990000"]))
put('station', 'filv-fills-width.txt', crlf(head + ["2   7   10  138.5  8   1 '1'   01234   00567"]))
put('station', 'extv-fills-width.txt', crlf(head + ["2   7   10  138  10.0   1 '1'   12345   06789"]))
put('station', 'dpt-fills-width.txt', crlf(head + ["2   7 1000.5  138  8   1 '1'   01234   00567"]))
put('station', 'blank-row.txt', crlf(head + [base_row, '', '2 09    3  138 8 ']))
put('station', 'tabs.txt', crlf(head + ['2\t07\t3\t138\t8', '2\t08\t3\t138\t8']))
put('station', 'commas.txt', crlf(head + ['2,07,3,138,8', '2,08,3,138,8']))
put('station', 'second-cast.txt', crlf(head + [base_row, '2 01    3  138 8 ', '2 02    3  138 8 ']))
put('station', 'wide.txt', crlf(head + ['2 07 3 138 8 1 2 3 4 5 6 7 8 9 10 11 12']))
put('station', 'bom.txt', '\xef\xbb\xbf' + crlf(head + [base_row]))

hdr = ['** Station: 90.90', '* Cast Type: CTD', '* UpLoad Time = May 13 2003 12:00:00']
marks = ['  1 mark  pos 1   Jul 15 2007 10:05:00', '  2 mark  pos 2   Jul 15 2007 11:40:00']
put('ctd', 'cast.txt', crlf(hdr) + '@@@\n' + crlf(marks))
put('ctd', 'long-year.txt', crlf(hdr) + '@@@\n' + crlf(['  1 mark  pos 1   May 99999999999 2003']))
put('ctd', 'long-day.txt', '@@@\n' + crlf(['  1 mark  pos 1   May 99999999999999999999 2003 12:00:00']))
put('ctd', 'other-forms.txt', '@@@\n' + crlf(['  1 mark 13 May 2003 12:00:00', '  2 mark 5/13/2003 1:05:00 PM',
                                              '  3 mark 2003-05-13 13:05:00', '  4 mark 5/13/2003 13:05:00']))
put('ctd', 'year-end.txt', '@@@\n' + crlf(['  1 mark  pos 1   Dec 31 9999 23:30:00']))

put('review', 'cruise.txt', crlf(['93.3 70.0', 'BOVARK', '0.0041 0.0041 0.0041 0.0041',
                                 '0.0041 0.0041 0.0041 0.0041', '001  2  0.00987  2.011',
                                 '2   7  150  138  8   1 \'1\'   02752   02049',
                                 '2   8   10  138  8   1 \'1\' -990000 -990000']) + '@@@\n'
    + crlf(['0.0040', '0.0042']) + '@@@\n'
    + crlf(['CruzID,OccLine', '0707SC,93.3,70.0,001,7,88,138,8,0.0041,0.2752,0.2049,0.080,150,'
            '7/15/2007,4:52:40 AM,7/15/2007,13:05:09,TQR,BOVARK,1.5,5.0,0.00987,2.011,ROS,,"a,b",'])
    + '@@@\n' + crlf(['* NMEA Latitude = 33 29.69 N', '* NMEA Longitude = 122 32.41 W',
                      '* NMEA UTC (Time) = Jul 15 2007 02:58:41']) + '@@@\n'
    + crlf(['Line.Sta,latitude,longitude', '93.3 80.0,32.9,-121.1']))
put('history', 'readings.txt', crlf(['0.0050', '0.0060', '0.0040']))
put('history', '41-digits.txt', crlf(['0.0050', '1' * 41, '0.0040']))
put('history', 'huge.txt', crlf(['1e308', '1e308', '-1e308']))
put('history', 'empty.txt', '')
put('history', 'short-lines.txt', crlf(['1', '2', 'x']))


def raw(v):
    return 'F=%7.4f (RAW)\r\n' % v


# The serial target's first byte: the averaging window and Autoread (0x80); 0xFF cuts reads.
put('serial', 'readings.txt', '\x05' + raw(0.1234) + raw(0.1240) + raw(0.1236))
put('serial', 'autoread.txt', '\x83' + '\xff'.join(raw(0.5 + i / 1000) for i in range(12)))
put('serial', 'split.txt', '\x02F=  0.12\xff34 (RA\xffW)\r\n\xff' + raw(0.2))
put('serial', 'no-marker.txt', '\x01' + 'x' * 70000)
put('serial', 'offscale.txt', '\x81' + '\xff'.join(raw(99.0) for i in range(15)))
put('serial', 'garbage.txt', '\x84F=-1e308 (RAW)\r\n\xffF=nan (RAW)\r\n\xff=99999999999 (RAW)')

texts = ['0', '0.1234', '-0.5', ' 1 2 3.4.5', '1e308', '9' * 23, '32767.5', '-32768.5', '2.675', 'abc',
         '5/13/2003 1:05:00 PM', '9600,n,8,1', '115200,e,7,1.5', 'May 13 2003 12:00:00', '-990000',
         '00567', '.5', '+-1', '9' * 400, 'May 99999999999 2003']
for i, t in enumerate(texts):
    put('text', 'text%02d' % i, t)
