#!/usr/bin/env python3
"""Kills the real game with SIGKILL while it paints and saves, again and again, and checks after
every kill that nothing a finished save held was lost.

Each round starts the game headless on the same data folder, with a save every fifth of a second,
on the 4 x 4 one-colour picture "kill" (tests/e2e/kill-assets), and a script that opens it
(through its continue popup once it is started) and taps its unpainted cells one by one. While
the game runs, game.json is read over and over: every read must parse (a save replaces the file
in one rename, so no reader may ever see half a file) and hold at least as much as every earlier
read, across rounds too (a restart that lost progress shows as a smaller save). Half the rounds
are killed at a random moment from the start; the other half in the middle of a save, the moment
its temporary file appears (inotify). After each kill game.json, and its backup when there is
one, must parse, and game.json must hold at least what the last save seen before the kill held.
A finished picture starts a new cycle on an empty folder.

What a save holds is measured as (cells painted, or all 16 once finished; coins).

Usage: kill_saves.py GAME ASSETS WORK [--kills N] [--seed S]
Prints the figures at the end; exits 1 on the first loss, naming the round.
"""

import argparse
import ctypes
import json
import os
import random
import select
import shutil
import signal
import struct
import subprocess
import sys
import time

CELLS = 16
# Cell (x, y) of a 4 x 4 picture in a 360 x 640 screen (design units drawn at a third).
def cell_position(x, y):
    return 140 + 26.67 * x, 315 - 26.67 * y


