#!/usr/bin/env python3
"""write_bmp1.py - turns a binary PPM/PGM picture into a 1-bit, bottom-up, uncompressed BMP.

Pixels darker than the threshold become palette index 0 (black), all others index 1 (white).
The file has a 14-byte file header, a 40-byte information header and a two-entry palette, so
the pixel data starts at byte 62; each row is padded to a multiple of 4 bytes.

Usage: write_bmp1.py INPUT.ppm OUTPUT.bmp [--ppm-x 3790] [--ppm-y 3800] [--threshold 128]
"""
import argparse
import struct
import sys


def read_netpbm(path):
    """Returns (width, height, gray rows) of a binary PGM (P5) or PPM (P6) file, 8 bits."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    fields = []
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            while data[pos : pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not data[pos : pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1  # the single blank after the maximum value
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic not in (b"P5", b"P6") or maxval != 255:
        sys.exit(f"{path}: need an 8-bit binary PGM or PPM, got {magic!r} max {maxval}")
    channels = 3 if magic == b"P6" else 1
    stride = width * channels
    if len(data) - pos < stride * height:
        sys.exit(f"{path}: pixel data is short")
    rows = []
    for y in range(height):
        row = data[pos + y * stride : pos + (y + 1) * stride]
        if channels == 3:
            rows.append([(row[3 * i] * 299 + row[3 * i + 1] * 587 + row[3 * i + 2] * 114) // 1000
                         for i in range(width)])
        else:
            rows.append(list(row))
    return width, height, rows


def bmp1_bytes(width, height, rows, threshold, ppm_x, ppm_y):
    """Builds the whole BMP file: headers, palette (0 black, 1 white) and rows bottom-up."""
    row_bytes = (width + 31) // 32 * 4
    image_size = row_bytes * height
    offset = 14 + 40 + 8
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, image_size,
                              ppm_x, ppm_y, 0, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    out = bytearray(file_header + info_header + palette)
    for y in range(height - 1, -1, -1):
        packed = bytearray(row_bytes)
        row = rows[y]
        for x in range(width):
            if row[x] >= threshold:
                packed[x >> 3] |= 0x80 >> (x & 7)
        out += packed
    return bytes(out)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("input")
    p.add_argument("output")
    p.add_argument("--ppm-x", type=int, default=3790, help="horizontal pixels per metre")
    p.add_argument("--ppm-y", type=int, default=3800, help="vertical pixels per metre")
    p.add_argument("--threshold", type=int, default=128)
    a = p.parse_args()
    width, height, rows = read_netpbm(a.input)
    with open(a.output, "wb") as f:
        f.write(bmp1_bytes(width, height, rows, a.threshold, a.ppm_x, a.ppm_y))


if __name__ == "__main__":
    main()
