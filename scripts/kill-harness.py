#!/usr/bin/env python3
"""Plays the game headless, kills it with SIGKILL at random moments, and checks every time that
the next start reads the saves whole and has lost none of the progress that was on disk.

Each round starts the game on the same save folder, winning a level (map 1, as every level with
--test-level 1), and kills it after a random part of a full round's time, or (every other round
on average) the moment a save's scratch file appears, in the middle of a write; then a plain start
boots to the home screen and its state dump says what it loaded. A round counts
  - an unreadable save when that start set a file aside, fell back to a backup or to the
    defaults, or did not end cleanly;
  - lost progress when it loaded fewer won levels or less bacon spent than the save on disk held
    when the game was killed, or than the previous round's start had loaded.

    scripts/kill-harness.py [--runs 1000] [--seed 1] [--exe build/release/app/panflip]
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from datetime import datetime, timedelta

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Wins map 1 once the level card is closed: the piece goes onto the worktop.
PLAY = """wait-panel InfoPanel
click InfoPanel/Root/Close 5
wait-level started
wait 2
press
wait 0.3
release
wait 3
press
wait 0.3
release
wait-level won 20
wait 3
"""

SET_ASIDE_SIGNS = ("moved aside", "restored from its backup", "no usable copy", "was repaired")


def progress(player):
    """What a player cannot lose: levels won (the list has 30) and bacon ever spent."""
    world = player["WorldInfos"][0]
    return (world["MaxLevel"], world["ConsumeBaconNum"])


def progress_on_disk(folder):
    """The progress of the document in place (None when there is none or it does not parse)."""
    try:
        with open(os.path.join(folder, "PlayerInfo.json"), encoding="utf-8") as f:
            return progress(json.load(f))
    except (OSError, ValueError, KeyError, IndexError, TypeError):
        return None


def at_least(a, b):
    return all(x >= y for x, y in zip(a, b))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "app", "panflip"))
    parser.add_argument("--keep", action="store_true", help="keep the work folder (printed at the end)")
    args = parser.parse_args()
    if not os.access(args.exe, os.X_OK):
        sys.exit(f"{args.exe}: not built (./scripts/build.sh Release)")

    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="panflip-kills-")
    saves = os.path.join(work, "save")
    os.makedirs(saves)
    with open(os.path.join(saves, "PlayerInfo.json"), "w", encoding="utf-8") as f:
        json.dump({"IsAgreePrivacy": True}, f)
    script = os.path.join(work, "play.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(PLAY)
    dump = os.path.join(work, "dump.json")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    start = datetime(2026, 3, 14, 10, 0, 0)

    def run(extra, clock):
        # An hour between rounds refills the bacon the last one used.
        return ["--headless", "--fps", "60", "--seed", "7", "--save-dir", saves,
                "--now", clock.strftime("%Y-%m-%d %H:%M:%S")] + extra

    def check_start(clock):
        if os.path.exists(dump):
            os.remove(dump)
        done = subprocess.run([args.exe] + run(["--dump-state", dump], clock), env=env,
                              capture_output=True, text=True, timeout=120)
        problems = [line for line in (done.stdout + done.stderr).splitlines()
                    if any(sign in line for sign in SET_ASIDE_SIGNS)]
        if done.returncode != 0:
            problems.append(f"exit code {done.returncode}")
        try:
            with open(dump, encoding="utf-8") as f:
                loaded = progress(json.load(f)["records"]["PlayerInfo"])
        except (OSError, ValueError, KeyError, IndexError, TypeError) as e:
            problems.append(f"no state dump: {e}")
            loaded = None
        return loaded, problems

    # One full round, timed, to know how long a round lasts.
    began = time.monotonic()
    subprocess.run([args.exe] + run(["--script", script, "--test-level", "1"], start), env=env,
                   capture_output=True, timeout=120)
    round_seconds = max(time.monotonic() - began, 0.05)
    loaded, problems = check_start(start)
    if problems or not loaded:
        sys.exit("the game does not play here: " + "; ".join(problems))

    unreadable = lost = mid_write = 0
    for i in range(1, args.runs + 1):
        clock = start + timedelta(hours=i)
        game = subprocess.Popen([args.exe] + run(["--script", script, "--test-level", "1"], clock), env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if rng.random() < 0.5:
            # A moment anywhere in the round.
            time.sleep(rng.uniform(0, round_seconds * 1.2))
        else:
            # The moment a save is being written: its scratch file has just appeared.
            deadline = time.monotonic() + round_seconds * 2
            while game.poll() is None and time.monotonic() < deadline:
                if any(name.endswith(".tmp") for name in os.listdir(saves)):
                    break
        game.send_signal(signal.SIGKILL)
        game.wait()
        mid_write += any(name.endswith(".tmp") for name in os.listdir(saves))
        on_disk = progress_on_disk(saves)
        before = loaded
        loaded, problems = check_start(clock + timedelta(minutes=30))
        if problems:
            unreadable += 1
            print(f"round {i}: unreadable save: {'; '.join(problems)}")
        expected = tuple(max(a, b) for a, b in zip(before, on_disk or before))
        if loaded is not None and not at_least(loaded, expected):
            lost += 1
            print(f"round {i}: lost progress: loaded (levels won, bacon spent) {loaded}, saved {expected}")
        loaded = loaded if loaded is not None else before

    print(f"{args.runs} random kills: {unreadable} unreadable saves, {lost} with lost progress; "
          f"{mid_write} kills left a write unfinished; in the end {loaded[0]} levels won, "
          f"{loaded[1]} bacon spent")
    if args.keep:
        print("work folder:", work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if unreadable or lost else 0


if __name__ == "__main__":
    sys.exit(main())
