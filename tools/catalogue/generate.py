#!/usr/bin/env python3
"""Regenerates the built-in pictures and their catalogue manifest from a colour emoji font.

Each picture is one emoji drawn by hueset-emoji-render and turned into a picture file by
`hueset-tool pixelize`; the merge threshold is searched per picture so that its palette lands in a
range that suits its size. Everything it writes goes to assets/pictures/ (or --out): one folder per
category, catalogue.json and the font's licence notice. Only this script needs the font; the game
reads the files it leaves behind.

    cmake --build build/release --target hueset-tool hueset-emoji-render
    python3 tools/catalogue/generate.py --build build/release

The output is the same on every run with the same font, so a diff shows what a change did.
"""

import argparse
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

# The category that big_pictures.py writes; this script leaves its folder and entry alone.
BIG_CATEGORY_ID = "big"

DEFAULT_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
DEFAULT_COPYRIGHT = "/usr/share/doc/fonts-noto-color-emoji/copyright"

# (category id, display name, pictures). A picture is (id, code point, longer side in cells). Ids are
# unique across the catalogue; simple round shapes get the small grids, busy ones the large.
CATEGORIES = [
    ("animals", "Animals", [
        ("dog_face", "1F436", 48), ("cat_face", "1F431", 40), ("mouse_face", "1F42D", 32),
        ("hamster", "1F439", 40), ("rabbit_face", "1F430", 56), ("fox", "1F98A", 64),
        ("bear", "1F43B", 48), ("panda", "1F43C", 32), ("koala", "1F428", 56),
        ("tiger_face", "1F42F", 80), ("lion", "1F981", 96), ("cow_face", "1F42E", 64),
        ("pig_face", "1F437", 28), ("frog", "1F438", 36), ("monkey_face", "1F435", 56),
        ("chicken", "1F414", 64), ("penguin", "1F427", 40), ("baby_chick", "1F424", 24),
        ("owl", "1F989", 72), ("turtle", "1F422", 60), ("octopus", "1F419", 48),
        ("tropical_fish", "1F420", 44), ("whale", "1F433", 72), ("snail", "1F40C", 52),
    ]),
    ("food", "Food", [
        ("red_apple", "1F34E", 24), ("tangerine", "1F34A", 32), ("lemon", "1F34B", 28),
        ("banana", "1F34C", 40), ("watermelon", "1F349", 48), ("grapes", "1F347", 56),
        ("strawberry", "1F353", 36), ("cherries", "1F352", 40), ("peach", "1F351", 32),
        ("pineapple", "1F34D", 64), ("kiwi", "1F95D", 44), ("avocado", "1F951", 40),
        ("carrot", "1F955", 48), ("corn", "1F33D", 56), ("hamburger", "1F354", 64),
        ("pizza", "1F355", 72), ("doughnut", "1F369", 40), ("ice_cream", "1F366", 48),
        ("cupcake", "1F9C1", 56), ("shortcake", "1F370", 80), ("cookie", "1F36A", 36),
        ("croissant", "1F950", 52), ("lollipop", "1F36D", 32), ("cheese", "1F9C0", 44),
        ("pear", "1F350", 28), ("tomato", "1F345", 36), ("birthday_cake", "1F382", 96),
    ]),
    ("nature", "Nature", [
        ("sunflower", "1F33B", 64), ("tulip", "1F337", 40), ("rose", "1F339", 56),
        ("cherry_blossom", "1F338", 48), ("blossom", "1F33C", 32), ("cactus", "1F335", 44),
        ("evergreen", "1F332", 36), ("deciduous_tree", "1F333", 52), ("palm_tree", "1F334", 72),
        ("maple_leaf", "1F341", 40), ("four_leaf_clover", "1F340", 32), ("mushroom", "1F344", 48),
        ("crescent_moon", "1F319", 28), ("star", "2B50", 24), ("sun_with_face", "1F31E", 64),
        ("rainbow", "1F308", 56), ("snowman", "26C4", 60), ("fallen_leaf", "1F342", 48),
        ("fire", "1F525", 40), ("water_wave", "1F30A", 80), ("globe", "1F30D", 96),
        ("volcano", "1F30B", 72), ("hibiscus", "1F33A", 56), ("high_voltage", "26A1", 28),
    ]),
    ("faces", "Faces", [
        ("grinning_face", "1F600", 32), ("smiling_eyes", "1F604", 40), ("tears_of_joy", "1F602", 56),
        ("slight_smile", "1F642", 24), ("winking_face", "1F609", 36), ("blushing_face", "1F60A", 44),
        ("halo_face", "1F607", 64), ("heart_eyes", "1F60D", 48), ("blowing_kiss", "1F618", 52),
        ("sunglasses_face", "1F60E", 40), ("nerd_face", "1F913", 60), ("thinking_face", "1F914", 72),
        ("open_mouth", "1F62E", 28), ("sleeping_face", "1F634", 56), ("tongue_wink", "1F61C", 48),
        ("star_struck", "1F929", 64), ("party_face", "1F973", 80), ("angry_face", "1F621", 32),
        ("screaming_face", "1F631", 96), ("clown_face", "1F921", 72), ("grinning_cat", "1F63A", 44),
        ("zany_face", "1F92A", 52), ("smiling_horns", "1F608", 36), ("cowboy_face", "1F920", 60),
    ]),
    ("travel", "Travel", [
        ("automobile", "1F697", 48), ("taxi", "1F695", 40), ("bus", "1F68C", 56),
        ("police_car", "1F693", 64), ("ambulance", "1F691", 60), ("fire_engine", "1F692", 72),
        ("tractor", "1F69C", 52), ("sport_utility_vehicle", "1F699", 64), ("scooter", "1F6F5", 56),
        ("locomotive", "1F682", 80), ("airplane", "2708", 44), ("rocket", "1F680", 48),
        ("helicopter", "1F681", 60), ("sailboat", "26F5", 40), ("ship", "1F6A2", 72),
        ("house", "1F3E0", 36), ("castle", "1F3F0", 96), ("japanese_castle", "1F3EF", 80),
        ("tent", "26FA", 32), ("traffic_light", "1F6A6", 28), ("delivery_truck", "1F69A", 52),
        ("hot_air_balloon", "1F388", 24), ("auto_rickshaw", "1F6FA", 64), ("minibus", "1F690", 44),
    ]),
    ("objects", "Objects", [
        ("alarm_clock", "23F0", 48), ("light_bulb", "1F4A1", 32), ("camera", "1F4F7", 56),
        ("gift", "1F381", 40), ("key", "1F511", 36), ("locked", "1F512", 32),
        ("umbrella", "2602", 44), ("hourglass", "231B", 40), ("books", "1F4DA", 64),
        ("pencil", "270F", 48), ("artist_palette", "1F3A8", 56), ("guitar", "1F3B8", 72),
        ("trumpet", "1F3BA", 60), ("drum", "1F941", 52), ("crown", "1F451", 40),
        ("gem_stone", "1F48E", 28), ("teddy_bear", "1F9F8", 80), ("kite", "1FA81", 64),
        ("bell", "1F514", 36), ("top_hat", "1F3A9", 44), ("magnet", "1F9F2", 28),
        ("sneaker", "1F45F", 72), ("potted_plant", "1FAB4", 56), ("shopping_cart", "1F6D2", 96),
    ]),
    ("sports", "Sports", [
        ("soccer_ball", "26BD", 32), ("basketball", "1F3C0", 24), ("american_football", "1F3C8", 40),
        ("baseball", "26BE", 28), ("softball", "1F94E", 36), ("volleyball", "1F3D0", 44),
        ("rugby_football", "1F3C9", 48), ("pool_8_ball", "1F3B1", 32), ("ping_pong", "1F3D3", 56),
        ("sports_medal", "1F3C5", 64), ("boxing_glove", "1F94A", 52), ("trophy", "1F3C6", 60),
        ("gold_medal", "1F947", 48), ("direct_hit", "1F3AF", 40), ("skateboard", "1F6F9", 72),
        ("ice_skate", "26F8", 56), ("running_shirt", "1F3BD", 80), ("roller_skate", "1F6FC", 64),
        ("flying_disc", "1F94F", 36), ("martial_arts_uniform", "1F94B", 72), ("golf_flag", "26F3", 44),
        ("bowling", "1F3B3", 52), ("yo_yo", "1FA80", 28), ("curling_stone", "1F94C", 96),
    ]),
    ("fantasy", "Fantasy", [
        ("unicorn", "1F984", 64), ("dragon", "1F409", 96), ("dragon_face", "1F432", 72),
        ("ghost", "1F47B", 32), ("alien", "1F47D", 28), ("alien_monster", "1F47E", 24),
        ("robot", "1F916", 40), ("jack_o_lantern", "1F383", 48), ("crystal_ball", "1F52E", 44),
        ("ogre", "1F479", 56), ("flying_saucer", "1F6F8", 52), ("t_rex", "1F996", 80),
        ("sauropod", "1F995", 60), ("glowing_star", "1F31F", 36), ("ringed_planet", "1FA90", 64),
        ("shield", "1F6E1", 40), ("performing_arts", "1F3AD", 72), ("vampire", "1F9DB", 56),
        ("mage", "1F9D9", 80), ("fairy", "1F9DA", 88), ("genie", "1F9DE", 64),
        ("magic_lamp", "1FA94", 48), ("treasure_map", "1F5FA", 72), ("mermaid", "1F9DC", 96),
    ]),
]

