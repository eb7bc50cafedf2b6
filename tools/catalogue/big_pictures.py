#!/usr/bin/env python3
"""Draws the large built-in pictures (the category "Big pictures") and writes their picture files.

Each scene is drawn here, cell by cell, in flat colours from a palette of its own, saved as a PNG of
one pixel per cell and turned into a picture file by `hueset-tool pixelize`, which keeps those
colours as the picture's palette. The category entry is added to (or replaced in) catalogue.json;
the other categories are left as they are. Nothing but the standard library is needed.

    cmake --build build/release --target hueset-tool
    python3 tools/catalogue/big_pictures.py --build build/release

The output is the same on every run, so a diff shows what a change did.
"""

import argparse
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

CATEGORY_ID = "big"
CATEGORY_NAME = "Big pictures"


def write_png(path, width, height, pixel):
    """Writes an opaque RGB PNG; pixel(x, y) gives (r, g, b) in 0..255 with y = 0 the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        png.write(chunk(b"IEND", b""))


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def band(value, colours):
    """The colour of `value` in 0..1 among equal bands of `colours`."""
    index = min(int(value * len(colours)), len(colours) - 1)
    return colours[max(index, 0)]


def noise(x, y, seed):
    """A smooth value in 0..1 from a few sines, the same on every run."""
    return 0.5 + 0.25 * math.sin(x * 0.9 + seed) * math.sin(y * 1.3 + 2 * seed) + \
        0.25 * math.sin(x * 0.37 + y * 0.21 + 3 * seed)


# ---- Sunset over the sea: a banded sky, the sun with a glitter path, a sailboat and gulls ----

def sunset_sea(u, v):
    sky = [rgb(c) for c in ("#3b2a63", "#6a3a78", "#a8467a", "#e0606a", "#f28c5a", "#f9b85b")]
    sea = [rgb(c) for c in ("#1f3f6e", "#24507f", "#2d6590")]
    horizon = 0.62
    sun_x, sun_y, sun_r = 0.5, 0.54, 0.13
    # Gulls: two strokes each, a shallow V.
    for gx, gy, gs in ((0.22, 0.2, 0.05), (0.3, 0.27, 0.035), (0.74, 0.16, 0.045)):
        dx = abs(u - gx)
        if dx < gs and abs(v - (gy + dx * 0.6 - (dx * dx) * 4)) < 0.008:
            return rgb("#2a1d3d")
    # The sailboat, dark against the glittering water.
    boat_x, boat_y = 0.3, 0.7
    if boat_y - 0.015 < v < boat_y + 0.012 and abs(u - boat_x) < 0.09 - (v - boat_y + 0.015) * 1.5:
        return rgb("#241733")
    if boat_y - 0.2 < v < boat_y - 0.02:
        t = (boat_y - 0.02 - v) / 0.18
        if boat_x - 0.005 < u < boat_x + 0.004:
            return rgb("#241733")
        if boat_x + 0.008 < u < boat_x + 0.008 + 0.09 * (1 - t):
            return rgb("#f4e6d0")
        if boat_x - 0.012 - 0.06 * (1 - t) < u < boat_x - 0.012 and t < 0.8:
            return rgb("#e9d2b8")
    if v < horizon:
        d = math.hypot(u - sun_x, v - sun_y)
        if d < sun_r and v < horizon:
            # Thin dark bands across the lower half of the sun, as haze over the sea.
            if v > sun_y + 0.02 and int((v - sun_y) * 90) % 3 == 0:
                return rgb("#f28c5a")
            return rgb("#ffd36e") if d < sun_r * 0.8 else rgb("#ffc060")
        # Clouds: long thin streaks.
        for cy, cx, cw in ((0.18, 0.65, 0.22), (0.3, 0.25, 0.18), (0.4, 0.78, 0.15)):
            if abs(v - cy) < 0.012 and abs(u - cx) < cw * (1 - ((v - cy) / 0.012) ** 2):
                return rgb("#f6a7a0")
        return band(v / horizon, sky)
    depth = (v - horizon) / (1 - horizon)
    # The sun's path on the water: broken strokes that widen towards the viewer.
    width = 0.03 + depth * 0.16
    if abs(u - sun_x) < width and int(v * 160 + math.sin(u * 90) * 2) % 3 == 0:
        return rgb("#ffd36e") if abs(u - sun_x) < width * 0.5 else rgb("#f28c5a")
    if int(v * 70 + math.sin(u * 25 + v * 40) * 1.5) % 5 == 0:
        return rgb("#5a7fb0")
    return band(depth, sea)


# ---- Hot air balloons over green hills ----

BALLOONS = (
    # centre x, centre y, radius, stripe colours
    (0.3, 0.34, 0.16, ("#e23c3c", "#f6c945", "#e23c3c", "#2f8ee0", "#f6c945", "#2f8ee0")),
    (0.72, 0.22, 0.1, ("#8a4fd1", "#f7f1e3", "#8a4fd1", "#f7f1e3", "#8a4fd1", "#f7f1e3")),
    (0.78, 0.58, 0.07, ("#3bb273", "#f28c28", "#3bb273", "#f28c28", "#3bb273", "#f28c28")),
)


def hot_air_balloons(u, v):
    for bx, by, r, stripes in BALLOONS:
        # An envelope: a circle drawn out into a rounded point below.
        dy = (v - by) / r
        dx = (u - bx) / r
        half = math.sqrt(max(0.0, 1 - dy * dy)) if dy < 0.2 else max(0.0, math.sqrt(0.96) * (1 - (dy - 0.2) / 1.1))
        if -1 < dy < 1.3 and abs(dx) < half:
            gore = int((dx / max(half, 1e-6) + 1) * 3)
            if abs(dy - 0.55) < 0.07:
                return rgb("#ffffff")
            return rgb(stripes[min(gore, 5)])
        # Ropes and the basket.
        if 1.3 <= dy < 1.6 and (abs(dx - 0.18 + (dy - 1.3) * 0.1) < 0.03 or abs(dx + 0.18 - (dy - 1.3) * 0.1) < 0.03):
            return rgb("#5b3a1e")
        if 1.6 <= dy < 1.9 and abs(dx) < 0.17:
            return rgb("#8b5a2b") if int(dy * 30) % 2 else rgb("#a8743e")
    hills = (
        (0.78, 0.07, 1.0, "#7cc36a"),
        (0.84, 0.05, 2.3, "#5aa85a"),
        (0.9, 0.04, 3.7, "#3f8f4f"),
    )
    colour = None
    for top, amplitude, phase, hill in hills:
        if v > top - amplitude * math.sin(u * 4.2 + phase):
            colour = rgb(hill)
    if colour is not None:
        # Rows of a field on the nearest hill.
        if colour == rgb("#3f8f4f") and int((u + v * 0.5) * 60) % 4 == 0:
            return rgb("#347a43")
        return colour
    # Clouds: clusters of round puffs.
    for cx, cy, s in ((0.12, 0.12, 0.05), (0.55, 0.08, 0.04), (0.5, 0.5, 0.045), (0.95, 0.4, 0.05)):
        for ox, oy, k in ((0, 0, 1.0), (-1.2, 0.3, 0.75), (1.2, 0.3, 0.8), (0.5, -0.4, 0.7)):
            if math.hypot(u - (cx + ox * s), (v - (cy + oy * s)) * 1.3) < s * k:
                return rgb("#ffffff") if v < cy + oy * s + s * 0.3 else rgb("#e3eef8")
    return band(v / 0.8, [rgb(c) for c in ("#5aa9e6", "#74b9ec", "#8fc8f0", "#aad6f3")])


# ---- A mountain lake: snowy peaks, pine woods and their mirror image ----

PEAKS = ((0.18, 0.2, 0.22), (0.45, 0.1, 0.28), (0.72, 0.24, 0.2), (0.92, 0.3, 0.16))
SHORE = 0.58


def mountain_height(u):
    """The top of the mountain range at u, as v (smaller is higher)."""
    top = 0.5
    for px, py, w in PEAKS:
        top = min(top, py + abs(u - px) / w * (0.5 - py) + 0.01 * math.sin(u * 80))
    return top


def mountain(u, v):
    top = mountain_height(u)
    if v < top:
        return None
    snow_line = top + 0.07 + 0.02 * math.sin(u * 55)
    lit = any(u < px for px, _, _ in PEAKS if abs(u - px) < 0.25)
    if v < snow_line and top < 0.36:
        return rgb("#ffffff") if lit else rgb("#cfd9ea")
    return rgb("#7d7fa3") if lit else rgb("#5e6088")


def pine_woods(u, v):
    """The wood along the shore: rows of pointed pines."""
    for row, (base, height, width, colour) in enumerate(((0.52, 0.09, 0.025, "#2f6b4f"),
                                                        (0.56, 0.1, 0.03, "#1f5640"),
                                                        (0.585, 0.08, 0.035, "#17472f"))):
        step = width * 1.4
        cell = math.floor((u + row * 0.37) / step)
        centre = (cell + 0.5) * step - row * 0.37
        h = height * (0.75 + 0.5 * noise(cell, row, 1.7))
        if base - h < v < base and abs(u - centre) < width * (v - (base - h)) / h * 0.9:
            return rgb(colour)
    if 0.5 < v < SHORE:
        return rgb("#2a5e46")
    return None


def mountain_lake(u, v):
    if v < SHORE:
        woods = pine_woods(u, v)
        if woods is not None:
            return woods
        peak = mountain(u, v)
        if peak is not None:
            return peak
        if math.hypot(u - 0.83, v - 0.1) < 0.045:
            return rgb("#fff3c4")
        for cy, cx, cw in ((0.08, 0.25, 0.14), (0.15, 0.6, 0.1)):
            if abs(v - cy) < 0.015 and abs(u - cx) < cw * (1 - ((v - cy) / 0.015) ** 2):
                return rgb("#f4f8ff")
        return band(v / 0.5, [rgb(c) for c in ("#6fa8dc", "#8ebbe4", "#aecfeb", "#cfe2f2")])
    # The near shore: stones and grass at the bottom.
    if v > 0.93 - 0.02 * math.sin(u * 9):
        if noise(u * 70, v * 70, 0.4) > 0.72:
            return rgb("#9a9a9a")
        return rgb("#6b8f3a") if int(u * 120) % 3 else rgb("#56782c")
    # The lake: the scene above mirrored about the shore, darker, broken by ripples.
    mirror = SHORE - (v - SHORE) * 1.05
    ripple = int(v * 110 + math.sin(u * 40) * 1.2) % 8 == 0
    if ripple:
        return rgb("#9cc3e4")
    reflected = pine_woods(u, mirror) or mountain(u, mirror)
    if reflected is not None:
        dark = {rgb("#ffffff"): "#b9cde3", rgb("#cfd9ea"): "#a3b6cf", rgb("#7d7fa3"): "#5d6f93",
                rgb("#5e6088"): "#4b5a80", rgb("#2f6b4f"): "#24574a", rgb("#1f5640"): "#1a4a3f",
                rgb("#17472f"): "#133d33", rgb("#2a5e46"): "#20503f"}
        return rgb(dark.get(reflected, "#4b5a80"))
    return band((v - SHORE) / 0.35, [rgb(c) for c in ("#6d9fcf", "#5b8fc2", "#4a7fb5")])


# ---- A city at dusk: a skyline of lit windows under a banded sky ----

def building(index):
    """Left edge, width, height (in v) and colour of the index-th building of a row."""
    w = 0.045 + 0.05 * noise(index, 3, 0.9)
    h = 0.12 + 0.36 * noise(index * 1.7, 1, 2.3)
    return w, h


def skyline(u, v, row, base, colours, scale, lit_share):
    x = -0.05 + row * 0.021
    index = 0
    while x < 1.05:
        w, h = building(index + row * 31)
        w *= scale
        h *= scale
        if x <= u < x + w:
            top = base - h
            if v < top:
                # A spire or a water tower on some roofs.
                if index % 5 == 2 and abs(u - (x + w / 2)) < 0.003 and v > top - 0.06 * scale:
                    return rgb(colours[0])
                if index % 7 == 4 and abs(u - (x + w / 2)) < w * 0.25 and top - 0.025 * scale < v:
                    return rgb(colours[0])
                return None
            # Windows: a grid of small lit or dark panes.
            wx = (u - x) / w
            column = int(wx * 6)
            floor = int((v - top) / (0.012 * scale + 0.004))
            inside_x = 0.15 < (wx * 6) % 1 < 0.75
            inside_y = 0.25 < ((v - top) / (0.012 * scale + 0.004)) % 1 < 0.8
            if inside_x and inside_y and 0.03 < wx < 0.97 and floor > 0:
                lit = noise(column * 3.1 + index, floor * 2.3 + row, 0.5) < lit_share
                return rgb("#ffd86b") if lit else rgb(colours[1])
            return rgb(colours[0])
        x += w + 0.004 * (index % 3)
        index += 1
    return None


def city_dusk(u, v):
    water = 0.8
    if v < water:
        # The nearest row is drawn over the ones behind it.
        for row, base, colours, scale, lit in ((0, water, ("#1b1d3a", "#2c2f55"), 1.0, 0.42),
                                              (1, water - 0.03, ("#2c2b55", "#3b3b6b"), 0.8, 0.3),
                                              (2, water - 0.05, ("#45406e", "#524c7c"), 0.6, 0.0)):
            colour = skyline(u, v, row, base, colours, scale, lit)
            if colour is not None:
                return colour
        if math.hypot(u - 0.8, v - 0.12) < 0.035 and math.hypot(u - 0.815, v - 0.11) > 0.03:
            return rgb("#fff1b8")
        if noise(u * 400, v * 400, 0.1) > 0.97 and v < 0.3:
            return rgb("#fff1b8")
        return band(v / water, [rgb(c) for c in ("#1f2350", "#34306a", "#5a3f7e", "#8a4b83",
                                                 "#c45d79", "#ee8a6a", "#f6b26b")])
    # The river: the lights of the city drawn out into vertical streaks.
    mirror = water - (v - water) * 3
    above = city_dusk(u, max(mirror, 0.0)) if mirror > 0.3 else None
    if above == rgb("#ffd86b") and int(v * 300) % 2 == 0:
        return rgb("#e8b65a")
    if int(v * 120 + math.sin(u * 30) * 1.5) % 4 == 0:
        return rgb("#3a3f75")
    return rgb("#1c2146") if v > 0.9 else rgb("#262b58")


# id, cells on each side, scene, price (None for free), award
PICTURES = (
    ("sunset_sea", 150, sunset_sea, None, 40),
    ("hot_air_balloons", 250, hot_air_balloons, None, 60),
    ("mountain_lake", 400, mountain_lake, None, 90),
    ("city_dusk", 500, city_dusk, 300, 120),
)


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed:\n{result.stderr}")
    return result.stdout


def main():
    repository = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(repository, "build", "release"),
                        help="build folder holding hueset-tool")
    parser.add_argument("--out", default=os.path.join(repository, "assets", "pictures"),
                        help="the pictures folder holding catalogue.json")
    parser.add_argument("--renders", help="keep the drawn scenes in this folder")
    arguments = parser.parse_args()

    tool = os.path.join(arguments.build, "hueset-tool")
    if not os.access(tool, os.X_OK):
        sys.exit(f"{tool} is missing: build the target hueset-tool first")
    renders = arguments.renders or tempfile.mkdtemp(prefix="hueset-big-")
    os.makedirs(renders, exist_ok=True)
    folder = os.path.join(arguments.out, CATEGORY_ID)
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    files = []
    try:
        for picture_id, side, scene, price, award in PICTURES:
            image = os.path.join(renders, picture_id + ".png")
            write_png(image, side, side, lambda x, y: scene((x + 0.5) / side, (y + 0.5) / side))
            # One pixel per cell in flat colours: the cell takes its pixel and nothing merges but
            # colours that are the same.
            command = [tool, "pixelize", image, "--id", picture_id, "--size", f"{side}x{side}",
                       "--mode", "center", "--threshold", "0.01", "--out", folder]
            if price is not None:
                command += ["--locked", str(price)]
            command += ["--award", str(award)]
            run(command)
            relative = f"{CATEGORY_ID}/{picture_id}.csv"
            info = json.loads(run([tool, "info", os.path.join(arguments.out, relative)]))
            files.append(relative)
            print(f"{relative:32} {side} x {side}, {len(info['colors'])} colours")
    finally:
        if not arguments.renders:
            shutil.rmtree(renders, ignore_errors=True)

    manifest_path = os.path.join(arguments.out, "catalogue.json")
    with open(manifest_path, encoding="utf-8") as source:
        manifest = json.load(source)
    categories = [c for c in manifest["categories"] if c["id"] != CATEGORY_ID]
    categories.append({"id": CATEGORY_ID, "displayName": CATEGORY_NAME, "pictureFiles": files})
    manifest["categories"] = categories
    with open(manifest_path, "w", encoding="utf-8") as out:
        json.dump(manifest, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