class Inotify:
    """The creations in one folder, as they happen."""

    IN_CREATE = 0x100

    def __init__(self, folder):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        if libc.inotify_add_watch(self.fd, folder.encode(), self.IN_CREATE) < 0:
            raise OSError(ctypes.get_errno(), "inotify_add_watch")

    def created(self, timeout):
        """Names created within `timeout` seconds (empty when none)."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return []
        data = os.read(self.fd, 65536)
        names, offset = [], 0
        while offset < len(data):
            _, _, _, length = struct.unpack_from("iIII", data, offset)
            name = data[offset + 16 : offset + 16 + length].rstrip(b"\0").decode()
            names.append(name)
            offset += 16 + length
        return names

    def close(self):
        os.close(self.fd)


def read_save(path):
    """The parsed save, None when there is none; raises ValueError when it does not parse."""
    try:
        with open(path, "rb") as file:
            text = file.read()
    except FileNotFoundError:
        return None
    return json.loads(text)


def measure(save):
    """(cells painted or CELLS once finished, coins) of a parsed save; (0, 0) for none."""
    if save is None:
        return (0, 0)
    painted = 0
    for record in save.get("picture_infos", []):
        if record.get("id") != "kill":
            continue
        if record.get("completed"):
            painted = CELLS
        elif record.get("has_progress"):
            painted = sum(cell == -1 for row in record["progress"] for cell in row)
    return (painted, save.get("currency_amount", 0))


def unpainted_cells(save):
    for record in (save or {}).get("picture_infos", []):
        if record.get("id") == "kill" and record.get("has_progress"):
            # The progress lists the bottom row first, as the picture file does.
            return [(x, y) for y, row in enumerate(record["progress"]) for x, cell in enumerate(row) if cell != -1]
    return [(x, y) for y in range(4) for x in range(4)]


def script_for(save):
    started = any(r.get("id") == "kill" and r.get("has_progress") for r in (save or {}).get("picture_infos", []))
    lines = ["frames 3", "wait 0.5"]
    if started:
        lines += ["press continue_level_popup/panel/continue", "wait 0.6"]
    # A headless frame of this screen takes a tenth of a millisecond or so: two minutes of game
    # time between taps let the saves, every fifth of a real second, see the cells one by one.
    for x, y in unpainted_cells(save):
        px, py = cell_position(x, y)
        lines += [f"tap {px:.2f} {py:.2f}", "wait 120"]
    # Long enough to be killed rather than to end.
    lines += ["wait 3600"] * 10
    return "\n".join(lines) + "\n"


def at_least(a, b):
    return a[0] >= b[0] and a[1] >= b[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("assets")
    parser.add_argument("work")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)

    data = os.path.join(args.work, "data")
    saves = os.path.join(data, "SaveFiles")
    save_path = os.path.join(saves, "game.json")
    backup_path = save_path + ".bak"
    script_path = os.path.join(args.work, "round.script")
    log_path = os.path.join(args.work, "round.log")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(saves)

    figures = {"kills": 0, "kills_mid_save": 0, "kills_at_random": 0, "temporaries_left": 0,
               "saves_read": 0, "cycles": 1, "rounds_without_a_save": 0}
    best = (0, 0)
    started = time.monotonic()

    def fail(round_number, why):
        print(f"round {round_number} (seed {seed}): {why}")
        print(f"files: {sorted(os.listdir(saves))}")
        with open(log_path, errors="replace") as log:
            print("last lines of the game's log:\n" + "".join(log.readlines()[-15:]))
        sys.exit(1)

    for round_number in range(1, args.kills + 1):
        try:
            before = read_save(save_path)
        except ValueError as error:
            fail(round_number, f"game.json does not parse at the start: {error}")
        if measure(before)[0] == CELLS:
            # Finished: a new cycle on an empty folder.
            shutil.rmtree(data)
            os.makedirs(saves)
            before, best = None, (0, 0)
            figures["cycles"] += 1
        with open(script_path, "w") as script:
            script.write(script_for(before))
        mid_save = round_number % 2 == 0
        watch = Inotify(saves)
        command = [args.game, "--headless", "--size", "360x640", "--assets", args.assets, "--data-dir", data,
                   "--save-interval", "0.2", "--picture", "kill", "--script", script_path]
        with open(log_path, "w") as log:
            game = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT)
        # Killed at a random moment of its first seconds, or at a save after a random number of
        # them (each save's temporary file marks its start).
        deadline = time.monotonic() + rng.uniform(0.05, 4.0)
        saves_to_pass = rng.randrange(0, 12)
        seen = best
        while True:
            if game.poll() is not None:
                fail(round_number, f"the game ended by itself with {game.returncode}")
            if mid_save:
                names = watch.created(0.002)
                if any(name.startswith(".game.json.tmp-") for name in names):
                    if saves_to_pass == 0:
                        break
                    saves_to_pass -= 1
                if time.monotonic() > deadline + 20:
                    fail(round_number, "no save came in 20 seconds")
            elif time.monotonic() >= deadline:
                break
            else:
                time.sleep(0.002)
            try:
                save = read_save(save_path)
            except ValueError as error:
                game.kill()
                fail(round_number, f"a reader saw a game.json that does not parse: {error}")
            if save is not None:
                figures["saves_read"] += 1
                now = measure(save)
                if not at_least(now, seen):
                    game.kill()
                    fail(round_number, f"a save held {now}, less than the {seen} of an earlier one")
                seen = now
        game.send_signal(signal.SIGKILL)
        game.wait()
        watch.close()
        figures["kills"] += 1
        figures["kills_mid_save" if mid_save else "kills_at_random"] += 1
        if any(name.startswith(".game.json.tmp-") for name in os.listdir(saves)):
            figures["temporaries_left"] += 1
        try:
            after = read_save(save_path)
        except ValueError as error:
            fail(round_number, f"game.json does not parse after the kill: {error}")
        try:
            read_save(backup_path)
        except ValueError as error:
            fail(round_number, f"game.json.bak does not parse after the kill: {error}")
        if not at_least(measure(after), seen):
            fail(round_number, f"after the kill game.json holds {measure(after)}, less than the {seen} last saved")
        if after is None:
            figures["rounds_without_a_save"] += 1
        best = measure(after)
        if round_number % 100 == 0 and round_number < args.kills:
            print(f"{round_number} kills, {figures['temporaries_left']} in a save, "
                  f"{round(time.monotonic() - started)} s", flush=True)

    figures["seconds"] = round(time.monotonic() - started, 1)
    figures["seed"] = seed
    print("kill test passed: " + ", ".join(f"{key} {value}" for key, value in figures.items()))


if __name__ == "__main__":
    main()