# A first category of favourites drawn from the others: the same files, so the same pictures, with
# their progress shared wherever they are opened from.
FEATURED = ("featured", "Featured", [
    "cat_face", "red_apple", "sunflower", "heart_eyes", "rocket", "crown", "soccer_ball", "unicorn",
    "panda", "watermelon", "rainbow", "castle",
])


def colour_range(side):
    """The palette sizes that colour well on a grid of this longer side."""
    if side <= 32:
        return 6, 12
    if side <= 48:
        return 8, 18
    if side <= 72:
        return 10, 26
    return 12, 36


def terms(index, side):
    """Lock price (None for a free picture) and award (None for no coins) of the index-th picture of a
    category: about one in seven is locked, priced by size; about one in nine pays nothing."""
    price = None
    if index % 7 == 3:
        price = min(300, max(50, int(round(side * 3 / 50.0)) * 50))
    award = None if index % 9 == 5 else 5 + side // 8
    return price, award


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise RuntimeError(f"{path} is no PNG")
    return struct.unpack(">II", header[16:24])


def grid_size(width, height, side):
    """The grid for an image, its longer side `side` cells, keeping the image's proportions."""
    if width >= height:
        return side, max(8, int(round(side * height / width)))
    return max(8, int(round(side * width / height))), side


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed:\n{result.stderr}")
    return result.stdout


