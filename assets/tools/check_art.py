#!/usr/bin/env python3
"""Art checker for Pigmentus.

Rasterises every level picture (assets/stages/*.svg) with rsvg-convert at
512 x 512, samples it the way the game's colour checker does and verifies
that each picture is playable:

  * the 16-px grid (x, y = 0, 16, ..., 496) is sampled; pixels with
    alpha < 0.5 are transparent, pixels with r, g, b all < 0.3 are outline,
    pixels with r, g, b all > 0.85 are near-white (never an answer colour);
  * the remaining points are grouped by exact 8-bit colour, and colours that
    cover fewer than 5 points are dropped as rare;
  * a picture must keep between 2 and 6 colours, every kept colour must be
    mixable from the five starting inks (distance to their convex hull below
    a third of the match threshold), kept colours must be clearly distinct,
    and no more than 3 grid points may carry a dropped (rare) colour.

It also checks order.txt (every picture exactly once, st_haert first, colour
counts rising from easy to hard, ten pictures at a time), the SVG sources (size, outline width, no
text) and that backgrounds and UI images render at their declared size.

Standard library only, plus /usr/bin/rsvg-convert.  Exit status 0 = all good.

Usage: check_art.py [--assets DIR] [--verbose] [--only NAME ...]
"""

import argparse
import itertools
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

# --- the game's rules -------------------------------------------------------

SIZE = 512
GRID = 16
RARE_BELOW = 5                 # a colour on fewer points is dropped
MATCH_THRESHOLD = 0.15         # difference below which an ink matches
MAX_DIST = math.sqrt(3.0)      # difference = RGB distance / sqrt(3)
REACH_LIMIT = MATCH_THRESHOLD / 3.0
MIN_COLOURS, MAX_COLOURS = 2, 6
BLOCK = 10                     # pictures per step of the colour-count curve
MAX_STRAY_POINTS = 3           # grid points on unexplained dropped colours
SEAM_TOLERANCE = 0.02          # colour difference to a blend of neighbours
MIN_FILL_SEPARATION = 0.15     # raw RGB distance between two kept colours
STROKE_WIDTH = 8.0             # outline width of level pictures
FIRST_PICTURE = "st_haert"

INKS = {
    "red": (1.0, 0.0, 0.0),
    "blue": (0.0, 0.0, 1.0),
    "yellow": (1.0, 1.0, 0.0),
    "green": (0.0, 1.0, 0.0),
    "white": (1.0, 1.0, 1.0),
}
INK_NAMES = list(INKS)
STEPS = 24                     # blend weights in steps of 1/24


def is_transparent(a):
    return a < 0.5


def is_black(r, g, b):
    return r < 0.3 and g < 0.3 and b < 0.3


def is_whiteish(r, g, b):
    return r > 0.85 and g > 0.85 and b > 0.85


def difference(c1, c2):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(c1, c2))) / MAX_DIST


# --- PNG decoding -----------------------------------------------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """Returns (width, height, rows) with rows a list of RGBA bytearrays."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("PNG without IHDR")
    width, height, depth, ctype, _, _, interlace = header
    channels = {6: 4, 2: 3, 4: 2, 0: 1}.get(ctype)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError("unsupported PNG (depth %d, colour type %d, interlace %d)"
                         % (depth, ctype, interlace))
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    bpp = channels
    rows, prev, off = [], bytearray(stride), 0
    for _ in range(height):
        ftype = raw[off]
        line = bytearray(raw[off + 1:off + 1 + stride])
        off += 1 + stride
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif ftype == 2:
            line = bytearray((x + y) & 0xFF for x, y in zip(line, prev))
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif ftype == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], upleft)) & 0xFF
        elif ftype != 0:
            raise ValueError("bad PNG filter %d" % ftype)
        rows.append(line)
        prev = line
    if channels != 4:
        rows = [_to_rgba(r, channels) for r in rows]
    return width, height, rows


def _to_rgba(row, channels):
    out = bytearray()
    for i in range(0, len(row), channels):
        px = row[i:i + channels]
        if channels == 3:
            out += px + b"\xff"
        elif channels == 2:
            out += bytes((px[0], px[0], px[0], px[1]))
        else:
            out += bytes((px[0], px[0], px[0], 255))
    return out


