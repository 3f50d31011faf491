#!/usr/bin/env python3
"""full_batch_vs_magneticfield.py - norvane-calc --coefficients --batch against GeographicLib's
MagneticField, both at a file's full degree and both with the rates of change.

Converts an official .COF file (WMMHR2025.COF by default, degree 133) into GeographicLib's
magnetic model format with bench/batch_vs_magneticfield.py's converter, at the file's own degree
for the field and its secular variation, checks on a sample that the two agree within 0.001 nT
(the same WGS84 and the same coefficients), and times both over the same points on one core:
MagneticField -r (the field and its rates) against norvane-calc --batch --elements --jobs 1
(the record's values, the seven elements, their rates, the grid angles and the uncertainty).

  bench/full_batch_vs_magneticfield.py [--calc build/bin/norvane-calc] [--cof WMMHR2025.COF]
                                       [--points 20000]
"""
import argparse
import datetime
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import batch_vs_magneticfield as base  # noqa: E402

TOP = base.TOP
TOLERANCE_NT = 0.001


def decimal_year(date):
    start = datetime.date(date.year, 1, 1)
    days = (datetime.date(date.year + 1, 1, 1) - start).days
    return date.year + (date - start).days / days


def make_points(count, epoch, seed):
    rng = random.Random(seed)
    start = datetime.date(int(epoch), 1, 1)
    points = []
    for _ in range(count):
        date = start + datetime.timedelta(days=rng.randrange(0, 5 * 365))
        points.append((date.isoformat(), decimal_year(date), rng.uniform(-89.9, 89.9),
                       rng.uniform(-180, 180), rng.uniform(0, 100)))
    return points


def write_inputs(directory, points):
    calc_in = os.path.join(directory, "points.csv")
    field_in = os.path.join(directory, "points.txt")
    with open(calc_in, "w") as a, open(field_in, "w") as b:
        for date, year, lat, lon, elev in points:
            a.write("%s,%.6f,%.6f,%.6f\n" % (date, lat, lon, elev))
            b.write("%.12f %.6f %.6f %.3f\n" % (year, lat, lon, elev * 1000))
    return calc_in, field_in


def run(command, input_path, output_path=os.devnull):
    with open(input_path) as i, open(output_path, "w") as o:
        begin = time.perf_counter()
        subprocess.run(command, stdin=i, stdout=o, check=True)
        return time.perf_counter() - begin


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--calc", default=os.path.join(TOP, "build", "bin", "norvane-calc"))
    parser.add_argument("--cof", default=os.path.join(TOP, "models", "WMMHR2025.COF"))
    parser.add_argument("--points", type=int, default=20000)
    args = parser.parse_args()
    if shutil.which("MagneticField") is None:
        sys.exit("MagneticField not found: install geographiclib-tools")

    epoch, name, coefficients = base.read_cof(args.cof)
    base.DEGREE = max(n for n, _ in coefficients)
    calc = [args.calc, "--coefficients", os.path.abspath(args.cof), "--batch", "--elements",
            "--jobs", "1"]
    with tempfile.TemporaryDirectory() as directory:
        model = "norvanefull"
        base.write_geographiclib_model(directory, model, epoch, name, coefficients)
        field = ["MagneticField", "-d", directory, "-n", model, "-r"]

        sample_in, sample_field = write_inputs(directory, make_points(500, epoch, seed=7))
        run(calc + ["--precise"], sample_in, sample_in + ".out")
        run(field + ["-p", "5"], sample_field, sample_field + ".out")
        with open(sample_in + ".out") as f:
            ours = [line.strip().split(",") for line in f][1:]
        with open(sample_field + ".out") as f:
            theirs = [line.split() for line in f][0::2]  # the field; each next line its rates
        worst = 0.0
        for a, b in zip(ours, theirs, strict=True):
            worst = max(worst, abs(float(a[5]) - float(b[3])), abs(float(a[6]) - float(b[4])),
                        abs(float(a[7]) - float(b[5])))
        print("degree %d, agreement over 500 points: largest north/east/down difference %.5f nT"
              % (base.DEGREE, worst))
        if worst > TOLERANCE_NT:
            sys.exit("the two differ by more than %g nT" % TOLERANCE_NT)

        calc_in, field_in = write_inputs(directory, make_points(args.points, epoch, seed=1))
        field_seconds = run(field, field_in)
        calc_seconds = run(calc, calc_in)
        print("MagneticField -r:                 %8.1f us a point (%.2f s)" %
              (1e6 * field_seconds / args.points, field_seconds))
        print("norvane-calc --batch --elements:  %8.1f us a point (%.2f s), %.2f times as fast" %
              (1e6 * calc_seconds / args.points, calc_seconds, field_seconds / calc_seconds))


if __name__ == "__main__":
    main()
