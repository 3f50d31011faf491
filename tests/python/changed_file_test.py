"""A model file changed between calls, as a package upgrade replaces it: each call computes all
its points from one version of the file, the version there when the call starts."""
import os
import shutil

import numpy as np
import pytest

import norvane
from conftest import shipped


def _replace(path, source, how):
    """path's content becomes source's: a new file renamed over it, or written in place."""
    if how == "renamed":
        shutil.copyfile(source, path + ".new")
        os.replace(path + ".new", path)
    else:
        with open(source, "rb") as new, open(path, "r+b") as old:
            old.write(new.read())
            old.truncate()


def _later(path):
    """A time stamp that tells the file from its former self on any file system."""
    st = os.stat(path)
    os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns + 2_000_000_000))


# An old and a new model under one file name (the .MD model's epoch is in its name).
CASES = [
    ("WMM2025.MD", "WMM2025.MD", "IGRF2025.MD"),
    ("WMM2025.COF", "WMM2025.COF", "WMM2020.COF"),
]


@pytest.mark.parametrize("how", ["renamed", "rewritten"])
@pytest.mark.parametrize("name, old, new", CASES)
def test_a_call_after_the_change_uses_only_the_new_file(tmp_path, name, old, new, how):
    path = str(tmp_path / name)
    shutil.copyfile(shipped(old), path)
    model = norvane.Model(path)
    # Keeps a state (and the tables it loaded) from the first version.
    before = model.field(50.0, 10.0, 0.0, 2026.5, threads=1)
    _replace(path, shipped(new), how)
    _later(path)
    points = 16 * 1024
    after = model.field(np.full(points, 50.0), 10.0, 0.0, 2026.5, threads=4)
    fresh = norvane.Model(path).field(50.0, 10.0, 0.0, 2026.5, threads=1)
    assert (after["status"] == 0).all()
    assert float(fresh["D"]) != float(before["D"])
    np.testing.assert_array_equal(after["D"], np.full(points, fresh["D"]))
    np.testing.assert_array_equal(after["Z"], np.full(points, fresh["Z"]))


@pytest.mark.parametrize("name, old, new", CASES)
def test_grids_follow_the_file_too(tmp_path, name, old, new):
    path = str(tmp_path / name)
    shutil.copyfile(shipped(old), path)
    model = norvane.Model(path)
    model.grid((0, 10, 40, 50), 5.0, date=2026.5, threads=1)
    _replace(path, shipped(new), "renamed")
    grid = model.grid((0, 10, 40, 50), 1.0, date=2026.5, threads=4)
    fresh = norvane.Model(path).grid((0, 10, 40, 50), 1.0, date=2026.5, threads=1)
    np.testing.assert_array_equal(grid["D"], fresh["D"])


def test_an_unchanged_file_is_not_read_again(tmp_path):
    path = str(tmp_path / "WMM2025.COF")
    shutil.copyfile(shipped("WMM2025.COF"), path)
    model = norvane.Model(path)
    digest = model.info["sha256"]
    model.field(50.0, 10.0, 0.0, 2026.5)
    assert model.info["sha256"] == digest


def test_a_full_model_whose_file_went_away_says_so(tmp_path):
    path = str(tmp_path / "WMM2025.COF")
    shutil.copyfile(shipped("WMM2025.COF"), path)
    model = norvane.Model(path)
    os.remove(path)
    with pytest.raises(FileNotFoundError, match="no such model file"):
        model.field(50.0, 10.0, 0.0, 2026.5)


def test_a_md_model_whose_file_went_away_gives_status_missing(tmp_path):
    path = str(tmp_path / "WMM2025.MD")
    shutil.copyfile(shipped("WMM2025.MD"), path)
    model = norvane.Model(path)
    model.field(50.0, 10.0, 0.0, 2026.5)
    os.remove(path)
    r = model.field(np.full(3000, 50.0), 10.0, 0.0, 2026.5, threads=2)
    assert (r["status"] == norvane.STATUS_MISSING).all()
