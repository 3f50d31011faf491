#!/usr/bin/env python3
"""point_vs_magneticfield.py - one full-degree point, norvane-calc's whole process against
GeographicLib's MagneticField's on the same coefficients.

Each model's file is written in GeographicLib's format by bench_geographiclib_model; each round
then runs both programs once, back to back, so that the machine's load (printed with `uptime`
before and after) falls alike on both sides of the ratio:

  WMMHR2025.COF  norvane-calc --model WMMHR ...  against  MagneticField -n wmmhr2025 ...
  IGRF14.shc     norvane-calc ... (the default)  against  MagneticField -n igrf14 ...

  bench/point_vs_magneticfield.py [--build build] [--rounds 200] [--core N]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MODELS = [
    # (file, GeographicLib name, norvane-calc's model options)
    ("WMMHR2025.COF", "wmmhr2025", ["--model", "WMMHR"]),
    ("IGRF14.shc", "igrf14", []),
]


def uptime():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def summary(times):
    ms = [t * 1000 for t in times]
    return statistics.median(ms), statistics.mean(ms), statistics.stdev(ms)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(TOP, "build"))
    parser.add_argument("--rounds", type=int, default=200)
    parser.add_argument("--core", type=int, help="run both programs on this core (taskset)")
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    calc = os.path.join(bin_dir, "norvane-calc")
    pin = ["taskset", "-c", str(args.core)] if args.core is not None else []
    print(uptime())
    with tempfile.TemporaryDirectory() as work:
        for file, name, options in MODELS:
            subprocess.run([os.path.join(bin_dir, "bench_geographiclib_model"),
                            os.path.join(bin_dir, file), work, name], check=True)
            theirs = pin + ["MagneticField", "-d", work, "-n", name, "-t", "2025.5",
                            "--input-string", "45.5 -73.6 0"]
            ours = pin + [calc] + options + ["--date", "2025-07-02", "--lat", "45.5", "--lon",
                                             "-73.6"]
            for command in (theirs, ours):  # warm the page cache
                timed(command)
            times = {"MagneticField": [], "norvane-calc": []}
            for _ in range(args.rounds):
                times["MagneticField"].append(timed(theirs))
                times["norvane-calc"].append(timed(ours))
            medians = {}
            for program, values in times.items():
                median, mean, sd = summary(values)
                medians[program] = median
                print(f"{file:14} {program:14} median {median:6.2f} ms, mean {mean:6.2f} ms "
                      f"± {sd:5.2f} ({args.rounds} runs)")
            print(f"{file:14} ratio (medians) {medians['norvane-calc'] / medians['MagneticField']:.2f}")
    print(uptime())
    return 0


if __name__ == "__main__":
    sys.exit(main())
