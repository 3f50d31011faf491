#!/usr/bin/env python3
"""batch_vs_magneticfield.py - norvane-calc --batch against GeographicLib's MagneticField.

Converts a World Magnetic Model coefficient file (WMM2025.COF) into GeographicLib's magnetic
model format (a text file NAME.wmm and its binary coefficients NAME.wmm.cof), checks on a sample
that MagneticField with it and norvane-calc with the shipped WMM2025.MD agree within 1 nT, and
times both over the same points (10^6 by default), printing lines per second and the ratio.

  bench/batch_vs_magneticfield.py [--calc build/bin/norvane-calc] [--cof WMM2025.COF]
                                  [--points 1000000] [--jobs 1 --jobs 8 ...]

The two differ in their ellipsoid (Norvane's a = 6378.16 km, 1/298.25; MagneticField's WGS84)
and in nothing else that matters here: the time is handed to MagneticField as the decimal year
that norvane-calc computes from the date (days since 1 January of the epoch / 365.25).
"""
import argparse
import datetime
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEGREE = 12
TOLERANCE_NT = 1.0


def read_cof(path):
    """Epoch, name and {(n, m): (g, h, gdot, hdot)} of a WMM coefficient file."""
    with open(path) as f:
        header = f.readline().split()
        epoch, name = float(header[0]), header[1]
        coefficients = {}
        for line in f:
            fields = line.split()
            if len(fields) < 6 or fields[0].startswith("9999"):
                break
            n, m = int(fields[0]), int(fields[1])
            coefficients[(n, m)] = tuple(float(v) for v in fields[2:6])
    return epoch, name, coefficients


def write_geographiclib_model(directory, model, epoch, cof_name, coefficients):
    """MODEL.wmm (metadata) and MODEL.wmm.cof (two coefficient sets: the field at the epoch and
    its yearly change), each set the degree N and order M as 32-bit integers, then C and S in
    doubles, column by column (order m outer, degree n = m..N inner), S without its m = 0
    column; little-endian."""
    model_id = ("WMM%dA" % int(epoch)).ljust(8)[:8]
    with open(os.path.join(directory, model + ".wmm"), "w") as f:
        f.write("WMMF-2\n")
        f.write("Name %s\nDescription %s converted for a benchmark\n" % (model, cof_name))
        f.write("Radius 6371200\nType Linear\nEpoch %g\nDeltaEpoch 5\nNumModels 1\n" % epoch)
        f.write("MinTime %g\nMaxTime %g\n" % (epoch, epoch + 5))
        f.write("MinHeight -1000\nMaxHeight 850000\nNormalization Schmidt\n")
        f.write("ByteOrder little\nID %s\n" % model_id)
    with open(os.path.join(directory, model + ".wmm.cof"), "wb") as f:
        f.write(model_id.encode("ascii"))
        for g_index, h_index in ((0, 1), (2, 3)):
            f.write(struct.pack("<ii", DEGREE, DEGREE))
            c, s = [], []
            for m in range(DEGREE + 1):
                for n in range(m, DEGREE + 1):
                    value = coefficients.get((n, m), (0.0, 0.0, 0.0, 0.0))
                    c.append(value[g_index] if n > 0 else 0.0)
                    if m > 0:
                        s.append(value[h_index])
            f.write(struct.pack("<%dd" % len(c), *c))
            f.write(struct.pack("<%dd" % len(s), *s))


def make_points(count, epoch, seed):
    """(ISO date, decimal year as norvane-calc counts it, lat, lon, elevation in km)."""
    rng = random.Random(seed)
    start = datetime.date(int(epoch), 1, 1)
    points = []
    for _ in range(count):
        days = rng.randrange(0, 5 * 365)
        date = start + datetime.timedelta(days=days)
        points.append((date.isoformat(), epoch + days / 365.25, rng.uniform(-89.9, 89.9),
                       rng.uniform(-180, 180), rng.uniform(0, 100)))
    return points


