"""Models by name as the model interface chooses them (Model(), Model("WMMHR"), year, tables),
one class for both engines, and the identity every output names a model by."""
import datetime
import hashlib
import os
import pickle

import numpy as np
import pytest

import norvane
from conftest import shipped

THIS_YEAR = datetime.datetime.now(datetime.timezone.utc).year


def wmm_of(year):
    return f"WMM{min(2025, max(2010, year - year % 5))}.COF"


@pytest.mark.parametrize("args, kwargs, file", [
    ((), {}, "IGRF14.shc"),
    (("IGRF",), {}, "IGRF14.shc"),
    (("igrf",), {}, "IGRF14.shc"),
    (("WMMHR",), {}, "WMMHR2025.COF"),
    (("WMM",), {}, wmm_of(THIS_YEAR)),
    (("wmm",), {"year": 2017}, "WMM2015.COF"),
    (("IGRF",), {"year": 2025, "tables": True}, "IGRF2025.MD"),
    (("WMM",), {"year": 2012, "tables": True}, "WMM2010.MD"),
    (("WMM2020.MD",), {"tables": True}, "WMM2020.MD"),
])
def test_names_open_the_files_norvane_calc_chooses(args, kwargs, file):
    model = norvane.Model(*args, **kwargs)
    assert model.path == shipped(file)
    assert model.full == (not file.endswith(".MD"))
    same = norvane.Model(file)
    np.testing.assert_array_equal(model.field([10.0, -45.0], [20.0, 170.0], 1.0, "2026-03-01")["F"],
                                  same.field([10.0, -45.0], [20.0, 170.0], 1.0, "2026-03-01")["F"])
    assert pickle.loads(pickle.dumps(model)).path == model.path


@pytest.mark.parametrize("args, kwargs, error, message", [
    (("EMM",), {}, ValueError, "IGRF, WMM and WMMHR"),
    (("IGRF",), {"year": 2020}, ValueError, "year"),
    (("WMMHR",), {"tables": True}, ValueError, "WMMHR"),
    (("WMM2025.COF",), {"tables": True}, ValueError, "tables=True takes the library's .MD"),
    (("WMM2025.MD",), {"year": 2020}, TypeError, "year goes with a model's name"),
])
def test_names_and_options_refused(args, kwargs, error, message):
    with pytest.raises(error, match=message):
        norvane.Model(*args, **kwargs)


def test_model_names_lists_the_shipped_official_files():
    assert norvane.model_names() == {"IGRF": "IGRF14.shc", "WMM": wmm_of(THIS_YEAR),
                                     "WMMHR": "WMMHR2025.COF"}


def test_one_class_for_both_engines_and_their_identity():
    tables, full = norvane.Model("WMM2025.MD"), norvane.Model("WMM2025.COF")
    assert type(tables._model) is type(full._model)
    with open(tables.path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    assert tables.provenance() == {"model": "WMM2025", "model_file": "WMM2025.MD",
                                   "model_epoch": 2025.0, "model_degree": 12,
                                   "model_sha256": digest, "model_engine": "library tables"}
    info = full.info
    assert full.provenance() == {"model": info["name"], "model_file": "WMM2025.COF",
                                 "model_epoch": info["epoch"], "model_degree": info["degree"],
                                 "model_sha256": info["sha256"], "model_engine": "full-degree"}
    assert info["degree"] == 12 and info["has_uncertainty"] and tables.info is None
    assert os.path.basename(norvane.Model().path) == "IGRF14.shc" and norvane.Model().degree == 13
