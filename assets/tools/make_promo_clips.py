#!/usr/bin/env python3
"""Draws the cross-promotion clips of our other apps: each frame an SVG, rasterised with
rsvg-convert, all frames written as one looping GIF into assets/cross_promotion/.

    python3 assets/tools/make_promo_clips.py

Only the standard library and rsvg-convert are needed. Frames use a fixed palette of flat colours
(anti-aliased edges snap to the nearest), so the files stay small.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SIZE = 200
FRAMES = 24
DELAY_CS = 8  # hundredths of a second per frame: 24 frames, about two seconds a loop

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cross_promotion")

# Flat colours of the two clips; edges between them snap to the nearest of these.
PALETTE = [
    (0xff, 0xf6, 0xe6), (0x3b, 0x2a, 0x22), (0xff, 0x80, 0x80), (0x80, 0x80, 0xff), (0xff, 0xff, 0x80),
    (0x80, 0xff, 0x80), (0xff, 0xbf, 0x80), (0x55, 0xaa, 0xaa), (0xbf, 0xbf, 0xff), (0x00, 0xbf, 0x40),
    (0xff, 0xff, 0xff), (0xff, 0x80, 0x00), (0xbf, 0x80, 0xbf), (0x9a, 0x8a, 0x80), (0xd9, 0xce, 0xc0),
    (0x6e, 0x5a, 0x50),
]


def tidy_tiles(t):
    """Tidy Tiles: a 3 x 3 board where one tile slides into the gap and back."""
    colours = ["#ff8080", "#8080ff", "#ffff80", "#80ff80", "#ffbf80", "#55aaaa", "#bfbfff", "#bf80bf"]
    cell, gap, origin = 52, 6, 19
    slide = (1 - math.cos(2 * math.pi * t)) / 2  # 0 -> 1 -> 0 over the loop
    parts = [f'<rect width="{SIZE}" height="{SIZE}" fill="#fff6e6"/>',
             f'<rect x="12" y="12" width="176" height="176" rx="18" fill="#d9cec0"/>']
    index = 0
    for row in range(3):
        for col in range(3):
            if (row, col) == (2, 2):
                continue
            x = origin + col * (cell + gap)
            y = origin + row * (cell + gap)
            if (row, col) == (2, 1):
                x += slide * (cell + gap)
            parts.append(f'<rect x="{x:.1f}" y="{y}" width="{cell}" height="{cell}" rx="10" '
                         f'fill="{colours[index]}" stroke="#3b2a22" stroke-width="4"/>')
            index += 1
    # A sparkle over the board when the tile sits home.
    if slide > 0.9:
        parts.append('<path d="M160 30 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 l14 -6 z" fill="#ffffff" '
                     'stroke="#3b2a22" stroke-width="3"/>')
    return parts


def kite_hop(t):
    """Kite Hop: a kite bobbing over green hills while a cloud drifts by."""
    phase = 2 * math.pi * t
    kx, ky = 100 + 18 * math.sin(phase), 78 + 12 * math.sin(2 * phase)
    tilt = 12 * math.sin(phase)
    cloud = -60 + (SIZE + 120) * t
    tail = " ".join(f"{kx + 6 * math.sin(phase * 2 + i):.1f},{ky + 40 + i * 14:.1f}" for i in range(6))
    return [
        f'<rect width="{SIZE}" height="{SIZE}" fill="#bfbfff"/>',
        f'<g transform="translate({cloud:.1f} 40)"><ellipse cx="0" cy="0" rx="34" ry="14" fill="#ffffff"/>'
        '<ellipse cx="16" cy="-10" rx="18" ry="14" fill="#ffffff"/></g>',
        '<path d="M-10 200 L-10 150 Q50 110 110 150 T210 140 L210 200 Z" fill="#80ff80" stroke="#3b2a22" '
        'stroke-width="4"/>',
        '<path d="M-10 200 L-10 175 Q70 150 140 178 T210 170 L210 200 Z" fill="#00bf40" stroke="#3b2a22" '
        'stroke-width="4"/>',
        f'<polyline points="{kx:.1f},{ky + 40:.1f} {tail}" fill="none" stroke="#3b2a22" stroke-width="3"/>',
        f'<line x1="{kx:.1f}" y1="{ky:.1f}" x2="40" y2="170" stroke="#6e5a50" stroke-width="2"/>',
        f'<g transform="rotate({tilt:.1f} {kx:.1f} {ky:.1f})">'
        f'<path d="M{kx:.1f} {ky - 40:.1f} L{kx + 28:.1f} {ky:.1f} L{kx:.1f} {ky + 40:.1f} L{kx - 28:.1f} {ky:.1f} Z" '
        'fill="#ff8000" stroke="#3b2a22" stroke-width="4"/>'
        f'<path d="M{kx:.1f} {ky - 40:.1f} L{kx:.1f} {ky + 40:.1f} M{kx - 28:.1f} {ky:.1f} L{kx + 28:.1f} {ky:.1f}" '
        'stroke="#3b2a22" stroke-width="3"/></g>',
    ]


CLIPS = {"tidy_tiles": tidy_tiles, "kite_hop": kite_hop}


def svg(parts):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">' + "".join(parts) + "</svg>")


def read_png(path):
    """RGB(A) rows of an 8-bit, non-interlaced RGB or RGBA PNG (what rsvg-convert writes), and
    the bytes per pixel."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG layout"
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xff
            elif kind == 2:
                line[i] = (line[i] + b) & 0xff
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xff
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xff
        rows.append(line)
        prev = line
    return width, height, rows, bpp


def nearest(rgb, cache={}):
    if rgb not in cache:
        cache[rgb] = min(range(len(PALETTE)),
                         key=lambda i: sum((p - q) ** 2 for p, q in zip(PALETTE[i], rgb)))
    return cache[rgb]


def lzw(indices, min_code_size):
    """GIF's variable-length LZW, packed into 255-byte sub-blocks."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    size, next_code, out, bits, nbits = min_code_size + 1, end + 1, bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xff)
            bits >>= 8
            nbits -= 8

    emit(clear)
    current = b""
    for index in indices:
        candidate = current + bytes([index])
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            size, next_code = min_code_size + 1, end + 1
        current = bytes([index])
    if current:
        emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xff)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return blocks + b"\x00"


def write_gif(path, frames, width, height):
    table = bytearray()
    for rgb in PALETTE + [(0, 0, 0)] * (16 - len(PALETTE)):
        table += bytes(rgb)
    gif = bytearray(b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF3, 0, 0) + table)
    gif += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for indices in frames:
        gif += b"\x21\xf9\x04\x04" + struct.pack("<H", DELAY_CS) + b"\x00\x00"  # keep the frame, no transparency
        gif += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        gif += bytes([4]) + lzw(indices, 4)
    gif += b"\x3b"
    with open(path, "wb") as f:
        f.write(gif)


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, draw in CLIPS.items():
            frames = []
            for i in range(FRAMES):
                svg_path, png_path = os.path.join(work, f"{name}-{i}.svg"), os.path.join(work, f"{name}-{i}.png")
                with open(svg_path, "w") as f:
                    f.write(svg(draw(i / FRAMES)))
                subprocess.run(["rsvg-convert", "-f", "png", "-o", png_path, svg_path], check=True)
                width, height, rows, bpp = read_png(png_path)
                frames.append([nearest((row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]))
                               for row in rows for x in range(width)])
            path = os.path.join(OUT, f"clip_{name}.gif")
            write_gif(path, frames, width, height)
            print(f"{path}: {os.path.getsize(path)} bytes, {FRAMES} frames")
    return 0


if __name__ == "__main__":
    sys.exit(main())
