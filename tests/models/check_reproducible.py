#!/usr/bin/env python3
"""check_reproducible.py - converts the published tables again and compares with models/.

Usage: check_reproducible.py CONVERTER DATA_DIR MODELS_DIR
Exits 0 when every file comes out byte for byte the same and no file is missing or extra,
1 when they differ, 77 (skipped) when the published tables are not on this machine.
"""

import filecmp
import os
import subprocess
import sys
import tempfile


def main(converter, data_dir, models_dir):
    if not os.path.isfile(os.path.join(data_dir, "IGRF14.shc")):
        print("published tables not found in %s: skipped" % data_dir)
        return 77
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        for out in (first, second):
            subprocess.run([sys.executable, converter, "--data", data_dir, "--out", out], check=True)
        failed = False
        shipped = sorted(n for n in os.listdir(models_dir) if n.endswith(".MD"))
        for made in (first, second):
            names = sorted(os.listdir(made))
            if names != shipped:
                print("files differ: made %s, shipped %s" % (names, shipped))
                failed = True
            for name in names:
                if not filecmp.cmp(os.path.join(made, name), os.path.join(models_dir, name),
                                   shallow=False):
                    print("%s differs from the shipped file" % name)
                    failed = True
    print("%d files reproduced" % len(shipped) if not failed else "not reproducible")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
