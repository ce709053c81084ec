#!/usr/bin/env python3
"""SIGKILLs scripted moments that write the store, at random times, and checks the store each kill leaves.

Each moment starts from a store of its own and plays a script on one screen: the win of the first level, a
shot bought in the shop, supernovas bought in the menu's window, a coin pack the store completes, the galaxy
unlock, the two volume sliders, and the first run's splash and notice. A reference run plays each to its end
and gives the new values. After each kill, every key must hold its old or its new value, and the keys a
moment writes together (a level's record and totals, a purchase's coins and what they bought, a galaxy and
its first level) must be all old or all new: anything else is a torn record.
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


# Each moment's run ends soon after its last write, and its kills are spread from `kills_from` (a share of
# the reference run's time; what comes before is the start-up, which writes nothing) to just past its end,
# so they land on both sides of the writes.
class Moment:
    def __init__(self, name, start, old, script, frames, together, kills_from=0.0):
        self.name = name
        self.start = start
        # What the player had before.
        self.old = old
        self.script = script
        self.frames = frames
        # Keys written in one go: of these, the ones the reference run changes must change together.
        self.together = together
        self.kills_from = kills_from


MOMENTS = [
    # Frame 120: the ball is ready; a full pull straight down sends it through the ring. The tally stores the
    # win and by frame 1000 has finished. The player has already won level 2 at easy.
    Moment("level win", "level:0:0:0", {
        "galaxy_00_level_02_difficulty_00_highscore": 1800,
        "HighScore": 1800,
        "HighScoreGalaxia00": 1800,
        "HighScoreGalaxia00Difficulty00": 1800,
        "ScoreBulletsGalaxia00": 2,
        "ScoreBulletsGalaxia00Difficulty00": 2,
        "NivelesDesbloqueadosGalaxy0Difficulty0": 3,
        "Coins": 2147483000,
        "isPlayed": 1,
    }, "120 press 384 855\n125 move 384 900\n130 move 384 1000\n135 move 384 1020\n140 release 384 1020\n",
        1000, [
        "galaxy_00_level_00_difficulty_00_highscore",
        "HighScore",
        "HighScoreGalaxia00",
        "HighScoreGalaxia00Difficulty00",
        "ScoreBulletsGalaxia00",
        "ScoreBulletsGalaxia00Difficulty00",
        "NivelesDesbloqueadosGalaxy0Difficulty0",
    ], 0.3),
    # The second shot type turned to the front, then its first pack of shots bought with coins.
    Moment("shot purchase", "shop", {"Coins": 5000, "isPlayed": 1},
           "100 tap tirito1\n200 press 240 720\n202 release 240 720\n", 215,
           ["Coins", "ShootsTirito1", "TiritoSeleccionado"], 0.7),
    # The supernova window opened from the menu and its first pack bought with coins.
    Moment("supernova window", "menu", {"Coins": 5000, "Supernovas": 3, "isPlayed": 1},
           "100 tap supernovas\n160 tap pack0\n", 175, ["Coins", "Supernovas"], 0.7),
    # The store completes a coin pack while the menu is open.
    Moment("coin purchase", "menu", {"Coins": 5000, "isPlayed": 1}, "100 purchase coinstier1\n", 115,
           ["Coins"], 0.7),
    # Every level of the first galaxy won at easy: turning to the second plays its unlock.
    Moment("galaxy unlock", "galaxies:0", {"NivelesDesbloqueadosGalaxy0Difficulty0": 19, "isPlayed": 1},
           "100 drag galaxy0 -200 0 10\n", 600,
           ["GalaxiasDesbloqueadas", "NivelesDesbloqueadosGalaxy1Difficulty0"], 0.3),
    # Both volume sliders dragged down, one after the other.
    Moment("option sliders", "options", {"MusicVolume": 1.0, "SoundVolume": 1.0, "isPlayed": 1},
           "60 drag musicKnob -100 0 10\n90 drag effectsKnob -50 0 10\n", 200, [], 0.4),
    # A first run: the splash writes the volumes and the run's hints, the notice leads to the intro.
    Moment("first run", "splash", {}, "", 900, []),
]


def seed(folder, old):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)")
    db.executemany("INSERT OR REPLACE INTO settings VALUES (?, ?)", old.items())
    db.commit()
    db.close()


def read(folder):
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    values = dict(db.execute("SELECT key, value FROM settings"))
    db.close()
    return values


def command(build, folder, moment, script):
    return [os.path.join(build, "orvanta"), "--headless", "--renderer", "software", "--seed", "7",
            "--assets", os.path.join(build, "assets"), "--data-dir", folder, "--start", moment.start,
            "--script", script, "--frames", str(moment.frames)]


def run_killed(build, work, moment, script, index, delay):
    folder = os.path.join(work, "kill-%d" % index)
    seed(folder, moment.old)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen(command(build, folder, moment, script), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=env)
    time.sleep(delay)
    finished = process.poll() is not None
    if not finished:
        process.send_signal(signal.SIGKILL)
    process.wait()
    values = read(folder)
    shutil.rmtree(folder, ignore_errors=True)
    return finished, values


def reference(build, work, moment, script):
    """The moment played to its end: its new values and how long it took."""
    folder = os.path.join(work, "reference-" + moment.name.replace(" ", "-"))
    seed(folder, moment.old)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    subprocess.run(command(build, folder, moment, script), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env=env)
    return read(folder), time.monotonic() - started


def judge(moment, old, new, values, counts, problems, label):
    for key in set(old) | set(new) | set(values):
        if values.get(key) not in (old.get(key), new.get(key)):
            counts["bad values"] += 1
            problems.append("%s: %s = %r (old %r, new %r)" % (label, key, values.get(key), old.get(key),
                                                               new.get(key)))
    changed = [key for key in moment.together if new.get(key) != old.get(key)]
    state = {values.get(key) == new.get(key) for key in changed}
    if len(state) > 1:
        counts["torn"] += 1
        problems.append("%s: torn %r" % (label, {k: values.get(k) for k in changed}))
    elif all(values.get(key) == new.get(key) for key in set(new) | set(old)):
        counts["all new"] += 1
    elif all(values.get(key) == old.get(key) for key in set(new) | set(old)):
        counts["all old"] += 1
    else:
        counts["part new"] += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build")
    parser.add_argument("--kills", type=int, default=200, help="kills of each moment")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--moments", default="", help="names of the moments to kill, comma separated")
    args = parser.parse_args()
    chosen = [m for m in MOMENTS if not args.moments or m.name in args.moments.split(",")]

    work = tempfile.mkdtemp(prefix="orvanta-kills-")
    rng = random.Random(args.seed)
    status = 0
    print("%-17s %8s %6s %8s %8s %8s %6s %10s %8s" % ("moment", "seconds", "kills", "all old", "all new",
                                                      "part new", "torn", "bad values", "finished"))
    for moment in chosen:
        script = os.path.join(work, moment.name.replace(" ", "-") + ".script")
        with open(script, "w") as out:
            out.write(moment.script)
        new, duration = reference(args.build, work, moment, script)
        old = moment.old
        if new == old:
            print("kill harness: the reference run of '%s' changed nothing" % moment.name, file=sys.stderr)
            return 2
        counts = {"kills": 0, "all old": 0, "all new": 0, "part new": 0, "torn": 0, "bad values": 0,
                  "finished first": 0}
        problems = []
        index = 0
        # Runs that end before their kill (the machine ran faster than the reference) do not count as kills:
        # more are started until the kills asked for have happened.
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            while counts["kills"] < args.kills:
                wanted = args.kills - counts["kills"]
                futures = [pool.submit(run_killed, args.build, work, moment, script, index + i,
                                       rng.uniform(duration * moment.kills_from, duration * 1.05))
                           for i in range(wanted)]
                index += wanted
                for number, future in enumerate(futures):
                    finished, values = future.result()
                    if finished:
                        counts["finished first"] += 1
                        continue
                    counts["kills"] += 1
                    judge(moment, old, new, values, counts, problems,
                          "%s run %d" % (moment.name, index - wanted + number))
        print("%-17s %8.2f %6d %8d %8d %8d %6d %10d %8d" % (
            moment.name, duration, counts["kills"], counts["all old"], counts["all new"], counts["part new"],
            counts["torn"], counts["bad values"], counts["finished first"]))
        for problem in problems[:20]:
            print("  " + problem)
        if counts["torn"] or counts["bad values"]:
            status = 1
    shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