def pixelize(tool, image, picture_id, cells, threshold, price, award, out):
    command = [tool, "pixelize", image, "--id", picture_id, "--size", f"{cells[0]}x{cells[1]}",
               "--mode", "box", "--threshold", f"{threshold:.4f}", "--out", out]
    if price is not None:
        command += ["--locked", str(price)]
    if award is not None:
        command += ["--award", str(award)]
    run(command)
    info = json.loads(run([tool, "info", os.path.join(out, picture_id + ".csv")]))
    return len(info["colors"])


def make_picture(tool, image, picture_id, cells, side, price, award, out):
    """Searches the merge threshold that lands the palette in the picture's colour range, writes the
    picture and returns (colours, threshold). The count falls as the threshold rises, so a bisection
    on it converges; if no threshold fits, the closest found is kept."""
    low_count, high_count = colour_range(side)
    target = (low_count + high_count) / 2.0
    low, high = 0.05, 6.0
    best = None
    for _ in range(14):
        threshold = math.sqrt(low * high)
        count = pixelize(tool, image, picture_id, cells, threshold, price, award, out)
        miss = 0 if low_count <= count <= high_count else min(abs(count - low_count), abs(count - high_count))
        if best is None or (miss, abs(count - target)) < best[0]:
            best = ((miss, abs(count - target)), threshold, count)
        if miss == 0 and abs(count - target) <= (high_count - low_count) / 4.0:
            break
        if count > target:
            low = threshold
        else:
            high = threshold
    _, threshold, count = best
    count = pixelize(tool, image, picture_id, cells, threshold, price, award, out)
    return count, threshold


def licence_notice(copyright_path):
    """The font's copyright and its SIL Open Font License text, from the Debian copyright file."""
    with open(copyright_path, encoding="utf-8") as source:
        text = source.read()
    paragraphs = text.split("\n\n")
    font_files = next(p for p in paragraphs if p.startswith("Files:") and "fonts/*" in p.splitlines()[0])
    licence = next(p for p in paragraphs if p.startswith("License:") and "SIL-1.1" in p.splitlines()[0])
    copyright_lines = []
    for line in font_files.splitlines():
        if line.startswith("Copyright:"):
            copyright_lines.append(line[len("Copyright:"):].strip())
        elif line.startswith(" ") and copyright_lines:
            copyright_lines.append(line.strip())
    body = []
    for line in licence.splitlines()[1:]:
        line = line[1:] if line.startswith(" ") else line
        body.append("" if line == "." else line)
    return ("The built-in pictures in this folder are drawn from the glyphs of the Noto Color Emoji font\n"
            "(Debian package fonts-noto-color-emoji), reduced to grids of cells and palettes of colours.\n"
            "The font is licensed under the SIL Open Font License, Version 1.1, reproduced below.\n\n"
            "Copyright " + "\n          ".join(copyright_lines) + "\n\n" + "\n".join(body).strip() + "\n")


