#!/usr/bin/env python3
"""degree13_cost.py - measures what the IGRF model files lose against the full published model.

Usage: python3 tools/degree13_cost.py [--shc IGRF14.shc] [--models DIR] [--step DEG]

For each IGRF epoch from 2000 on (the ones with degree 13) the full-degree model is compared over
a grid of geodetic latitude -89..89 and longitude -180..179 (1 degree by default) at zero height
on WGS84, at the epoch and five years on, with
  - the published coefficients cut at degree 12 (the cost of dropping degree 13), and
  - the shipped model file (degree 12, and the first value of each G line rounded to one decimal),
and, to show the rounding alone, the model file against the coefficients cut at degree 12.
Only points where the full model's horizontal field exceeds 2000 nT count. Printed per epoch: the
largest length of the difference vector in nT and the largest difference in declination.
"""

import argparse
import math
import os
import sys

import field_reference as fr

MIN_HORIZONTAL = 2000.0


def grid_cost(full, others, step):
    """Largest |dB| (nT) and |dD| (deg) of each coefficient set in others against full."""
    worst = [[0.0, 0.0, None] for _ in others]
    lat = -89.0
    while lat <= 89.0:
        row_full = fr.Row(full, lat, 0.0, fr.WGS84, 13)
        rows = [fr.Row(c, lat, 0.0, fr.WGS84, 13) for c in others]
        lon = -180.0
        while lon < 180.0:
            x0, y0, z0 = row_full.at(lon)
            if math.hypot(x0, y0) > MIN_HORIZONTAL:
                d0 = math.degrees(math.atan2(y0, x0))
                for w, row in zip(worst, rows):
                    x, y, z = row.at(lon)
                    db = math.sqrt((x - x0) ** 2 + (y - y0) ** 2 + (z - z0) ** 2)
                    dd = abs((math.degrees(math.atan2(y, x)) - d0 + 180.0) % 360.0 - 180.0)
                    if db > w[0]:
                        w[0], w[2] = db, (lat, lon)
                    w[1] = max(w[1], dd)
            lon += step
        lat += step
    return worst


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shc", default=os.path.join(root, os.pardir, "shared", "data", "IGRF14.shc"))
    parser.add_argument("--models", default=os.path.join(root, "models"))
    parser.add_argument("--step", type=float, default=1.0)
    args = parser.parse_args(argv)

    epochs, table = fr.read_shc(args.shc)
    print("epoch  t | cut at 12: max |dB| nT  max |dD| deg | model file: max |dB| nT  max |dD| deg"
          " | rounding: |dB| nT |dD| deg")
    overall = [0.0] * 6
    for epoch in (e for e in epochs[:-1] if e >= 2000):
        blocks = fr.read_md(os.path.join(args.models, "IGRF%04d.MD" % epoch))
        for t in (0.0, 5.0):
            full = fr.igrf_at(epochs, table, epoch, t, 13)
            cut = fr.igrf_at(epochs, table, epoch, t, 12)
            shipped = fr.md_at(blocks, t)
            (cb, cd, cat), (fb, fd, fat) = grid_cost(full, [cut, shipped], args.step)
            ((rb, rd, _),) = grid_cost(cut, [shipped], args.step)
            print("%d %3.0f | %8.2f at %-14s %7.4f | %8.2f at %-14s %7.4f | %6.2f %7.4f" %
                  (epoch, t, cb, cat, cd, fb, fat, fd, rb, rd))
            overall = [max(a, b) for a, b in zip(overall, (cb, cd, fb, fd, rb, rd))]
    print("overall | cut at 12: %.2f nT, %.4f deg | model files: %.2f nT, %.4f deg"
          " | rounding: %.2f nT, %.4f deg" % tuple(overall))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
