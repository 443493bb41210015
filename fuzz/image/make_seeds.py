#!/usr/bin/env python3
"""Writes the seed PNGs of png_decode_fuzz into seeds/: one small file per colour type, bit depth
and interlace the decoder must handle, so the fuzzer starts past the signature and checksums."""
import os
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
    os.makedirs(out, exist_ok=True)
    seeds = {
        "rgba8.png": png(3, 2, 8, 6, [bytes(range(12)), bytes(range(12, 24))]),
        "gray16.png": png(2, 2, 16, 0, [b"\x00\x00\xff\xff", b"\x80\x00\x12\x34"]),
        "palette_trns.png": png(4, 1, 2, 3, [b"\x1b"],
                                extra=chunk(b"PLTE", b"\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff")
                                + chunk(b"tRNS", b"\x00\x80")),
        "gray_alpha8.png": png(1, 1, 8, 4, [b"\x40\xc0"], extra=chunk(b"gAMA", struct.pack(">I", 45455))),
        # Adam7 rows of a 2 x 2 RGB image: passes 1, 6 and 7 hold its pixels.
        "rgb8_interlaced.png": png(2, 2, 8, 2, [b"\x01\x02\x03", b"\x04\x05\x06", b"\x07\x08\x09\x0a\x0b\x0c"],
                                   interlace=1),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
