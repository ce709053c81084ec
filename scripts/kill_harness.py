#!/usr/bin/env python3
"""SIGKILLs scripted wins of the first level at random moments and checks the store each kill leaves.

Every run starts from the same store: a player who has already won other levels. A reference run plays the
win to its end and gives the new values. After each kill, every key must hold its old or its new value, and
the keys a win writes together (the level's record, the totals, the stars and the unlock) must be all old or
all new: anything else is a torn record.
"""
import argparse
import concurrent.futures
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# Frame 120: the ball is ready; a full pull straight down sends it through the ring. The tally stores the
# win and by frame 1000 has finished.
SCRIPT = "120 press 384 855\n125 move 384 900\n130 move 384 1000\n135 move 384 1020\n140 release 384 1020\n"
FRAMES = 1000

# What the player had before: records of level 2 at easy and their totals.
OLD = {
    "galaxy_00_level_02_difficulty_00_highscore": 1800,
    "HighScore": 1800,
    "HighScoreGalaxia00": 1800,
    "HighScoreGalaxia00Difficulty00": 1800,
    "ScoreBulletsGalaxia00": 2,
    "ScoreBulletsGalaxia00Difficulty00": 2,
    "NivelesDesbloqueadosGalaxy0Difficulty0": 3,
    "Coins": 2147483000,
    "isPlayed": 1,
}
# Written in one go by the tally when the level is won.
TOGETHER = [
    "galaxy_00_level_00_difficulty_00_highscore",
    "HighScore",
    "HighScoreGalaxia00",
    "HighScoreGalaxia00Difficulty00",
    "ScoreBulletsGalaxia00",
    "ScoreBulletsGalaxia00Difficulty00",
    "NivelesDesbloqueadosGalaxy0Difficulty0",
]


def seed(folder):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)")
    db.executemany("INSERT OR REPLACE INTO settings VALUES (?, ?)", OLD.items())
    db.commit()
    db.close()


def read(folder):
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    values = dict(db.execute("SELECT key, value FROM settings"))
    db.close()
    return values


def command(build, folder, script):
    return [os.path.join(build, "orvanta"), "--headless", "--renderer", "software", "--seed", "7",
            "--assets", os.path.join(build, "assets"), "--data-dir", folder, "--start", "level:0:0:0",
            "--script", script, "--frames", str(FRAMES)]


def run_killed(build, work, script, index, delay):
    folder = os.path.join(work, "kill-%d" % index)
    seed(folder)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen(command(build, folder, script), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=env)
    time.sleep(delay)
    finished = process.poll() is not None
    if not finished:
        process.send_signal(signal.SIGKILL)
    process.wait()
    values = read(folder)
    shutil.rmtree(folder, ignore_errors=True)
    return finished, values


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="orvanta-kills-")
    script = os.path.join(work, "win.script")
    with open(script, "w") as out:
        out.write(SCRIPT)

    reference = os.path.join(work, "reference")
    seed(reference)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    subprocess.run(command(args.build, reference, script), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env=env)
    duration = time.monotonic() - started
    new = read(reference)
    if new.get(TOGETHER[0], 0) <= 0:
        print("kill harness: the reference run did not win the level", file=sys.stderr)
        return 2
    old = OLD

    rng = random.Random(args.seed)
    counts = {"kills": 0, "all old": 0, "all new": 0, "torn": 0, "bad values": 0, "finished first": 0}
    problems = []
    results = []
    index = 0
    # Runs that end before their kill (the machine ran faster than the reference) do not count as kills:
    # more are started until the kills asked for have happened.
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        while counts["kills"] < args.kills:
            wanted = args.kills - counts["kills"]
            futures = [pool.submit(run_killed, args.build, work, script, index + i,
                                   rng.uniform(0.0, duration * 1.05)) for i in range(wanted)]
            index += wanted
            for future in futures:
                finished, values = future.result()
                counts["finished first" if finished else "kills"] += 1
                results.append(values)
    for index, values in enumerate(results):
        for key in set(old) | set(new) | set(values):
            if values.get(key) not in (old.get(key), new.get(key)):
                counts["bad values"] += 1
                problems.append("run %d: %s = %r (old %r, new %r)" %
                                (index, key, values.get(key), old.get(key), new.get(key)))
        state = {values.get(key) == new.get(key) and values.get(key) != old.get(key) for key in TOGETHER}
        if len(state) > 1:
            counts["torn"] += 1
            problems.append("run %d: torn win %r" % (index, {k: values.get(k) for k in TOGETHER}))
        elif state == {True}:
            counts["all new"] += 1
        else:
            counts["all old"] += 1
    shutil.rmtree(work, ignore_errors=True)

    print("reference run %.2f s; coins after the win %r" % (duration, new.get("Coins")))
    for name, count in counts.items():
        print("%-15s %d" % (name, count))
    for problem in problems[:20]:
        print(problem)
    return 1 if counts["torn"] or counts["bad values"] else 0


if __name__ == "__main__":
    sys.exit(main())
