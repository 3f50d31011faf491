#!/usr/bin/env python3
"""test_convert_models.py - the converter's field writing, and the layout of the shipped files.

Usage: test_convert_models.py TOOLS_DIR MODELS_DIR
"""

import os
import sys
import unittest
from decimal import Decimal

TOOLS_DIR, MODELS_DIR = sys.argv[1], sys.argv[2]
sys.path.insert(0, TOOLS_DIR)
import convert_models as cm  # noqa: E402


class FieldWriting(unittest.TestCase):
    def test_fields(self):
        cases = [
            # value, decimals asked, first field of a G line, expected field
            ("-31543", 1, True, "-31543.0"),
            ("-29554.63", 2, True, "-29554.6"),
            ("920.55", 2, True, "   920.6"),  # halves away from zero
            ("-2.15", 2, True, "    -2.2"),
            ("0", 1, True, "     0.0"),
            ("-0.0", 1, False, "     0.0"),  # no negative zero
            ("-1669.05", 2, False, "-1669.05"),
            ("11.612", 3, False, "  11.612"),
            ("-1234.5678", 4, False, "-1234.57"),  # a rate keeps the decimals that fit
            ("1234567.5", 1, False, None),  # too wide even with one decimal
        ]
        for value, places, first, expected in cases:
            with self.subTest(value=value, first=first):
                if expected is None:
                    with self.assertRaises(cm.ConversionError):
                        cm.format_field(Decimal(value), places, first)
                else:
                    field = cm.format_field(Decimal(value), places, first)
                    self.assertEqual(field, expected)
                    self.assertRegex(field, cm.NUMBER_RULE)

    def test_first_field_that_cannot_fit(self):
        with self.assertRaises(cm.ConversionError):
            cm.format_field(Decimal("-123456.7"), 1, True)


class ShippedFiles(unittest.TestCase):
    def test_layout(self):
        names = sorted(n for n in os.listdir(MODELS_DIR) if n.endswith(".MD"))
        expected = ["IGRF%d.MD" % y for y in range(1900, 2030, 5)] + \
                   ["WMM%d.MD" % y for y in range(2010, 2030, 5)]
        self.assertEqual(names, sorted(expected))
        for name in names:
            with self.subTest(name=name):
                with open(os.path.join(MODELS_DIR, name), "rb") as f:
                    data = f.read()
                lines = data.split(b"\r\n")
                self.assertEqual(lines[-1], b"")  # the last line ends in CR LF too
                lines = lines[:-1]
                self.assertEqual(len(lines), 52)
                for k, line in enumerate(lines):
                    self.assertEqual(len(line), 104, "line %d" % (k + 1))
                    text = line.decode("ascii")
                    fields = [text[8 * m:8 * m + 8] for m in range(13)]
                    for field in fields:
                        self.assertRegex(field, cm.NUMBER_RULE)
                    if k < 13:  # the reader takes the decimal mark from here
                        self.assertEqual(text[6], ".", "line %d" % (k + 1))
                    n = k % 13
                    block = k // 13
                    for m, field in enumerate(fields):
                        if n == 0 or m > n or (block in (1, 3) and m == 0):
                            self.assertEqual(field, "     0.0", "line %d field %d" % (k + 1, m))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
