# Prints a short digest of a window's picture (an xwd dump on stdin), to tell frames apart.
# Usage: xwd -silent -id WID | window_digest.py
import hashlib
import struct
import sys

dump = sys.stdin.buffer.read()
header_size = struct.unpack(">I", dump[0:4])[0]
colours = struct.unpack(">I", dump[76:80])[0]
print(hashlib.md5(dump[header_size + 12 * colours:]).hexdigest()[:12])
