"""Shared pieces of the Python package's tests: the build tree's norvane-calc and its answers."""
import json
import os
import subprocess

import numpy as np
import pytest

import norvane

CALC = os.environ.get("NORVANE_CALC", "norvane-calc")


def shipped(name):
    """The path of a shipped model file."""
    path = os.path.join(norvane.MODEL_DIR, name)
    assert os.path.isfile(path), path
    return path


def calc_json(model_path, rows, env=None):
    """norvane-calc --batch --json over rows of (date text, lat, lon, elev), one dict each."""
    text = "".join(f"{d},{a!r},{o!r},{e!r}\n" for d, a, o, e in rows)
    full = model_path.lower().endswith((".cof", ".shc"))
    model = ["--coefficients" if full else "--model-file", model_path]
    done = subprocess.run([CALC] + model + ["--batch", "--json"], input=text,
                          capture_output=True, text=True, env=env, check=False)
    assert done.returncode in (0, 1), done.stderr
    lines = done.stdout.splitlines()
    assert len(lines) == len(rows)
    return [json.loads(line) for line in lines]


_WARNING_FLAGS = {"compass unreliable": norvane.COMPASS_UNRELIABLE,
                  "caution": norvane.CAUTION, "extrapolated": norvane.EXTRAPOLATED,
                  "outside the model's height range": norvane.OUTSIDE_HEIGHT_RANGE}


# The members of norvane-calc's JSON lines that tell what made them, not values.
CALC_PROVENANCE = ("model", "date", "elevation")


def assert_same_as_calc(result, expected, index=None):
    """The module's arrays (flattened) hold norvane-calc's JSON objects, number for number."""
    flat = {k: np.asarray(v).reshape(-1) for k, v in result.items()}
    for i, want in enumerate(expected):
        at = i if index is None else index[i]
        status = want["status"]
        assert flat["status"][at] == (norvane.STATUS_INPUT if status == "input" else int(status)), (
            i, want)
        if status != "0":
            assert all(np.isnan(flat[k][at]) for k in norvane.VALUES), i
            assert flat["grid_zone"][at] == "" and flat["warnings"][at] == 0
            continue
        for name, value in want.items():
            if name in ("status",) + CALC_PROVENANCE:
                continue
            got = flat[name][at]
            if name == "warnings":
                assert got == sum(_WARNING_FLAGS[w] for w in value), (i, value, got)
            elif name == "grid_zone":
                assert got == value, (i, value, got)
            elif value is None:
                assert np.isnan(got), (i, name, got)
            else:
                assert got == value, (i, name, value, got)
        # Both engines name their model, date and elevation (the batch's provenance, which the
        # module's results do not repeat); only a full model's lines carry sigmas, as only its
        # results hold them.
        names = set(norvane.VALUES) | {"grid_zone", "warnings"} | set(CALC_PROVENANCE)
        if "sigma_D" in flat:
            names |= set(norvane.SIGMAS)
        assert set(want) - {"status"} == names


@pytest.fixture(scope="session")
def wmm2025():
    return norvane.Model(shipped("WMM2025.MD"))
