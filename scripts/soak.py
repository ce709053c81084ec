#!/usr/bin/env python3
"""Soaks every screen of `orvanta` with random input and samples its memory.

For each screen `orvanta --help` lists (levels of some galaxies stand for `level`) and each renderer, the
program runs headless under random scripts, in two parts. Mixed: touches and drags anywhere, back keys and
trips to the background and back, for MIXED frames; a run the game ends itself (the back key on the main
menu) is started again until they are done. Memory: one run of FRAMES frames of touches, drags and
background trips without back keys, so the run is never ended early, its resident memory sampled every
second. Build the program with ASan + UBSan (`make soak` does); the table gives per screen the frames and
runs, the sanitizer reports, and the memory of the long run from its first tenth of frames to its end.
ASan keeps freed memory in quarantine (256 MB) before reusing it, so a short run shows growth that is
only the quarantine filling: judge memory on runs of 100 k frames (from frame 10 k on).
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

REPORT = re.compile(r"(ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: UndefinedBehavior)")


def screens(program):
    text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
    names = []
    listing = False
    for line in text.splitlines():
        if line.startswith("Screens for --start"):
            listing = True
            continue
        if listing:
            if not line.startswith("  "):
                break
            words = line.split()
            # A screen that needs arguments ("levels:G[:L[:D]]") opens on its first of each.
            usage = words[1] if len(words) > 1 else ""
            if words[0] == "level":
                # Levels of three galaxies at the three difficulties.
                names += ["level:0:0:0", "level:1:0:1", "level:3:0:2"]
            elif usage.startswith(words[0] + ":"):
                required = usage.split("[")[0]
                names.append(re.sub(r"\b[A-Z]\b", "0", required))
            else:
                names.append(words[0])
    return names


def random_script(rng, frames, width, height, path, back=True):
    lines = []
    frame = 30
    while frame < frames - 10:
        roll = rng.random()
        if roll < 0.70:
            x, y = rng.randrange(width), rng.randrange(height)
            lines.append("%d press %d %d" % (frame, x, y))
            steps = rng.randrange(1, 12)
            for _ in range(steps):
                frame += 1
                x = min(max(x + rng.randrange(-60, 61), 0), width - 1)
                y = min(max(y + rng.randrange(-60, 61), 0), height - 1)
                lines.append("%d move %d %d" % (frame, x, y))
            frame += 1
            lines.append("%d release %d %d" % (frame, x, y))
        elif roll < 0.85:
            if back:
                lines.append("%d back" % frame)
        else:
            lines.append("%d background" % frame)
            frame += rng.randrange(1, 30)
            lines.append("%d foreground" % frame)
        frame += rng.randrange(5, 90)
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def soak(program, assets, start, renderer, frames, rng, work, back=True):
    width, height = 768, 1024
    done = 0
    reports = 0
    samples = []  # (frames done before this run + frames of this run estimated, rss)
    runs = 0
    while done < frames:
        runs += 1
        chunk = frames - done
        script = os.path.join(work, "soak.script")
        random_script(rng, chunk, width, height, script, back)
        report_path = os.path.join(work, "report.json")
        if os.path.exists(report_path):
            os.remove(report_path)
        log_path = os.path.join(work, "stderr.txt")
        data = tempfile.mkdtemp(dir=work)
        command = [program, "--headless", "--renderer", renderer, "--seed", str(rng.randrange(1 << 30)),
                   "--data-dir", data, "--start", start, "--frames", str(chunk), "--script", script,
                   "--report", report_path]
        if assets:
            command += ["--assets", assets]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=1:abort_on_error=0")
        with open(log_path, "w") as log:
            process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=log, env=env)
            started = time.monotonic()
            while process.poll() is None:
                value = rss_kib(process.pid)
                if value:
                    samples.append((done, time.monotonic() - started, value))
                time.sleep(1.0)
        with open(log_path, errors="replace") as log:
            text = log.read()
        found = REPORT.findall(text)
        reports += len(found)
        if found:
            sys.stderr.write("%s %s: %s\n" % (start, renderer, text[-4000:]))
        ran = chunk
        try:
            import json
            with open(report_path) as r:
                ran = int(json.load(r).get("frames", chunk))
        except (OSError, ValueError):
            if process.returncode != 0:
                sys.stderr.write("%s %s: exit %d\n%s\n" % (start, renderer, process.returncode, text[-2000:]))
                reports += 1
                break
        done += max(ran, 1)
    # Memory from the first tenth of the frames on, within the longest run (the first, normally).
    first_run = [s for s in samples if s[0] == 0]
    growth = None
    if len(first_run) >= 4:
        skip = max(1, len(first_run) // 10)
        base = first_run[skip][2]
        end = first_run[-1][2]
        growth = 100.0 * (end - base) / base
        return done, runs, reports, base, end, growth
    return done, runs, reports, None, None, growth


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build-asan")
    parser.add_argument("--frames", type=int, default=100000)
    parser.add_argument("--mixed-frames", type=int, default=10000)
    parser.add_argument("--renderers", default="software,gl")
    parser.add_argument("--screens", default="")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    program = os.path.join(args.build, "orvanta")
    assets = os.path.join(args.build, "assets")
    names = args.screens.split(",") if args.screens else screens(program)
    starts = names
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="orvanta-soak-")
    failed = False
    print("%-14s %-9s %8s %5s %8s %10s %10s %8s" %
          ("screen", "renderer", "frames", "runs", "reports", "rss@10%", "rss end", "growth"))
    for renderer in args.renderers.split(","):
        for start in starts:
            mixed = soak(program, assets, start, renderer, args.mixed_frames, rng, work) if args.mixed_frames else (0, 0, 0)
            done, runs, reports, base, end, growth = soak(program, assets, start, renderer, args.frames, rng, work,
                                                          back=False)
            print("%-14s %-9s %8d %5d %8d %10s %10s %8s" %
                  (start, renderer, mixed[0] + done, mixed[1] + runs, mixed[2] + reports,
                   "%d MB" % (base // 1024) if base else "-", "%d MB" % (end // 1024) if end else "-",
                   "%.1f %%" % growth if growth is not None else "-"))
            sys.stdout.flush()
            failed = failed or mixed[2] + reports > 0 or (growth is not None and growth > 5.0)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
