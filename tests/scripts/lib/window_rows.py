# Prints a digest of a window picture's rows FIRST..LAST (an xwd dump on stdin), so that a part of the
# frame can be compared across grabs. Usage: xwd -silent -id WID | window_rows.py FIRST LAST
import hashlib
import struct
import sys

dump = sys.stdin.buffer.read()
header_size = struct.unpack(">I", dump[0:4])[0]
height = struct.unpack(">I", dump[20:24])[0]
bytes_per_line = struct.unpack(">I", dump[48:52])[0]
colours = struct.unpack(">I", dump[76:80])[0]
pixels = dump[header_size + 12 * colours:]
first, last = int(sys.argv[1]), min(int(sys.argv[2]), height - 1)
print(hashlib.md5(pixels[first * bytes_per_line:(last + 1) * bytes_per_line]).hexdigest()[:12])
