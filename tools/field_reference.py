#!/usr/bin/env python3
"""field_reference.py - a plain double-precision main-field synthesis, to check the model files.

Independent of the library: unnormalised associated Legendre functions by the textbook recurrences,
scaled to Schmidt semi-normalisation, any maximum degree, any reference ellipsoid. Used by
degree13_cost.py and to make the reference values of the model file tests:

    python3 tools/field_reference.py --check-table > tests/models/igrf_check_values.txt

The check table gives, for every IGRF epoch, the published coefficients up to degree 12 advanced
by the IGRF's own linear interpolation, evaluated on the library's ellipsoid.
"""

import argparse
import datetime
import math
import os
import sys

REFERENCE_RADIUS = 6371.2
WGS84 = (6378.137, 298.257223563)
LIBRARY_ELLIPSOID = (6378.16, 298.25)


def read_shc(path):
    """Returns (epochs, {epoch: {(n, m): value}}) with m < 0 for the h coefficients."""
    with open(path, encoding="ascii") as f:
        rows = [line.split() for line in f if line.strip() and not line.startswith("#")]
    epochs = [int(float(e)) for e in rows[1]]
    table = {e: {} for e in epochs}
    for row in rows[2:]:
        n, m = int(row[0]), int(row[1])
        for e, text in zip(epochs, row[2:]):
            table[e][(n, m)] = float(text)
    return epochs, table


def igrf_at(epochs, table, epoch, t, max_degree):
    """Coefficients {(n, m): value} of the epoch advanced by t years along the IGRF's line to
    the next epoch, up to max_degree."""
    following = epochs[epochs.index(epoch) + 1]
    span = following - epoch
    return {k: v + t * (table[following][k] - v) / span
            for k, v in table[epoch].items() if k[0] <= max_degree}


