#!/usr/bin/env python3
"""Times the game's start beside a bare SDL program, and the slowest frame after it.

Both run on SDL's dummy video and audio drivers, each RUNS times, and the time is taken
from launching the process to the line it prints once its first frame is presented (the
game's --verbose log; the bare program prints one of its own). That line also gives the
processor time the main thread has had by then, which a busy machine disturbs far less
than the clock. Then the stage runs for its first seconds and the game's log gives its
slowest frame there.

The art cache lives in a folder of this script's own: "warm" runs find what an earlier run
rasterised (a player's second start and every one after), "cold" runs start each with an
empty one (the very first start after an install or an update of the art).

Usage: tools/startup_bench.py [--build DIR] [--runs N] [--scenes Menu,Main]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FIRST_FRAME = "first frame presented"
SLOWEST = "slowest frame of the first"
CPU = re.compile(r"([0-9.]+) ms of main-thread CPU")


def first_frame(command, env):
    """(launch to the first-frame line, main-thread CPU by then), in ms."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True)
    found = None
    for line in process.stderr:
        if FIRST_FRAME in line and found is None:
            elapsed = (time.perf_counter() - start) * 1000.0
            cpu = CPU.search(line)
            found = (elapsed, float(cpu.group(1)) if cpu else float("nan"))
    process.wait()
    if found is None:
        sys.exit(f"no '{FIRST_FRAME}' line from {' '.join(map(str, command))}")
    return found


def slowest_frame_line(command, env):
    """Runs the game until it reports the slowest frame of its first seconds."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True)
    found = None
    for line in process.stderr:
        if SLOWEST in line:
            found = line.split("info: ", 1)[-1].strip()
            process.terminate()
            break
    process.wait()
    return found


def summary(runs):
    wall = [w for w, _ in runs]
    cpu = [c for _, c in runs]
    return (f"wall median {statistics.median(wall):7.2f} min {min(wall):7.2f} ms, "
            f"main-thread CPU median {statistics.median(cpu):6.2f} ms")


def ratios(runs, bare):
    wall = statistics.median(w for w, _ in runs) / statistics.median(w for w, _ in bare)
    cpu = statistics.median(c for _, c in runs) / statistics.median(c for _, c in bare)
    return f"{wall:5.2f}x (CPU {cpu:5.2f}x) the bare window"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "out" / "test"), help="the build folder")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--scenes", default="Menu,Main")
    args = parser.parse_args()
    build = Path(args.build)
    game, bare_binary = build / "inkblade", build / "inkblade_bare_window"
    for binary in (game, bare_binary):
        if not binary.exists():
            sys.exit(f"{binary} is missing: build with -DINKBLADE_BENCH=ON")

    with tempfile.TemporaryDirectory(prefix="inkblade-startup-") as scratch:
        scratch = Path(scratch)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   XDG_CACHE_HOME=str(scratch / "cache"))
        folders = ["--data-dir", str(scratch / "data"), "--config-dir", str(scratch / "config")]

        def game_command(scene, frames):
            return [str(game), "--verbose", "--scene", scene, "--frames", str(frames)] + folders

        bare = [first_frame([str(bare_binary)], env) for _ in range(args.runs)]
        print(f"bare SDL window      {summary(bare)}")
        for scene in args.scenes.split(","):
            cold = []
            for run in range(args.runs):
                cold_env = dict(env, XDG_CACHE_HOME=str(scratch / f"cold-{scene}-{run}"))
                cold.append(first_frame(game_command(scene, 1), cold_env))
            first_frame(game_command(scene, 1), env)  # fills the warm cache
            warm = [first_frame(game_command(scene, 1), env) for _ in range(args.runs)]
            print(f"{scene:<6} warm cache    {summary(warm)}  {ratios(warm, bare)}")
            print(f"{scene:<6} cold cache    {summary(cold)}  {ratios(cold, bare)}")
        for run in range(3):
            report = slowest_frame_line(game_command("Main", 1000000), env)
            print(f"Main   {report or 'no slowest-frame line'}")


if __name__ == "__main__":
    main()
