#!/usr/bin/env python3
"""Starts the real game on a table of damaged game.json files, each once next to a good backup and
once alone, and checks what it does with them.

Every case: the game starts and ends its script with exit status 0; it logs a warning about what
it found; the game.json it writes parses and holds coins from 0 to 2^31 - 1. With the good backup
beside it: the backup is still byte for byte the good one (a damaged or repaired file never
becomes the backup), and when the file as a whole cannot be read the new save holds the backup's
coins and its finished picture, and the damaged file is kept as game.json.corrupt-<time>.

The backup holds 55 coins and "tiny" finished. Cases whose file cannot be read as a whole are
marked WHOLE; most others parse and are repaired field by field (REPAIRED). A record of a picture
the game does not have is no damage (CLEAN): it is kept as it is, and the file may become the
backup.

Usage: corrupt_saves.py GAME ASSETS WORK [CASE ...]  (no CASE: all of them)
"""

import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

GOOD = {"picture_infos": [{"has_progress": False, "id": "tiny", "completed": True, "unlocked": True}],
        "currency_amount": 55}
GOOD_TEXT = json.dumps(GOOD, separators=(",", ":")).encode()
TINY_PROGRESS = [[0, 0, 1, 1], [0, 0, 1, 1], [2, 2, 2, 2], [-1, 2, 2, -1]]


def save(infos, coins=10, **extra):
    record = {"picture_infos": infos, "currency_amount": coins}
    record.update(extra)
    return json.dumps(record).encode()


def tiny(**fields):
    record = {"has_progress": True, "progress": TINY_PROGRESS, "colors_left": [4, 4, 6], "id": "tiny",
              "completed": False, "unlocked": True}
    record.update(fields)
    return record