def read_md(path):
    """Coefficients of a model file written with a point: {(n, m): (g, h, gdot, hdot)}."""
    with open(path, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    blocks = [[[float(line[8 * m:8 * m + 8]) for m in range(13)] for line in lines[b:b + 13]]
              for b in (0, 13, 26, 39)]
    return blocks


def md_at(blocks, t):
    g, h, gd, hd = blocks
    coefs = {}
    for n in range(1, 13):
        for m in range(n + 1):
            coefs[(n, m)] = g[n][m] + t * gd[n][m]
            if m:
                coefs[(n, -m)] = h[n][m] + t * hd[n][m]
    return coefs


def geocentric(lat_deg, height_km, ellipsoid):
    """Geodetic latitude and height to (geocentric colatitude, radius, psi) where psi is the
    angle from the geocentric to the geodetic vertical."""
    a, inv_f = ellipsoid
    f = 1.0 / inv_f
    e2 = f * (2.0 - f)
    phi = math.radians(lat_deg)
    n_radius = a / math.sqrt(1.0 - e2 * math.sin(phi) ** 2)
    p = (n_radius + height_km) * math.cos(phi)
    z = (n_radius * (1.0 - e2) + height_km) * math.sin(phi)
    r = math.hypot(p, z)
    lat_c = math.atan2(z, p)
    return math.pi / 2 - lat_c, r, phi - lat_c


class Legendre:
    """Schmidt semi-normalised P(n, m)(cos theta) and dP/dtheta, n, m <= max_degree."""

    def __init__(self, theta, max_degree):
        x, s = math.cos(theta), math.sin(theta)
        size = max_degree + 1
        raw = [[0.0] * (size + 1) for _ in range(size + 1)]
        for m in range(size):
            pmm = 1.0
            for k in range(1, m + 1):
                pmm *= (2 * k - 1) * s
            raw[m][m] = pmm
            if m + 1 < size:
                raw[m + 1][m] = x * (2 * m + 1) * pmm
            for n in range(m + 2, size):
                raw[n][m] = (x * (2 * n - 1) * raw[n - 1][m] - (n + m - 1) * raw[n - 2][m]) / (n - m)
        self.p = [[0.0] * size for _ in range(size)]
        self.dp = [[0.0] * size for _ in range(size)]
        for n in range(size):
            for m in range(n + 1):
                scale = 1.0 if m == 0 else math.sqrt(2.0 * math.factorial(n - m) / math.factorial(n + m))
                self.p[n][m] = scale * raw[n][m]
                lower = raw[n - 1][m] if n >= 1 else 0.0
                self.dp[n][m] = scale * (n * x * raw[n][m] - (n + m) * lower) / s


class Row:
    """The field along one circle of latitude: per-order sums that leave only the longitude."""

    def __init__(self, coefs, lat_deg, height_km, ellipsoid, max_degree):
        theta, r, self.psi = geocentric(lat_deg, height_km, ellipsoid)
        self.inv_sin = 1.0 / math.sin(theta)
        leg = Legendre(theta, max_degree)
        self.terms = []
        for m in range(max_degree + 1):
            rc = rs = tc = ts = pc = ps = 0.0
            for n in range(max(m, 1), max_degree + 1):
                g, h = coefs.get((n, m), 0.0), coefs.get((n, -m), 0.0) if m else 0.0
                q = (REFERENCE_RADIUS / r) ** (n + 2)
                rc += (n + 1) * q * g * leg.p[n][m]
                rs += (n + 1) * q * h * leg.p[n][m]
                tc += q * g * leg.dp[n][m]
                ts += q * h * leg.dp[n][m]
                pc += q * g * leg.p[n][m]
                ps += q * h * leg.p[n][m]
            self.terms.append((m, rc, rs, tc, ts, pc, ps))

    def at(self, lon_deg):
        """(X, Y, Z) north, east, down in nT at this longitude."""
        lam = math.radians(lon_deg)
        br = bt = bp = 0.0
        for m, rc, rs, tc, ts, pc, ps in self.terms:
            c, s = math.cos(m * lam), math.sin(m * lam)
            br += rc * c + rs * s
            bt -= tc * c + ts * s
            bp += m * (pc * s - ps * c)
        bp *= self.inv_sin
        cp, sp = math.cos(self.psi), math.sin(self.psi)
        return -bt * cp - br * sp, bp, bt * sp - br * cp


def field(coefs, lat_deg, lon_deg, height_km, ellipsoid=WGS84, max_degree=12):
    """(X, Y, Z, D): north, east, down in nT and the declination in degrees."""
    x, y, z = Row(coefs, lat_deg, height_km, ellipsoid, max_degree).at(lon_deg)
    return x, y, z, math.degrees(math.atan2(y, x))


CHECK_POINTS = ((50.0, 10.0, 0.0), (-35.0, 140.0, 0.0), (5.0, -75.0, 100.0), (72.0, -40.0, 10.0))


def check_table(shc_path):
    """Lines 'file date lat lon height X Y Z D' for every IGRF epoch at 2 July, two years on."""
    epochs, table = read_shc(shc_path)
    out = ["# file, date m/d/yyyy, latitude, longitude, height km, X, Y, Z nT, declination deg:",
           "# IGRF-14 up to degree 12 on a = 6378.16 km, 1/f = 298.25.",
           "# Made by: python3 tools/field_reference.py --check-table"]
    for epoch in epochs[:-1]:
        day = datetime.date(epoch + 2, 7, 2)
        t = (day - datetime.date(epoch, 1, 1)).days / 365.25
        coefs = igrf_at(epochs, table, epoch, t, 12)
        for lat, lon, h in CHECK_POINTS:
            x, y, z, d = field(coefs, lat, lon, h, LIBRARY_ELLIPSOID, 12)
            out.append("IGRF%04d.MD %s %6.1f %7.1f %5.1f %10.3f %10.3f %10.3f %9.4f" %
                       (epoch, day.strftime("%m/%d/%Y"), lat, lon, h, x, y, z, d))
    return out


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shc", default=os.path.join(root, os.pardir, "shared", "data", "IGRF14.shc"))
    parser.add_argument("--check-table", action="store_true", required=True)
    args = parser.parse_args(argv)
    print("\n".join(check_table(args.shc)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
