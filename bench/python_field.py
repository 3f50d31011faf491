#!/usr/bin/python3
"""python_field.py - norvane's Model.field against norvane-calc --batch, in points per second.

Feeds the same points (10^6 by default: the globe, 0-100 km, dates over the model's five years)
to Model.field with 1 and N threads, with and without rates, and to norvane-calc --batch with
--jobs 1 and N: plain (one call a point, as Model.field without rates) and --json (two calls
and the elements, as Model.field with rates), the output to /dev/null. Checks first that both
give the same values on a sample. Prints points per second, the best of --rounds.

  PYTHONPATH=build/python /usr/bin/python3 bench/python_field.py [--calc build/bin/norvane-calc]
      [--model WMM2025.MD] [--points 1000000] [--jobs N] [--rounds 3]
"""
import argparse
import json
import os
import subprocess
import tempfile
import time

import numpy as np

import norvane

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def points(n, first_year):
    rng = np.random.default_rng(2025)
    lat = np.degrees(np.arcsin(rng.uniform(-1, 1, n)))
    lon = rng.uniform(-180, 180, n)
    elev = rng.uniform(0, 100, n)
    year = first_year + rng.uniform(0, 5, n)
    return lat, lon, elev, year


def best(rounds, run):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--calc", default=os.path.join(TOP, "build", "bin", "norvane-calc"))
    ap.add_argument("--model", default="WMM2025.MD")
    ap.add_argument("--points", type=int, default=1000000)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()

    model = norvane.Model(args.model)
    first_year = int(os.path.basename(model.path)[-7:-3])
    lat, lon, elev, year = points(args.points, first_year)
    with tempfile.TemporaryDirectory() as tmp:
        csv = os.path.join(tmp, "points.csv")
        with open(csv, "w") as f:
            f.writelines(f"{y!r},{a!r},{o!r},{e!r}\n" for y, a, o, e in zip(year, lat, lon, elev))

        # The same values first, on a sample.
        sample = 2000
        with open(csv) as f:
            head = "".join(next(f) for _ in range(sample))
        out = subprocess.run([args.calc, "--model-file", model.path, "--batch", "--json"],
                             input=head, capture_output=True, text=True, check=True).stdout
        got = model.field(lat[:sample], lon[:sample], elev[:sample], year[:sample])
        for i, line in enumerate(out.splitlines()):
            want = json.loads(line)
            assert all(got[k][i] == v for k, v in want.items()
                       if isinstance(v, float)), (i, want)
        print(f"{args.points} points, {args.model}; the same values as norvane-calc on "
              f"{sample} of them")

        def calc(jobs, extra):
            with open(csv) as f, open(os.devnull, "w") as null:
                subprocess.run([args.calc, "--model-file", model.path, "--batch", "--jobs",
                                str(jobs)] + extra, stdin=f, stdout=null, check=True)

        rows = []
        for jobs in (1, args.jobs):
            rows.append((f"Model.field, threads={jobs}",
                         best(args.rounds, lambda: model.field(lat, lon, elev, year,
                                                               threads=jobs))))
            rows.append((f"Model.field, threads={jobs}, rates=False",
                         best(args.rounds, lambda: model.field(lat, lon, elev, year,
                                                               threads=jobs, rates=False))))
            rows.append((f"norvane-calc --batch --jobs {jobs}",
                         best(args.rounds, lambda: calc(jobs, []))))
            rows.append((f"norvane-calc --batch --json --jobs {jobs}",
                         best(args.rounds, lambda: calc(jobs, ["--json"]))))
    for name, seconds in rows:
        print(f"{name:42s} {seconds:7.3f} s {args.points / seconds:12,.0f} points/s "
              f"{seconds / args.points * 1e6:6.2f} us/point")


if __name__ == "__main__":
    main()