# How a damaged file is taken: unreadable as a whole, repaired field by field, or clean (a valid
# save, only unusual).
WHOLE, REPAIRED, CLEAN = "whole", "repaired", "clean"
# name -> (bytes of game.json, how it is taken)
CASES = {
    "truncated": (GOOD_TEXT[: len(GOOD_TEXT) // 2], WHOLE),
    "truncated_after_a_value": (GOOD_TEXT[:-1], WHOLE),
    "empty": (b"", WHOLE),
    "garbage": (bytes((i * 37 + 11) % 256 for i in range(4096)), WHOLE),
    "nul_bytes": (b"\0" * 512, WHOLE),
    "nul_inside_the_text": (GOOD_TEXT[:20] + b"\0" + GOOD_TEXT[20:], WHOLE),
    "trailing_garbage": (GOOD_TEXT + b"}}garbage", WHOLE),
    "huge": (b" " * (33 * 1024 * 1024) + GOOD_TEXT, WHOLE),
    "deeply_nested": (b'{"picture_infos":' + b"[" * 100000 + b"]" * 100000 + b"}", WHOLE),
    "not_an_object": (b"[1,2,3]", WHOLE),
    "a_bare_number": (b"42", WHOLE),
    "picture_infos_a_text": (save("tiny"), WHOLE),
    "picture_infos_an_object": (save({"id": "tiny"}), WHOLE),
    "coins_a_text": (save([], "lots"), WHOLE),
    "coins_a_list": (save([], [55]), WHOLE),
    "coins_true": (save([], True), WHOLE),
    "elements_of_every_type": (save([5, "tiny", None, True, [tiny()], {"no_id": 1}]), REPAIRED),
    "id_a_number": (save([tiny(id=5)]), REPAIRED),
    "id_null": (save([tiny(id=None)]), REPAIRED),
    "has_progress_a_text": (save([tiny(has_progress="yes")]), REPAIRED),
    "progress_a_text": (save([tiny(progress="0,0,1,1")]), REPAIRED),
    "progress_rows_of_texts": (save([tiny(progress=[["0", "0", "1", "1"]] * 4)]), REPAIRED),
    "progress_an_object": (save([tiny(progress={"0": [0]})]), REPAIRED),
    "colors_left_a_number": (save([tiny(colors_left=14)]), REPAIRED),
    "completed_a_list": (save([tiny(completed=[True])]), REPAIRED),
    "unlocked_a_text": (save([tiny(unlocked="no")]), REPAIRED),
    "paint_order_a_number": (save([tiny(paint_order=12)]), REPAIRED),
    "replay_an_object": (save([tiny(replay={"a": 1})]), REPAIRED),
    "set_aside_a_number": (save([], 10, set_aside_picture_infos=7), REPAIRED),
    "absurd_coins": (save([], 1e308), REPAIRED),
    "absurd_coins_integer": (save([], 123456789012345678901234567890), REPAIRED),
    "absurd_progress_numbers": (save([tiny(progress=[[1e300, -1e300, 2147483648, -2147483649]] * 4)]), REPAIRED),
    "absurd_colors_left": (save([tiny(colors_left=[1e18, -5, 99999999999])]), REPAIRED),
    "negative_coins": (save([], -50), REPAIRED),
    "unknown_id": (save([tiny(id="no_such_picture")]), CLEAN),
    "duplicate_ids": (save([tiny(), tiny(has_progress=False, completed=True), {"id": "tiny"}]), REPAIRED),
    "progress_too_small": (save([tiny(progress=[[0, 0, 1], [0, 0, 1], [2, 2, 2]])]), REPAIRED),
    "progress_too_large": (save([tiny(progress=[[0, 0, 1, 1, 1]] * 5)]), REPAIRED),
    "progress_rows_ragged": (save([tiny(progress=[[0, 0, 1, 1], [0], [2, 2, 2, 2, 2, 2], []])]), REPAIRED),
    "progress_empty": (save([tiny(progress=[])]), REPAIRED),
    "colors_left_wrong_size": (save([tiny(colors_left=[1])]), REPAIRED),
    "progress_colour_outside_the_palette": (save([tiny(progress=[[7, 0, 1, 1]] + TINY_PROGRESS[1:])]), REPAIRED),
}


def run_case(game, assets, work, name, with_backup):
    text, kind = CASES[name]
    whole, clean = kind == WHOLE, kind == CLEAN
    data = os.path.join(work, name + ("-with-backup" if with_backup else "-alone"))
    saves = os.path.join(data, "SaveFiles")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(saves)
    with open(os.path.join(saves, "game.json"), "wb") as file:
        file.write(text)
    if with_backup:
        with open(os.path.join(saves, "game.json.bak"), "wb") as file:
            file.write(GOOD_TEXT)
    script = os.path.join(data, "quit.script")
    with open(script, "w") as file:
        file.write("frames 3\nquit\n")
    label = f"{name} ({'with' if with_backup else 'without'} a backup)"
    try:
        run = subprocess.run([game, "--headless", "--size", "360x640", "--assets", assets, "--data-dir", data,
                              "--script", script], capture_output=True, timeout=300)
    except subprocess.TimeoutExpired:
        return f"{label}: the game did not end within 300 seconds"
    log = (run.stdout + run.stderr).decode(errors="replace")
    problems = []
    if run.returncode != 0:
        problems.append(f"the game exited with {run.returncode}")
    tags = ("[SaveManager]", "[GameController]", "[PictureCatalogue]", "[PictureInformation]")
    if clean:
        pass
    elif not any(" warning " in line and any(tag in line for tag in tags) for line in log.splitlines()):
        problems.append("nothing was logged about the damaged save")
    try:
        with open(os.path.join(saves, "game.json"), "rb") as file:
            written = json.loads(file.read())
        coins = written.get("currency_amount")
        if not isinstance(coins, int) or not 0 <= coins <= 2**31 - 1:
            problems.append(f"the new save holds the coins {coins!r}")
    except (OSError, ValueError) as error:
        written = None
        problems.append(f"the new game.json does not parse: {error}")
    if clean and written is not None:
        if not any(r.get("id") == "no_such_picture" for r in written.get("picture_infos", [])):
            problems.append("the record of a picture the game does not have was not kept")
    elif with_backup:
        with open(os.path.join(saves, "game.json.bak"), "rb") as file:
            if file.read() != GOOD_TEXT:
                problems.append("the good backup was replaced")
        if whole and written is not None:
            if written.get("currency_amount") != 55:
                problems.append("the new save does not hold the backup's coins")
            if not any(r.get("id") == "tiny" and r.get("completed") is True for r in written.get("picture_infos", [])):
                problems.append("the new save does not hold the backup's finished picture")
    if whole:
        aside = [n for n in os.listdir(saves) if n.startswith("game.json.corrupt-")]
        kept = False
        for n in aside:
            with open(os.path.join(saves, n), "rb") as file:
                kept = kept or file.read() == text
        if not kept:
            problems.append("the damaged file was not kept aside")
    if problems:
        lines = [line for line in log.splitlines() if " warning " in line or " error " in line][-10:]
        return f"{label}: " + "; ".join(problems) + "\n    " + "\n    ".join(lines)
    return None


def main():
    game, assets, work = sys.argv[1:4]
    names = sys.argv[4:] or list(CASES)
    os.makedirs(work, exist_ok=True)
    jobs = [(name, with_backup) for name in names for with_backup in (True, False)]
    workers = int(os.environ.get("HUESET_CORRUPT_SAVE_JOBS", "3"))
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        failures = [f for f in pool.map(lambda job: run_case(game, assets, work, *job), jobs) if f]
    for failure in failures:
        print(failure)
    print(f"{len(jobs) - len(failures)} of {len(jobs)} damaged saves handled as they should be")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