def render(svg, png, width=None, height=None):
    cmd = ["rsvg-convert", "-f", "png", "-o", png]
    if width:
        cmd += ["-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    cmd.append(svg)
    res = subprocess.run(cmd, capture_output=True, text=True)
    if res.returncode != 0:
        raise RuntimeError("rsvg-convert failed on %s: %s" % (svg, res.stderr.strip()))
    with open(png, "rb") as fh:
        return decode_png(fh.read())


# --- reachability -----------------------------------------------------------

def _blends():
    """All blends of the five inks with weights k/24, as (colour, parts)."""
    out = []
    n = len(INK_NAMES)
    for cuts in itertools.combinations(range(STEPS + n - 1), n - 1):
        parts, last = [], -1
        for c in cuts:
            parts.append(c - last - 1)
            last = c
        parts.append(STEPS + n - 2 - last)
        col = tuple(sum(p * INKS[name][ch] for p, name in zip(parts, INK_NAMES)) / STEPS
                    for ch in range(3))
        out.append((col, tuple(parts)))
    return out


BLENDS = _blends()


def _refine(target, weights):
    """Projected-gradient polish of blend weights (simplex projection)."""
    w = list(weights)
    inks = [INKS[n] for n in INK_NAMES]
    for _ in range(200):
        mix = [sum(wi * ink[ch] for wi, ink in zip(w, inks)) for ch in range(3)]
        err = [m - t for m, t in zip(mix, target)]
        grad = [2 * sum(e * ink[ch] for ch, e in enumerate(err)) for ink in inks]
        w = _project_simplex([wi - 0.1 * gi for wi, gi in zip(w, grad)])
    mix = [sum(wi * ink[ch] for wi, ink in zip(w, inks)) for ch in range(3)]
    return difference(mix, target)


def _project_simplex(v):
    u = sorted(v, reverse=True)
    css, rho, theta = 0.0, 0, 0.0
    for i, ui in enumerate(u, 1):
        css += ui
        t = (css - 1) / i
        if ui - t > 0:
            rho, theta = i, t
    return [max(x - theta, 0.0) for x in v]


def reachability(colour):
    """(distance to the ink hull, simplest recipe close to the colour)."""
    best, best_parts = 9.0, None
    for col, parts in BLENDS:
        d = difference(col, colour)
        if d < best:
            best, best_parts = d, parts
    dist = min(best, _refine(colour, [p / STEPS for p in best_parts]))
    # simplest recipe: fewest total parts within a small tolerance
    recipe = None
    for total in range(1, 9):
        cands = []
        for col, parts in BLENDS:
            if any((p * total) % STEPS for p in parts):
                continue
            d = difference(col, colour)
            if d <= dist + 0.01:
                cands.append((d, parts))
        if cands:
            d, parts = min(cands)
            recipe = " + ".join("%d %s" % (p * total // STEPS, n)
                                for p, n in zip(parts, INK_NAMES) if p)
            break
    return dist, recipe or "-"


# --- picture analysis -------------------------------------------------------

class Analysis:
    def __init__(self, name):
        self.name = name
        self.counts = {}         # 8-bit colour -> grid points (in scan order)
        self.transparent = 0
        self.outline = 0
        self.white = 0
        self.kept = []           # [(colour8, points)]
        self.rare = []           # dropped colours: [(colour8, points)]
        self.seams = []          # dropped colours that are edge blends
        self.strays = []         # dropped colours that are not
        self.errors = []
        self.max_reach = 0.0
        self.reach = {}
        self.solid = {}          # colour8 -> points inside a flat 3x3 patch


def analyse(name, rows):
    an = Analysis(name)
    for x in range(0, SIZE, GRID):          # columns outer, as the game scans
        for y in range(0, SIZE, GRID):
            i = 4 * x
            r8, g8, b8, a8 = rows[y][i:i + 4]
            # rsvg-convert writes straight (non-premultiplied) alpha
            r, g, b, a = r8 / 255, g8 / 255, b8 / 255, a8 / 255
            if is_transparent(a):
                an.transparent += 1
            elif is_black(r, g, b):
                an.outline += 1
            elif is_whiteish(r, g, b):
                an.white += 1
            else:
                key = (r8, g8, b8)
                an.counts[key] = an.counts.get(key, 0) + 1
                if _is_solid(rows, x, y):
                    an.solid[key] = an.solid.get(key, 0) + 1
    an.kept = [(c, n) for c, n in an.counts.items() if n >= RARE_BELOW]
    an.rare = [(c, n) for c, n in an.counts.items() if n < RARE_BELOW]
    return an


def _is_solid(rows, x, y):
    """The pixel at (x, y) and its 8 neighbours have the same RGBA value."""
    px = rows[y][4 * x:4 * x + 4]
    for yy in (y - 1, y, y + 1):
        if not 0 <= yy < len(rows):
            return False
        for xx in (x - 1, x + 1) if yy == y else (x - 1, x, x + 1):
            if not 0 <= xx < SIZE or rows[yy][4 * xx:4 * xx + 4] != px:
                return False
    return True


def edge_is_clear(rows):
    """True when the outermost pixel ring of the picture is transparent."""
    w = len(rows[0]) // 4
    for y in (0, len(rows) - 1):
        if any(rows[y][4 * x + 3] >= 128 for x in range(w)):
            return False
    for row in rows:
        if row[3] >= 128 or row[4 * (w - 1) + 3] >= 128:
            return False
    return True


def judge(an, rows):
    n = len(an.kept)
    if n < MIN_COLOURS or n > MAX_COLOURS:
        an.errors.append("%d kept colours (allowed %d..%d)" % (n, MIN_COLOURS, MAX_COLOURS))
    for col, pts in an.kept:
        c = tuple(v / 255 for v in col)
        d, recipe = reachability(c)
        an.reach[col] = (d, recipe)
        an.max_reach = max(an.max_reach, d)
        if d >= REACH_LIMIT:
            an.errors.append("colour %s is %.3f from the ink mixes (limit %.3f)"
                             % (hexcol(col), d, REACH_LIMIT))
    for (c1, _), (c2, _) in itertools.combinations(an.kept, 2):
        d = math.sqrt(sum((a - b) ** 2 for a, b in zip(c1, c2))) / 255
        if d < MIN_FILL_SEPARATION:
            an.errors.append("colours %s and %s are too alike (%.3f)"
                             % (hexcol(c1), hexcol(c2), d))
    ends = [tuple(v / 255 for v in c) for c, _ in an.kept] + OUTLINE_ENDS + [(1.0, 1.0, 1.0)]
    for col, pts in an.rare:
        if blend_distance(tuple(v / 255 for v in col), ends) < SEAM_TOLERANCE:
            an.seams.append((col, pts))
        else:
            an.strays.append((col, pts))
    stray = sum(p for _, p in an.strays)
    if stray > MAX_STRAY_POINTS:
        an.errors.append("%d grid points on stray colours that are no edge blend "
                         "(allowed %d): %s" % (stray, MAX_STRAY_POINTS,
                         ", ".join("%s x%d" % (hexcol(c), p) for c, p in an.strays)))
    # a flat fill has grid points whose neighbourhood is the same colour;
    # a colour found only next to other colours is an edge seam or a gradient
    for col, pts in an.kept:
        solid = an.solid.get(col, 0)
        if solid < RARE_BELOW:
            an.errors.append("kept colour %s (%d points) is flat at only %d of them: "
                             "an anti-aliased seam or a gradient" % (hexcol(col), pts, solid))
    if not edge_is_clear(rows):
        an.errors.append("the picture touches its border (no transparent margin)")


OUTLINE_ENDS = [(0.0, 0.0, 0.0), (26 / 255,) * 3]


def _segment_distance(c, a, b):
    ab = [y - x for x, y in zip(a, b)]
    den = sum(v * v for v in ab)
    t = 0.0 if den == 0 else sum((ci - ai) * v for ci, ai, v in zip(c, a, ab)) / den
    t = min(1.0, max(0.0, t))
    return difference(c, [ai + t * v for ai, v in zip(a, ab)])


def blend_distance(c, ends, pairs_only=False):
    """Smallest difference between c and a mix of two (or three) of `ends`:
    how an anti-aliased edge pixel between neighbouring regions looks."""
    best = min((_segment_distance(c, a, b)
                for a, b in itertools.combinations(ends, 2)), default=9.0)
    if pairs_only or best < SEAM_TOLERANCE:
        return best
    n = 24
    for a, b, d in itertools.combinations(ends, 3):
        for i in range(n + 1):
            for j in range(n + 1 - i):
                k = n - i - j
                mix = [(i * x + j * y + k * z) / n for x, y, z in zip(a, b, d)]
                best = min(best, difference(c, mix))
    return best


def hexcol(c):
    return "#%02x%02x%02x" % c


# --- source checks ----------------------------------------------------------

SVG_NS = "{http://www.w3.org/2000/svg}"


def _style_props(el):
    props = {}
    for part in (el.get("style") or "").split(";"):
        if ":" in part:
            k, v = part.split(":", 1)
            props[k.strip()] = v.strip()
    for k in ("stroke-width", "stroke", "stroke-linejoin", "stroke-linecap"):
        if el.get(k) is not None:
            props[k] = el.get(k)
    return props


def _css_props(root):
    """stroke widths declared in <style> blocks."""
    text = "".join((s.text or "") for s in root.iter(SVG_NS + "style"))
    return re.findall(r"stroke-width\s*:\s*([0-9.]+)", text)


def check_svg_source(path, size, stroke=None):
    errs = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as exc:
        return ["not well-formed XML: %s" % exc]
    if root.tag != SVG_NS + "svg":
        errs.append("root element is not <svg> in the SVG namespace")
    w, h = size
    if root.get("width") != str(w) or root.get("height") != str(h):
        errs.append("width/height are %s x %s, expected %d x %d"
                    % (root.get("width"), root.get("height"), w, h))
    vb = (root.get("viewBox") or "").split()
    if vb != ["0", "0", str(w), str(h)]:
        errs.append("viewBox is '%s', expected '0 0 %d %d'" % (root.get("viewBox"), w, h))
    for el in root.iter():
        tag = el.tag.replace(SVG_NS, "")
        if tag in ("text", "tspan", "textPath", "image", "foreignObject"):
            errs.append("uses <%s> (pictures are drawn, no text or embedded images)" % tag)
        if tag in ("linearGradient", "radialGradient", "filter", "pattern") and stroke:
            errs.append("uses <%s> (level fills must be flat)" % tag)
    if stroke is not None:
        widths = set(_css_props(root))
        for el in root.iter():
            sw = _style_props(el).get("stroke-width")
            if sw is not None:
                widths.add(sw)
        bad = sorted(wd for wd in widths if float(wd) != stroke)
        if bad:
            errs.append("stroke widths %s (outlines are %g px)" % (", ".join(bad), stroke))
    return errs


# --- main -------------------------------------------------------------------

UI_SIZES = {
    "easel.svg": (1024, 1280),
    "palette.svg": (1000, 560),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--assets", default=os.path.dirname(here))
    ap.add_argument("--verbose", "-v", action="store_true")
    ap.add_argument("--only", nargs="*", help="check only these pictures")
    args = ap.parse_args()

    if not shutil.which("rsvg-convert"):
        print("rsvg-convert not found (install librsvg2-bin)")
        return 2

    stages_dir = os.path.join(args.assets, "stages")
    names = sorted(f[:-4] for f in os.listdir(stages_dir) if f.endswith(".svg"))
    failures = []
    tmp = tempfile.mkdtemp(prefix="check_art_")
    try:
        order = check_order(stages_dir, names, failures)
        play = [n for n in order if n in names] + [n for n in names if n not in order]
        if args.only:
            play = [n for n in play if n in args.only]
        results = []
        for name in play:
            svg = os.path.join(stages_dir, name + ".svg")
            src_errs = check_svg_source(svg, (SIZE, SIZE), STROKE_WIDTH)
            if not re.fullmatch(r"st_[a-z]+", name):
                src_errs.append("name must be st_<word> in lower case")
            w, h, rows = render(svg, os.path.join(tmp, name + ".png"))
            an = analyse(name, rows)
            an.errors[:0] = src_errs
            if (w, h) != (SIZE, SIZE):
                an.errors.append("renders at %d x %d" % (w, h))
            judge(an, rows)
            results.append(an)
            report(an, args.verbose)
            failures += ["%s: %s" % (name, e) for e in an.errors]
        if not args.only:
            check_progression(results, failures)
            check_other(args.assets, tmp, failures)
        summary(results)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

    if failures:
        print("\nFAILED (%d problem%s):" % (len(failures), "" if len(failures) == 1 else "s"))
        for f in failures:
            print("  - " + f)
        return 1
    print("\nall art checks passed")
    return 0


def check_order(stages_dir, names, failures):
    path = os.path.join(stages_dir, "order.txt")
    if not os.path.exists(path):
        failures.append("stages/order.txt is missing")
        return []
    with open(path) as fh:
        order = [ln.strip() for ln in fh if ln.strip()]
    if not order or order[0] != FIRST_PICTURE:
        failures.append("order.txt must start with %s" % FIRST_PICTURE)
    seen = set()
    for n in order:
        if n in seen:
            failures.append("order.txt lists %s twice" % n)
        seen.add(n)
        if n not in names:
            failures.append("order.txt lists %s but stages/%s.svg does not exist" % (n, n))
    for n in names:
        if n not in seen:
            failures.append("stages/%s.svg is not in order.txt" % n)
    return order


def check_progression(results, failures):
    """Colour counts rise from easy to hard over the game: the first picture is
    a 2-colour one (the tutorial), and the mean colour count of each block of
    BLOCK pictures is no lower than the block before. Single easier pictures
    inside a block are the breathers the level order places on purpose; the
    finer curve is the level tool's difficulty measure (pigmentus-level
    difficulty --suggest-order)."""
    if results and len(results[0].kept) != 2:
        failures.append("%s (first picture) has %d colours, the tutorial needs 2"
                        % (results[0].name, len(results[0].kept)))
    means = []
    for start in range(0, len(results), BLOCK):
        block = results[start:start + BLOCK]
        means.append(sum(len(an.kept) for an in block) / len(block))
    for i in range(1, len(means)):
        if means[i] < means[i - 1]:
            failures.append("levels %d-%d average %.1f colours, fewer than the %.1f of the ten before (easy first)"
                            % (i * BLOCK + 1, min((i + 1) * BLOCK, len(results)), means[i], means[i - 1]))


def check_other(assets, tmp, failures):
    """Backgrounds and UI images: well-formed, no text, render at their size."""
    groups = [("backgrounds", lambda f: (1080, 1920)),
              ("ui", lambda f: UI_SIZES.get(f, (256, 256)))]
    for folder, size_of in groups:
        d = os.path.join(assets, folder)
        if not os.path.isdir(d):
            failures.append("%s/ is missing" % folder)
            continue
        for f in sorted(os.listdir(d)):
            if not f.endswith(".svg"):
                continue
            path = os.path.join(d, f)
            size = size_of(f)
            for e in check_svg_source(path, size):
                failures.append("%s/%s: %s" % (folder, f, e))
            try:
                w, h, rows = render(path, os.path.join(tmp, "x.png"))
            except (RuntimeError, ValueError) as exc:
                failures.append("%s/%s: %s" % (folder, f, exc))
                continue
            if (w, h) != size:
                failures.append("%s/%s renders at %d x %d" % (folder, f, w, h))
            if not any(row[3::4].count(0) < w for row in rows):
                failures.append("%s/%s renders fully transparent" % (folder, f))


def report(an, verbose):
    print("%s: %d colour%s" % (an.name, len(an.kept), "" if len(an.kept) == 1 else "s"))
    for col, pts in an.kept:
        d, recipe = an.reach.get(col, (float("nan"), "-"))
        print("    (%3d,%3d,%3d) %s  points %3d  reach %.4f  mix %s"
              % (col + (hexcol(col), pts, d, recipe)))
    print("    outline %d, near-white %d, transparent %d; dropped as rare: %d edge-seam "
          "point%s, %d stray point%s"
          % (an.outline, an.white, an.transparent, sum(p for _, p in an.seams),
             "" if sum(p for _, p in an.seams) == 1 else "s",
             sum(p for _, p in an.strays), "" if sum(p for _, p in an.strays) == 1 else "s"))
    if verbose and an.rare:
        print("    dropped: " + ", ".join("%s x%d" % (hexcol(c), p) for c, p in an.rare))
    for e in an.errors:
        print("    !! " + e)


def summary(results):
    print("\n%-16s %7s %6s %9s %6s %6s" % ("picture", "colours", "min pt", "max reach",
                                           "seams", "stray"))
    for an in results:
        print("%-16s %7d %6d %9.4f %6d %6d" % (
            an.name, len(an.kept), min([p for _, p in an.kept] or [0]),
            an.max_reach, sum(p for _, p in an.seams), sum(p for _, p in an.strays)))
    print("(reach = colour difference to the nearest ink mix, limit %.3f; "
          "difference = RGB distance / sqrt 3)" % REACH_LIMIT)


if __name__ == "__main__":
    sys.exit(main())
