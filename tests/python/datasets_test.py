"""Model.field_dataset and Model.grid_dataset: the values of field and grid in an xarray Dataset
with the inputs' dimensions, CF attributes and the model's provenance, through netCDF and back."""
import numpy as np
import pytest

import norvane

xr = pytest.importorskip("xarray")


@pytest.mark.parametrize("model", ["IGRF14.shc", "WMM2025.MD"])
def test_xarray_inputs_keep_their_dimensions_and_coordinates(model):
    m = norvane.Model(model)
    lat = xr.DataArray(np.array([-60.0, 0.0, 45.5]), dims="y", coords={"y": [10, 20, 30]})
    lon = xr.DataArray(np.array([-73.6, 100.0]), dims="x", coords={"x": ["a", "b"]})
    time = xr.DataArray(np.array(["2025-01-01", "2026-07-01T12:00"], dtype="datetime64[ns]"),
                        dims="time")
    ds = m.field_dataset(lat, lon, 2.0, time)
    assert ds["D"].dims == ("y", "x", "time")
    assert list(ds["y"].values) == [10, 20, 30] and list(ds["x"].values) == ["a", "b"]
    np.testing.assert_array_equal(ds["time"].values, time.values)
    b_lat, b_lon, b_time = xr.broadcast(lat, lon, time)
    want = m.field(b_lat.values, b_lon.values, 2.0, b_time.values)
    for name, values in want.items():
        np.testing.assert_array_equal(ds[name].values, values, err_msg=name)
    assert ds.attrs["model_file"] == model and ds.attrs["model_sha256"] == m.sha256
    assert "date" not in ds.attrs


def test_numpy_points_are_one_dimension_with_their_inputs_as_coordinates():
    m = norvane.Model("WMMHR")
    ds = m.field_dataset([45.5, -33.9], [-73.6, 18.4], [0.0, 1.0], "2025-06-15T12:30:00Z")
    assert ds["F"].dims == ("point",)
    np.testing.assert_array_equal(ds["lat"].values, [45.5, -33.9])
    np.testing.assert_array_equal(ds["F"].values, m.field([45.5, -33.9], [-73.6, 18.4],
                                                          [0.0, 1.0], "2025-06-15T12:30:00Z")["F"])
    assert ds.attrs["date"] == "2025-06-15T12:30:00Z" and ds.attrs["model"] == m.name


def test_grid_dataset_is_the_grid_with_cf_attributes():
    m = norvane.Model()
    ds = m.grid_dataset((170, -170, -10, 10), 5, 1500.0, "2025-06-15", elev_unit="m")
    want = m.grid((170, -170, -10, 10), 5, 1.5, "2025-06-15")
    assert ds["D"].dims == ("lat", "lon")
    np.testing.assert_array_equal(ds["lon"].values, want["lon"])
    np.testing.assert_array_equal(ds["lat"].values, want["lat"])
    np.testing.assert_array_equal(ds["Z"].values, want["Z"])
    assert ds["lat"].attrs["units"] == "degrees_north" and ds["lon"].attrs["units"] == "degrees_east"
    for name in norvane.VALUES + norvane.SIGMAS:
        assert ds[name].attrs["units"] in ("degree", "nT", "degree year-1", "nT year-1"), name
        assert ds[name].attrs["long_name"], name
    assert ds.attrs["elevation_unit"] == "m" and ds.attrs["elevation"] == 1500.0
    assert ds.attrs["elevation_reference"] == "WGS84 ellipsoid"
    assert ds.attrs["Conventions"] == "CF-1.8"
    assert ds.attrs["source"] == f"Norvane {norvane.__version__}"
    assert {k: ds.attrs[k] for k in m.provenance()} == m.provenance()


@pytest.mark.parametrize("model", ["WMM2025.COF", "IGRF2025.MD"])
def test_to_netcdf_and_back_keeps_values_and_attributes(model, tmp_path):
    pytest.importorskip("netCDF4")
    ds = norvane.Model(model).grid_dataset((-30, 30, -20, 20), 10, 0.0, "2025-06-15",
                                           height_ref="msl")
    path = tmp_path / "field.nc"
    ds.to_netcdf(path)
    with xr.open_dataset(path) as back:
        for name in ds.data_vars:
            np.testing.assert_array_equal(back[name].values, ds[name].values, err_msg=name)
            for key, value in ds[name].attrs.items():
                np.testing.assert_array_equal(back[name].attrs[key], value, err_msg=name)
        assert back.attrs == ds.attrs
        assert back["lat"].attrs["standard_name"] == "latitude"
        assert back.attrs["elevation_reference"] == "mean sea level (EGM96 geoid)"


def test_xarray_inputs_take_single_values_beside_them_only():
    lat = xr.DataArray([1.0, 2.0], dims="y")
    with pytest.raises(TypeError, match="lon: beside xarray inputs"):
        norvane.Model().field_dataset(lat, np.array([1.0, 2.0]))
