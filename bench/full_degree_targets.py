#!/usr/bin/env python3
"""full_degree_targets.py - the full-degree engine's targets, each pair timed in one interleaved run.

Each round runs every pair below back to back, so that the machine's load (printed with
`uptime` before and after) falls alike on both sides of a ratio:

  batch      norvane-calc --coefficients FILE --batch --elements --jobs 1 against GeographicLib's
             MagneticField -r (the field and its rates) on the same points, one core (taskset):
             WMMHR2025.COF, WMM2025.COF and IGRF14.shc, each line on a date of its own;
  json       --batch --json against --batch --elements on the same lines (WMM2025.COF);
  grid       the WMMHR2025.COF 0.25-degree world GeoTIFF, --jobs 1 on one core and --jobs 5 on
             five, the files compared byte for byte; the .MD tables' GeoTIFF the same way;
  nodes      bench_fullmodel's BM_QuarterGridRows (the computation of that grid, elements
             included) against BM_QuarterGridMagneticCircle, one core;
  python     Model().field with rates on one thread (the default model, IGRF-14 at full degree)
             against bench_fullmodel's BM_MagneticModelWithRates/2 (a C++ loop of GeographicLib's
             MagneticModel with rates over IGRF-14), one core.

  bench/full_degree_targets.py [--build build] [--points 100000] [--rounds 3] [--core 12]
                               [--cores 8-12] [--only batch,json,grid,nodes,python]
"""
import argparse
import filecmp
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import full_batch_vs_magneticfield as full_batch  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def uptime():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def write_points(directory, count, first_year, seed=1):
    """The globe, 0-100 km, each line on a day of the five years from first_year, in a folder of
    that year's."""
    own = os.path.join(directory, "points-%d" % first_year)
    os.makedirs(own, exist_ok=True)
    return full_batch.write_inputs(own, full_batch.make_points(count, first_year, seed))


def timed(command, input_path=None, output_path=os.devnull, env=None):
    stdin = open(input_path) if input_path else subprocess.DEVNULL
    with open(output_path, "w") as out:
        begin = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=out, stderr=subprocess.DEVNULL, check=True,
                       env=env)
        seconds = time.perf_counter() - begin
    if input_path:
        stdin.close()
    return seconds


def pinned(cores, command):
    return ["taskset", "-c", cores] + command


