#!/usr/bin/env python3
"""convert_models.py - writes the .MD model coefficient files from the published IGRF and WMM tables.

Usage: python3 tools/convert_models.py [--data DIR] [--out DIR]

Reads IGRF14.shc and WMM2010/2015/2020/2025.COF from DIR (default: ../shared/data beside the
repository) and writes IGRF1900.MD ... IGRF2025.MD and WMM2010.MD ... WMM2025.MD into --out
(default: models/). The output depends on the input tables alone, so running it twice gives
byte-identical files.

Each file holds 52 lines of 13 fields of 8 characters ending in CR LF: the blocks G, H, GDot and
HDot, one line per degree n = 0..12, one field per order m = 0..12. The first field of every G
line carries exactly one decimal, so that its decimal mark stands at position 7: the reader takes
the file's decimal mark from there. Every other value is written as published (an integer gets a
".0") and rates with all the decimals that fit; degree 13 of IGRF 2000 onwards is dropped.
"""

import argparse
import decimal
import os
import re
import sys
from decimal import Decimal

MAX_DEGREE = 12
FIELD_WIDTH = 8
BLOCKS = ("G", "H", "GDot", "HDot")
IGRF_SV_SPAN = Decimal(5)

# Every value must read back by the reader's number rules: optional blanks, an optional sign,
# digits with an optional decimal part, an optional exponent, optional blanks.
NUMBER_RULE = re.compile(r" *[+-]?(\d+(\.\d*)?|\.\d+|\d*\.)([eE][+-]?\d*)? *\Z")

decimal.getcontext().prec = 50


class ConversionError(Exception):
    pass


def _places(value):
    """Number of decimals in value's own text (at least one)."""
    exponent = value.as_tuple().exponent
    return max(1, -exponent)


def _exact_places(value):
    """Smallest number of decimals (at least one) that writes value exactly."""
    places = 1
    while value != value.quantize(Decimal(1).scaleb(-places)):
        places += 1
    return places


def _text(value, places):
    q = value.quantize(Decimal(1).scaleb(-places), rounding=decimal.ROUND_HALF_UP)
    if q == 0:
        q = abs(q)  # no "-0.0"
    return "{:.{}f}".format(q, places)


def format_field(value, places, first_of_g_line=False):
    """The 8-character field for value written with `places` decimals, fewer if it must."""
    if first_of_g_line:
        text = _text(value, 1)
        if len(text) > FIELD_WIDTH:
            raise ConversionError("value %s does not fit the first field" % value)
        field = text.rjust(FIELD_WIDTH)
        assert field[6] == "."
        return field
    while True:
        text = _text(value, places)
        if len(text) <= FIELD_WIDTH:
            return text.rjust(FIELD_WIDTH)
        if places == 1:
            raise ConversionError("value %s does not fit %d characters" % (value, FIELD_WIDTH))
        places -= 1


class Model:
    """One epoch's coefficients up to degree 12: value and decimals per block, [n][m]."""

    def __init__(self):
        self.values = {b: [[Decimal(0)] * 13 for _ in range(13)] for b in BLOCKS}
        self.places = {b: [[1] * 13 for _ in range(13)] for b in BLOCKS}

    def set(self, block, n, m, value, places):
        self.values[block][n][m] = value
        self.places[block][n][m] = places

    def render(self):
        lines = []
        for block in BLOCKS:
            for n in range(13):
                fields = []
                for m in range(13):
                    used = 1 <= n and m <= n and not (block in ("H", "HDot") and m == 0)
                    value = self.values[block][n][m] if used else Decimal(0)
                    places = self.places[block][n][m] if used else 1
                    field = format_field(value, places, block == "G" and m == 0)
                    if not NUMBER_RULE.match(field):
                        raise ConversionError("field %r does not read as a number" % field)
                    fields.append(field)
                lines.append("".join(fields) + "\r\n")
        data = "".join(lines).encode("ascii")
        assert len(lines) == 52 and all(len(l) == 13 * FIELD_WIDTH + 2 for l in lines)
        return data


def read_igrf(path):
    """Returns {epoch: {(n, m): Decimal}} for m >= 0 (g) and m < 0 (h), degrees 1..13."""
    table = {}
    with open(path, encoding="ascii") as f:
        rows = [line.split() for line in f if line.strip() and not line.startswith("#")]
    header, epoch_row = rows[0], rows[1]
    epochs = [int(Decimal(e)) for e in epoch_row]
    if len(epochs) != int(header[2]):
        raise ConversionError("%s: epoch count does not match its header" % path)
    for e in epochs:
        table[e] = {}
    for row in rows[2:]:
        n, m = int(row[0]), int(row[1])
        if len(row) != 2 + len(epochs):
            raise ConversionError("%s: row %d %d has %d values" % (path, n, m, len(row) - 2))
        for e, text in zip(epochs, row[2:]):
            table[e][(n, m)] = Decimal(text)
    return epochs, table


def igrf_models(path):
    """One Model per IGRF epoch; the last column (2030) only gives the last epoch's rates."""
    epochs, table = read_igrf(path)
    models = {}
    for this, following in zip(epochs, epochs[1:]):
        model = Model()
        for n in range(1, MAX_DEGREE + 1):
            for m in range(n + 1):
                for sign, block, dot in ((1, "G", "GDot"), (-1, "H", "HDot")):
                    if sign < 0 and m == 0:
                        continue
                    key = (n, sign * m)
                    value = table[this][key]
                    rate = (table[following][key] - value) / IGRF_SV_SPAN
                    model.set(block, n, m, value, _places(value))
                    model.set(dot, n, m, rate, _exact_places(rate))
        models["IGRF%04d.MD" % this] = model
    return models


def wmm_model(path):
    model = Model()
    with open(path, encoding="ascii") as f:
        lines = f.read().splitlines()
    for line in lines[1:]:
        parts = line.split()
        if not parts or parts[0].startswith("9999"):
            break
        n, m = int(parts[0]), int(parts[1])
        if not (1 <= n <= MAX_DEGREE and 0 <= m <= n):
            raise ConversionError("%s: degree/order %d %d out of range" % (path, n, m))
        for block, text in zip(BLOCKS, parts[2:6]):
            value = Decimal(text)
            model.set(block, n, m, value, _places(value))
    return model


def convert(data_dir, out_dir):
    files = igrf_models(os.path.join(data_dir, "IGRF14.shc"))
    for year in (2010, 2015, 2020, 2025):
        files["WMM%04d.MD" % year] = wmm_model(os.path.join(data_dir, "WMM%04d.COF" % year))
    os.makedirs(out_dir, exist_ok=True)
    for name in sorted(files):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(files[name].render())
    return sorted(files)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(root, os.pardir, "shared", "data"))
    parser.add_argument("--out", default=os.path.join(root, "models"))
    args = parser.parse_args(argv)
    try:
        names = convert(args.data, args.out)
    except (OSError, ConversionError, decimal.InvalidOperation, ValueError, IndexError) as e:
        print("convert_models: %s" % e, file=sys.stderr)
        return 1
    print("wrote %d files into %s" % (len(names), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
