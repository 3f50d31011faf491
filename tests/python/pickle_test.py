"""A Model pickles as its file's name or path and digest, for Dask and multiprocessing tasks,
and refuses to unpickle against another version of the file."""
import concurrent.futures
import multiprocessing
import os
import pickle
import shutil

import numpy as np
import pytest

import norvane
from conftest import shipped


def _declination(model):
    return float(model.field(50.0, 10.0, 0.0, 2026.5)["D"])


@pytest.mark.parametrize("name", ["WMM2025.MD", "WMM2025.COF", "IGRF14.shc"])
def test_a_shipped_model_comes_back_by_its_name(name):
    model = norvane.Model(name)
    data = pickle.dumps(model)
    assert os.path.dirname(shipped(name)).encode() not in data
    again = pickle.loads(data)
    assert again.path == model.path and again.full == model.full
    assert _declination(again) == _declination(model)


def test_a_model_named_by_path_comes_back_by_its_path(tmp_path):
    path = str(tmp_path / "WMM2025.MD")
    shutil.copyfile(shipped("WMM2025.MD"), path)
    again = pickle.loads(pickle.dumps(norvane.Model(path)))
    assert again.path == path


@pytest.mark.parametrize("name, other", [("WMM2025.MD", "IGRF2025.MD"),
                                         ("WMM2025.COF", "WMM2020.COF")])
def test_another_version_of_the_file_is_refused(tmp_path, name, other):
    path = str(tmp_path / name)
    shutil.copyfile(shipped(name), path)
    data = pickle.dumps(norvane.Model(path))
    shutil.copyfile(shipped(other), path)
    with pytest.raises(ValueError, match="SHA-256"):
        pickle.loads(data)


def test_a_file_gone_is_refused(tmp_path):
    path = str(tmp_path / "WMM2025.MD")
    shutil.copyfile(shipped("WMM2025.MD"), path)
    data = pickle.dumps(norvane.Model(path))
    os.remove(path)
    with pytest.raises(FileNotFoundError):
        pickle.loads(data)


def _work(model):
    return _declination(model)


def test_a_model_goes_to_other_processes():
    model = norvane.Model("WMM2025.MD")
    context = multiprocessing.get_context("spawn")
    with concurrent.futures.ProcessPoolExecutor(2, mp_context=context) as pool:
        got = list(pool.map(_work, [model, model]))
    assert got == [_declination(model)] * 2
    assert np.isfinite(got).all()