def write_inputs(directory, points):
    calc_in = os.path.join(directory, "points.csv")
    field_in = os.path.join(directory, "points.txt")
    with open(calc_in, "w") as a, open(field_in, "w") as b:
        for date, year, lat, lon, elev in points:
            a.write("%s,%.6f,%.6f,%.4f\n" % (date, lat, lon, elev))
            b.write("%.9f %.6f %.6f %.1f\n" % (year, lat, lon, elev * 1000))
    return calc_in, field_in


def calc_command(calc, jobs, precise=False):
    return [calc, "--model", "WMM", "--year", "2025", "--batch", "--jobs", str(jobs)] + (
        ["--precise"] if precise else [])


def field_command(directory, model, precision=1):
    """MagneticField with its default precision (one decimal, as norvane-calc's batch) unless
    asked for more."""
    return ["MagneticField", "-d", directory, "-n", model, "-p", str(precision)]


def run(command, input_path, output_path=os.devnull, env=None):
    with open(input_path) as i, open(output_path, "w") as o:
        begin = time.perf_counter()
        subprocess.run(command, stdin=i, stdout=o, check=True, env=env)
        return time.perf_counter() - begin


def agreement(calc, directory, model, env):
    """The largest difference of the north, east and down components over a sample, in nT."""
    points = make_points(2000, 2025, seed=7)
    calc_in, field_in = write_inputs(directory, points)
    calc_out, field_out = calc_in + ".out", field_in + ".out"
    run(calc_command(calc, 1, precise=True), calc_in, calc_out, env)
    run(field_command(directory, model, precision=4), field_in, field_out)
    with open(calc_out) as f:
        ours = [line.strip().split(",") for line in f][1:]
    with open(field_out) as f:
        theirs = [line.split() for line in f]
    worst = 0.0
    for a, b in zip(ours, theirs, strict=True):
        if a[0] != "0":
            sys.exit("norvane-calc failed on a sample line: %s" % ",".join(a))
        north, east, down = float(a[5]), float(a[6]), float(a[7])
        x, y, z = float(b[3]), float(b[4]), float(b[5])
        worst = max(worst, abs(north - x), abs(east - y), abs(down - z))
    return worst


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--calc", default=os.path.join(TOP, "build", "bin", "norvane-calc"))
    parser.add_argument("--cof", default=os.path.join(TOP, "models", "WMM2025.COF"))
    parser.add_argument("--points", type=int, default=1000000)
    parser.add_argument("--jobs", type=int, action="append",
                        help="norvane-calc --jobs values to time (default: 1 and every core)")
    args = parser.parse_args()
    if shutil.which("MagneticField") is None:
        sys.exit("MagneticField not found: install geographiclib-tools")
    jobs_list = args.jobs or [1, os.cpu_count() or 1]
    env = dict(os.environ)
    env.setdefault("NORVANE_INTL", os.path.join(TOP, "tests", "lib", "intl", "us.ini"))

    epoch, name, coefficients = read_cof(args.cof)
    with tempfile.TemporaryDirectory() as directory:
        model = "norvanebench"
        write_geographiclib_model(directory, model, epoch, name, coefficients)
        worst = agreement(args.calc, directory, model, env)
        print("agreement over 2000 points: largest north/east/down difference %.3f nT" % worst)
        if worst > TOLERANCE_NT:
            sys.exit("the two differ by more than %g nT" % TOLERANCE_NT)

        points = make_points(args.points, epoch, seed=1)
        calc_in, field_in = write_inputs(directory, points)
        field_seconds = run(field_command(directory, model), field_in)
        field_rate = args.points / field_seconds
        print("MagneticField:            %9.0f lines/s (%.2f s)" % (field_rate, field_seconds))
        for jobs in jobs_list:
            seconds = run(calc_command(args.calc, jobs), calc_in, env=env)
            rate = args.points / seconds
            print("norvane-calc --jobs %-4d  %9.0f lines/s (%.2f s), ratio %.2f" %
                  (jobs, rate, seconds, rate / field_rate))


if __name__ == "__main__":
    main()
