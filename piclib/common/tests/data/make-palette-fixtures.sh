#!/bin/sh
# Writes the 1- and 4-bit BMPs whose colour count exceeds what their depth can index
# (no tool writes them): 4 x 2 pixels, every colour listed, the pixel data at the offset
# the file header gives, behind the whole palette.
set -e
cd "$(dirname "$0")"
python3 - <<'PY'
import struct

def bmp(name, bits, colours, rows):
    palette = b''.join(struct.pack('<BBBB', 10 * i, 20 + i, 200 - i, 0) for i in range(colours))
    line = (4 * bits + 7) // 8
    pixels = b''.join(bytes(row) + bytes((-line) % 4) for row in reversed(rows))
    info = struct.pack('<IiiHHIIiiII', 40, 4, 2, 1, bits, 0, len(pixels), 0, 0, colours, 0)
    offset = 14 + len(info) + len(palette)
    head = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
    open(name, 'wb').write(head + info + palette + pixels)

# Top row first; the palette has colours past the ones the depth can index.
bmp('bmp1many.bmp', 1, 5, [[0b10100000], [0b01010000]])
bmp('bmp4many.bmp', 4, 20, [[0x01, 0xEF], [0xF0, 0x21]])
PY
