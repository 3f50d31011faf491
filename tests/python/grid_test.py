"""Model.grid: the nodes of norvane-calc's grids, each with the values of Model.field there."""
import numpy as np
import pytest

import norvane


@pytest.mark.parametrize("region, step, lats, lons", [
    ((-10, 10, -5, 5), 5.0, [5, 0, -5], [-10, -5, 0, 5, 10]),
    ((170, -170, -60, -50), 10.0, [-50, -60], [170, 180, 190]),  # across the 180th meridian
    ((-180, 180, -90, 90), 90.0, [90, 0, -90], [-180, -90, 0, 90, 180]),
    ((0.3, 2.9, 0.3, 1.1), 1.0, [1], [1, 2]),                     # whole multiples of the step
])
def test_nodes_hold_the_values_of_field(wmm2025, region, step, lats, lons):
    g = wmm2025.grid(region, step, elev_km=2.0, date="2026-05-01")
    assert list(g["lat"]) == lats and list(g["lon"]) == lons
    assert g["D"].shape == g["grid_zone"].shape == (len(lats), len(lons))
    wrapped = np.where(g["lon"] > 180, g["lon"] - 360, g["lon"])
    at = wmm2025.field(g["lat"][:, None], wrapped[None, :], 2.0, "2026-05-01")
    for name in norvane.VALUES + ("grid_zone", "warnings", "status"):
        np.testing.assert_array_equal(g[name], at[name], err_msg=name)


@pytest.mark.parametrize("kwargs, message", [
    (dict(region=(10, 10, 0, 5)), "region"),
    (dict(region=(0, 10, 5, 0)), "region"),
    (dict(region=(0, 10, 0, 95)), "region"),
    (dict(region=(0, 10)), "four numbers"),
    (dict(region=(0.1, 0.2, 0.1, 0.2)), "no multiple of step"),
    (dict(step=0.0), "step"),
    (dict(date=[2026.0, 2027.0]), "one date"),
])
def test_grids_that_cannot_be_laid_out_raise(wmm2025, kwargs, message):
    with pytest.raises(ValueError, match=message):
        wmm2025.grid(**kwargs)


def test_a_grid_date_that_does_not_read_fails_every_node(wmm2025):
    g = wmm2025.grid((0, 10, 0, 10), 5.0, date="2026-02-30")
    assert (g["status"] == norvane.STATUS_BAD_DATE).all() and np.isnan(g["F"]).all()
    g = wmm2025.grid((0, 10, 0, 10), 5.0, date=np.nan)
    assert (g["status"] == norvane.STATUS_INPUT).all()