def bench_fullmodel(build, core, pattern):
    out = subprocess.run(pinned(core, [os.path.join(build, "bin", "bench_fullmodel"),
                                       "--benchmark_filter=" + pattern,
                                       "--benchmark_format=json"]),
                         capture_output=True, text=True, check=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


PYTHON_FIELD = """
import sys, time, numpy as np, norvane
n = int(sys.argv[1])
rng = np.random.default_rng(2025)
lat = np.degrees(np.arcsin(rng.uniform(-1, 1, n)))
lon, elev, year = rng.uniform(-180, 180, n), rng.uniform(0, 100, n), 2025 + rng.uniform(0, 5, n)
m = norvane.Model()
m.field(lat[:1000], lon[:1000], elev[:1000], year[:1000], threads=1)
begin = time.perf_counter()
m.field(lat, lon, elev, year, threads=1)
print(time.perf_counter() - begin)
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(TOP, "build"))
    parser.add_argument("--points", type=int, default=100000)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--core", default="12", help="the one core of the one-core runs")
    parser.add_argument("--cores", default="8-12", help="the five cores of the --jobs 5 runs")
    parser.add_argument("--only", default="batch,json,grid,nodes,python")
    args = parser.parse_args()
    only = set(args.only.split(","))
    calc = os.path.join(args.build, "bin", "norvane-calc")
    models = os.path.join(TOP, "models")
    print("start:", uptime())
    with tempfile.TemporaryDirectory() as directory:
        files = {"WMMHR2025.COF": 2025, "WMM2025.COF": 2025, "IGRF14.shc": 2025}
        inputs = {}
        for name, first in files.items():
            subprocess.run([os.path.join(args.build, "bin", "bench_geographiclib_model"),
                            os.path.join(models, name), directory, name.split(".")[0]],
                           check=True)
            inputs[name] = write_points(directory, args.points, first)
        for round_ in range(1, args.rounds + 1):
            print("round %d: %s" % (round_, uptime()))
            if "batch" in only:
                for name in files:
                    calc_in, field_in = inputs[name]
                    field = timed(pinned(args.core, ["MagneticField", "-d", directory, "-n",
                                                     name.split(".")[0], "-r"]), field_in)
                    ours = timed(pinned(args.core, [calc, "--coefficients",
                                                    os.path.join(models, name), "--batch",
                                                    "--elements", "--jobs", "1"]), calc_in)
                    print("  batch %-14s MagneticField -r %6.2f us/line, norvane-calc %6.2f "
                          "us/line: %.2f times as fast" % (
                              name, 1e6 * field / args.points, 1e6 * ours / args.points,
                              field / ours))
            if "json" in only:
                calc_in = inputs["WMM2025.COF"][0]
                base = [calc, "--coefficients", os.path.join(models, "WMM2025.COF"), "--batch",
                        "--jobs", "1"]
                elements = timed(pinned(args.core, base + ["--elements"]), calc_in)
                as_json = timed(pinned(args.core, base + ["--json"]), calc_in)
                print("  json  --elements %.2f us/line, --json %.2f us/line: --json/--elements "
                      "%.2f" % (1e6 * elements / args.points, 1e6 * as_json / args.points,
                                as_json / elements))
            if "grid" in only:
                for label, model in (("WMMHR2025.COF", ["--coefficients",
                                                        os.path.join(models, "WMMHR2025.COF")]),
                                     (".MD tables", ["--tables"])):
                    outputs, seconds = [], []
                    for jobs, cores in ((1, args.core), (5, args.cores)):
                        path = os.path.join(directory, "grid-%d.tif" % jobs)
                        seconds.append(timed(pinned(cores, [
                            calc] + model + ["--grid", "--step", "0.25", "--date", "2026-01-01",
                                             "--jobs", str(jobs), "-o", path])))
                        outputs.append(path)
                    same = filecmp.cmp(outputs[0], outputs[1], shallow=False)
                    print("  grid  %-14s --jobs 1 %.3f s (%.3f us/node), --jobs 5 %.3f s: %.2f "
                          "times, %s bytes" % (label, seconds[0], 1e6 * seconds[0] / (721 * 1441),
                                               seconds[1], seconds[0] / seconds[1],
                                               "the same" if same else "DIFFERENT"))
            if "nodes" in only:
                b = bench_fullmodel(args.build, args.core, "Quarter.*/0$")
                ours = b["BM_QuarterGridRows/0"]["real_time"]
                theirs = b["BM_QuarterGridMagneticCircle/0"]["real_time"]
                nodes = 721 * 1441
                print("  nodes WMMHR 0.25 deg: rows %.3f us/node, MagneticCircle %.3f us/node: "
                      "%.2f times as fast" % (1e3 * ours / nodes, 1e3 * theirs / nodes,
                                              theirs / ours))
            if "python" in only:
                env = dict(os.environ, PYTHONPATH=os.path.join(args.build, "python"))
                out = subprocess.run(pinned(args.core, ["/usr/bin/python3", "-c", PYTHON_FIELD,
                                                        str(args.points)]),
                                     capture_output=True, text=True, check=True, env=env).stdout
                python = float(out.strip()) / args.points * 1e6
                b = bench_fullmodel(args.build, args.core, "MagneticModelWithRates/2$")
                loop = b["BM_MagneticModelWithRates/2"]["real_time"]
                print("  python Model().field %.3f us/point, GeographicLib MagneticModel loop "
                      "%.3f us/point: %.2f times as fast" % (python, loop, loop / python))
    print("end:", uptime())


if __name__ == "__main__":
    sys.exit(main())