def main():
    repository = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(repository, "build", "release"),
                        help="build folder holding hueset-tool and hueset-emoji-render")
    parser.add_argument("--font", default=DEFAULT_FONT, help="the colour emoji font")
    parser.add_argument("--copyright", default=DEFAULT_COPYRIGHT, help="the font's licence notice")
    parser.add_argument("--out", default=os.path.join(repository, "assets", "pictures"),
                        help="the pictures folder to regenerate")
    parser.add_argument("--renders", help="keep the drawn emoji in this folder")
    arguments = parser.parse_args()

    tool = os.path.join(arguments.build, "hueset-tool")
    renderer = os.path.join(arguments.build, "hueset-emoji-render")
    for program in (tool, renderer):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build the targets hueset-tool and hueset-emoji-render first")
    for path in (arguments.font, arguments.copyright):
        if not os.path.isfile(path):
            sys.exit(f"{path} is missing: install the package fonts-noto-color-emoji")

    ids = [picture[0] for _, _, pictures in CATEGORIES for picture in pictures]
    duplicates = sorted({i for i in ids if ids.count(i) > 1})
    if duplicates:
        sys.exit(f"repeated picture ids: {', '.join(duplicates)}")
    if any(not re.fullmatch(r"[a-z0-9_]+", i) for i in ids):
        sys.exit("picture ids are lower-case letters, digits and underscores")

    renders = arguments.renders or tempfile.mkdtemp(prefix="hueset-emoji-")
    os.makedirs(renders, exist_ok=True)
    os.makedirs(arguments.out, exist_ok=True)
    file_of = {}
    manifest = {"categories": []}
    try:
        for category_id, display_name, pictures in CATEGORIES:
            folder = os.path.join(arguments.out, category_id)
            # Pictures dropped from the list must not linger as files.
            if os.path.isdir(folder):
                shutil.rmtree(folder)
            os.makedirs(folder)
            files = []
            for index, (picture_id, codepoint, side) in enumerate(pictures):
                image = os.path.join(renders, picture_id + ".png")
                run([renderer, arguments.font, codepoint, image])
                cells = grid_size(*png_size(image), side)
                price, award = terms(index, side)
                count, threshold = make_picture(tool, image, picture_id, cells, side, price, award, folder)
                relative = f"{category_id}/{picture_id}.csv"
                file_of[picture_id] = relative
                files.append(relative)
                print(f"{relative:40} {cells[0]:3} x {cells[1]:<3} {count:2} colours (threshold {threshold:.3f})"
                      f"{'' if price is None else f', locked at {price}'}"
                      f"{', no award' if award is None else f', award {award}'}")
            manifest["categories"].append({"id": category_id, "displayName": display_name, "pictureFiles": files})
        featured_id, featured_name, featured = FEATURED
        manifest["categories"].insert(0, {"id": featured_id, "displayName": featured_name,
                                          "pictureFiles": [file_of[i] for i in featured]})
    finally:
        if not arguments.renders:
            shutil.rmtree(renders, ignore_errors=True)

    # The large pictures are drawn by big_pictures.py, not from the font: their entry stays as it is.
    manifest_path = os.path.join(arguments.out, "catalogue.json")
    if os.path.isfile(manifest_path):
        with open(manifest_path, encoding="utf-8") as source:
            kept = [c for c in json.load(source).get("categories", []) if c.get("id") == BIG_CATEGORY_ID]
        manifest["categories"] += kept
    with open(manifest_path, "w", encoding="utf-8") as out:
        json.dump(manifest, out, indent=2)
        out.write("\n")
    with open(os.path.join(arguments.out, "LICENSE-emoji.txt"), "w", encoding="utf-8") as out:
        out.write(licence_notice(arguments.copyright))
    print(f"{len(ids)} pictures in {len(CATEGORIES)} categories, plus {len(featured)} featured")


if __name__ == "__main__":
    main()
