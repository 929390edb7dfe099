#!/usr/bin/env python3
"""Stores a capture of the program small enough to keep in the repository: the PNG is read
(8-bit RGB or RGBA, not interlaced), its alpha dropped, each channel rounded to 5 bits and the
result written as an RGB PNG compressed as far as zlib goes. Only the standard library is used.

    shrinkpng.py IN.png OUT.png
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("shrinkpng: %s is no PNG file" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit("shrinkpng: %s is not an 8-bit RGB or RGBA image without interlacing" % path)
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = bytearray()
    for line in rows:
        # the "sub" filter: each byte as the difference to the same channel of the pixel before
        raw.append(1)
        raw += bytes((line[x] - (line[x - 3] if x >= 3 else 0)) & 255 for x in range(len(line)))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: shrinkpng.py IN.png OUT.png")
    width, height, bpp, rows = read_png(sys.argv[1])
    rgb = []
    for line in rows:
        out = bytearray()
        for x in range(0, len(line), bpp):
            # to 5 bits, the remaining three filled from the top ones so that white stays white
            for v in line[x:x + 3]:
                v &= 0xF8
                out.append(v | (v >> 5))
        rgb.append(out)
    write_png(sys.argv[2], width, height, rgb)


if __name__ == "__main__":
    main()
