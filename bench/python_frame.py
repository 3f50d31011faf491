#!/usr/bin/python3
"""python_frame.py - norvane.field_frame against Model.field on the same arrays, in seconds.

Builds a pandas frame of 10^6 rows by default (the globe, 0-10 km, tz-aware timestamps over
five years in a zone of their own) and times, best of --rounds, each on every core:

- field_frame(frame): the columns found by name, the tz-aware column read as its UTC values,
  the result a frame with the index kept;
- Model.field on the frame's columns as NumPy arrays, the times as naive datetime64 (UTC): the
  same computation without pandas;
- field_frame on the same frame with naive timestamps, and with ISO texts of the same instants
  (their offsets kept), for comparison.

It checks first that field_frame gives Model.field's values. Prints the times and the ratios
against Model.field (the target: tz-aware field_frame within 1.2x).

  PYTHONPATH=build/python /usr/bin/python3 bench/python_frame.py [--model IGRF]
      [--rows 1000000] [--rounds 5] [--zone Europe/Paris]
"""
import argparse

import numpy as np
import pandas as pd

import norvane
from python_field import best


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--model", default="IGRF")
    ap.add_argument("--rows", type=int, default=1000000)
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--zone", default="Europe/Paris")
    ap.add_argument("--text", action="store_true", help="time ISO texts too (slow to build)")
    args = ap.parse_args()

    rng = np.random.default_rng(2027)
    n = args.rows
    seconds = rng.integers(0, 5 * 365 * 86400, n)
    naive = pd.Series(np.datetime64("2025-01-01T00:00:00") + seconds.astype("timedelta64[s]"))
    frame = pd.DataFrame({"lat": np.degrees(np.arcsin(rng.uniform(-1, 1, n))),
                          "lon": rng.uniform(-180, 180, n), "elev": rng.uniform(0, 10, n),
                          "time": naive.dt.tz_localize("UTC").dt.tz_convert(args.zone)})
    model = norvane.Model(args.model)
    arrays = (frame["lat"].to_numpy(), frame["lon"].to_numpy(), frame["elev"].to_numpy(),
              naive.to_numpy())

    got = norvane.field_frame(frame, model=model)
    want = model.field(*arrays)
    for name, values in want.items():
        np.testing.assert_array_equal(got[name].to_numpy(), values, err_msg=name)
    print(f"{n} rows, {model.name} ({model.provenance()['model_engine']}); field_frame gives "
          "Model.field's values")

    base = best(args.rounds, lambda: model.field(*arrays))
    rows = [("Model.field, naive datetime64 arrays", base),
            (f"field_frame, tz-aware ({args.zone})",
             best(args.rounds, lambda: norvane.field_frame(frame, model=model))),
            ("field_frame, naive",
             best(args.rounds, lambda: norvane.field_frame(frame.assign(time=naive),
                                                           model=model)))]
    if args.text:
        texts = frame.assign(time=frame["time"].map(lambda t: t.isoformat()))
        rows.append(("field_frame, ISO texts with offsets",
                     best(args.rounds, lambda: norvane.field_frame(texts, model=model))))
    for name, secs in rows:
        print(f"{name:40s} {secs:7.3f} s  {secs / base:5.2f}x")


if __name__ == "__main__":
    main()
