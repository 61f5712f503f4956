#!/usr/bin/env python3
"""Packs PNG pictures into one .ico file, one entry each, as the icon files of the desktop hold them.

Usage: PackIcon.py OUTPUT.ico PICTURE.png...
"""
import struct
import sys


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"PackIcon: {name} is not a PNG picture")
    width, height = struct.unpack(">II", data[16:24])
    if not 0 < width <= 256 or not 0 < height <= 256:
        sys.exit(f"PackIcon: {name} is {width} x {height}, more than an icon holds")
    return width, height


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pictures = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        pictures.append((png_size(data, name), data))
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for (width, height), data in pictures:
        # A side of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(header + entries + b"".join(data for _, data in pictures))


if __name__ == "__main__":
    main()
