"""adapter.py - the plugin's one door to the norvane package: the model choice, the field at
points and on a grid, norvane-calc's lines, zones and poles, and the bearings of segments.

Everything the algorithms and expression functions compute goes through here, so that a newer
norvane (models by name, provenance, bearings, height references) changes this file only: each
call first uses what the package offers and falls back to what it builds from older calls.
"""
import datetime
import inspect
import os
import subprocess
import tempfile

import numpy as np

import norvane

#: The shipped official models by name, in the order the algorithms offer them; the first is the
#: default. Each is evaluated at its full degree.
MODEL_NAMES = ("IGRF", "WMM", "WMMHR")

#: The units a height may be given in, as factors to kilometres.
HEIGHT_UNITS = {"km": 1.0, "m": 0.001, "ft": 0.0003048}
#: What a height is measured from.
HEIGHT_REFS = ("ellipsoid", "msl")

#: The warning flags of Model.field as norvane-calc writes them.
WARNING_TEXTS = ((norvane.COMPASS_UNRELIABLE, "compass unreliable"),
                 (norvane.CAUTION, "caution"),
                 (norvane.EXTRAPOLATED, "extrapolated"),
                 (norvane.OUTSIDE_HEIGHT_RANGE, "outside the model's height range"))

#: The elements of a point, in the order of norvane-calc --json, and the extras of a full model.
ELEMENTS = tuple(norvane.ELEMENTS)
SIGMAS = tuple(norvane.SIGMAS)
#: The elements the lines of norvane-calc --contours take.
LINE_ELEMENTS = ("D", "I", "H", "X", "Y", "Z", "F", "dD", "dI", "dH", "dX", "dY", "dZ", "dF")


class Cancelled(Exception):
    """The user cancelled a run of norvane-calc."""


class ModelChoice:
    """An opened model: the package's Model, the file it reads and what the outputs say of it."""

    def __init__(self, name=None, path=None, year=None):
        if path:
            self.name = None
            self.model = norvane.Model(path)
        else:
            self.name = name or MODEL_NAMES[0]
            if self.name not in MODEL_NAMES:
                raise ValueError(f"unknown model {self.name!r}: one of {', '.join(MODEL_NAMES)}")
            # The WMM of a year is the file whose five years hold it; the others hold every
            # year in one file.
            if self.name == "WMM" and year is not None:
                self.model = norvane.Model(self.name, year=int(year))
            else:
                self.model = norvane.Model(self.name)
        self.path = self.model.path
        self.full = bool(self.model.full)

    def provenance(self):
        """What the outputs carry of the model: file, name, epoch, degree, span, SHA-256."""
        given = getattr(self.model, "provenance", None)
        if callable(given):
            given = given()
        out = {"file": os.path.basename(self.path)}
        info = self.model.info or {}
        for key in ("name", "epoch", "degree", "valid_from", "valid_to", "sha256"):
            if key in info:
                out[key] = info[key]
        if isinstance(given, dict):
            # The package's own keys: model, model_file, model_epoch, ... model_engine.
            for key, value in given.items():
                out["name" if key == "model" else key[len("model_"):]
                    if key.startswith("model_") else key] = value
        if "name" not in out:
            out["name"] = os.path.splitext(out["file"])[0]
        return out

    def title(self):
        """One line naming the model, as norvane-calc's outputs name it."""
        p = self.provenance()
        if "epoch" in p:
            return f"{p['name']} ({p['file']}, epoch {float(p['epoch']):.1f})"
        return p["file"]

    def calc_args(self):
        """The options that make norvane-calc evaluate this model."""
        return ["--coefficients" if self.full else "--model-file", self.path]


_opened = {}


def open_model(name=None, path=None, year=None):
    """The model by name (IGRF, WMM, WMMHR; default IGRF) or file, opened once per process; the
    WMM of year when one is given (else the package's: this year's)."""
    if path:
        key = (None, os.path.abspath(path), None)
    else:
        name = name or MODEL_NAMES[0]
        key = (name, None, year if name == "WMM" else None)
    choice = _opened.get(key)
    if choice is None:
        choice = ModelChoice(name, path, year)
        _opened[key] = choice
    return choice


def _takes(method, keyword):
    try:
        return keyword in inspect.signature(method).parameters
    except (TypeError, ValueError):
        return False


def heights_km(height, unit="km", ref="ellipsoid"):
    """Heights in kilometres above the ellipsoid from heights in unit above ref."""
    if unit not in HEIGHT_UNITS:
        raise ValueError(f"unknown height unit {unit!r}: one of {', '.join(HEIGHT_UNITS)}")
    if ref not in HEIGHT_REFS:
        raise ValueError(f"unknown height reference {ref!r}: one of {', '.join(HEIGHT_REFS)}")
    if ref == "msl":
        raise ValueError("this norvane package takes no heights above mean sea level")
    return np.asarray(height, dtype=np.float64) * HEIGHT_UNITS[unit]


def field(choice, lat, lon, height=0.0, date=None, unit="km", ref="ellipsoid", threads=None,
          rates=True):
    """Model.field over arrays, the heights in unit (km, m, ft) above ref (ellipsoid, msl): the
    package's own height options where it has them, else converted here."""
    model = choice.model
    if (unit, ref) != ("km", "ellipsoid") and _takes(model.field, "height_ref"):
        return model.field(lat, lon, height, date, threads=threads, rates=rates,
                           elev_unit=unit, height_ref=ref)
    elev_km = heights_km(height, unit, ref)
    return model.field(lat, lon, elev_km, date, threads=threads, rates=rates)


def grid(choice, region, step, height, date, unit="km", ref="ellipsoid", threads=None):
    """Model.grid: the nodes of norvane-calc --grid, rows north to south, at a height in unit
    above ref (above mean sea level each node at its own height above the ellipsoid)."""
    model = choice.model
    if _takes(model.grid, "height_ref"):
        return model.grid(region=region, step=step, elev=height, date=date, elev_unit=unit,
                          height_ref=ref, threads=threads)
    return model.grid(region=region, step=step, elev_km=float(heights_km(height, unit, ref)),
                      date=date, threads=threads)


def warning_texts(flags):
    """The warnings of one point as norvane-calc writes them, joined by ';'."""
    flags = int(flags)
    return ";".join(text for bit, text in WARNING_TEXTS if flags & bit)


def date_text(value):
    """A date (datetime.date, datetime.datetime, QDate, QDateTime or text) as norvane-calc reads
    it: an ISO date, or the decimal year of an instant for a full model's instants."""
    if hasattr(value, "toPyDateTime"):
        value = value.toPyDateTime()
    elif hasattr(value, "toPyDate"):
        value = value.toPyDate()
    if isinstance(value, datetime.datetime):
        if value.time() == datetime.time(0):
            return value.date().isoformat()
        return repr(decimal_year(value))
    if isinstance(value, datetime.date):
        return value.isoformat()
    return str(value).strip()


def decimal_year(instant):
    """The decimal year of a datetime (naive: UTC)."""
    if instant.tzinfo is not None:
        instant = instant.astimezone(datetime.timezone.utc).replace(tzinfo=None)
    start = datetime.datetime(instant.year, 1, 1)
    end = datetime.datetime(instant.year + 1, 1, 1)
    return instant.year + (instant - start) / (end - start)


def run_calc(args, feedback=None, progress=None):
    """Runs norvane-calc (the one beside the models) with args, a list of words handed to the
    program as they are (no shell). Cancelling through feedback ends the run and raises
    Cancelled; a failure raises RuntimeError with the program's message."""
    program = os.path.join(norvane.MODEL_DIR, "norvane-calc")
    if not os.path.isfile(program):
        raise RuntimeError(f"norvane-calc is not found beside the models ({norvane.MODEL_DIR})")
    with tempfile.TemporaryFile(mode="w+") as errors:
        proc = subprocess.Popen([program] + [str(a) for a in args], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=errors)
        while True:
            try:
                status = proc.wait(timeout=0.1)
                break
            except subprocess.TimeoutExpired:
                if feedback is not None and feedback.isCanceled():
                    proc.terminate()
                    proc.wait()
                    raise Cancelled()
        errors.seek(0)
        message = errors.read().strip()
    if status != 0:
        raise RuntimeError(message or f"norvane-calc ended with status {status}")
    return message


def _region_args(region):
    west, east, south, north = region
    return ["--region", f"{west!r}/{east!r}/{south!r}/{north!r}"]


def _height_args(choice, elev_km, ref):
    args = ["--elev", repr(float(elev_km))]
    if ref == "msl":
        if not choice.full:
            raise ValueError("heights above mean sea level need an official model (.COF, .shc)")
        args += ["--height-ref", "msl"]
    return args


def isolines(choice, element, interval, region, step, date, elev_km, path, ref="ellipsoid",
             feedback=None):
    """An element's lines of equal value into the line file path (.gpkg), by norvane-calc
    --contours: attributes value and element, and for D blackout (1 on the pieces where H is
    below 2000 nT), its lines held to the field near the dip poles."""
    if element not in LINE_ELEMENTS:
        raise ValueError(f"unknown element {element!r}: one of {', '.join(LINE_ELEMENTS)}")
    args = choice.calc_args() + ["--contours", element] + _region_args(region)
    args += ["--step", repr(float(step))]
    if interval:
        args += ["--interval", repr(float(interval))]
    args += ["--date", date_text(date)] + _height_args(choice, elev_km, ref)
    return run_calc(args + ["--force", "-o", path], feedback)


def zones(choice, step, date, elev_km, path, ref="ellipsoid", feedback=None):
    """The blackout (H < 2000 nT) and caution (H < 6000 nT) zones into path (.gpkg)."""
    args = choice.calc_args() + ["--zones", "--step", repr(float(step)), "--date", date_text(date)]
    args += _height_args(choice, elev_km, ref)
    return run_calc(args + ["-o", path], feedback)


def poles(choice, first, last, step, path, feedback=None):
    """The dip and geomagnetic poles, north and south, each step years from first to last, into
    path (.gpkg): points with year, kind and hemisphere. Without a file, each year's model."""
    args = ["--poles", "--from", repr(float(first)), "--to", repr(float(last)),
            "--step", repr(float(step))]
    if choice is not None:
        args = choice.calc_args() + args
    return run_calc(args + ["-o", path], feedback)


def line_label(element, value):
    """The text a line of equal value is labelled with, and its direction, where norvane-calc's
    lines carry none: D's and dD's east (E) or west (W) of north as norvane-calc writes D's
    (10° E, 5° W, the agonic line 0°; 5' E/yr), I's and dI's signed, the others' value with
    its unit."""
    given = getattr(norvane, "line_label", None)
    if callable(given):
        return given(element, value)
    if element in ("D", "I", "dD", "dI"):
        rate = element.startswith("d")
        shown = value * 60.0 if rate else value
        unit = "'" if rate else "°"
        text = f"{abs(shown):g}{unit}" if abs(shown - round(shown)) > 1e-9 else \
            f"{abs(round(shown)):d}{unit}"
        if element in ("D", "dD"):
            direction = "E" if value > 0 else "W" if value < 0 else ""
            label = f"{text} {direction}" if direction else text
            return label + ("/yr" if rate else ""), direction or ("agonic" if not rate else "")
        sign = "-" if value < 0 else ""
        return sign + text + ("/yr" if rate else ""), ""
    unit = " nT/yr" if element.startswith("d") else " nT"
    return f"{value:g}{unit}", ""


def _wrap180(deg):
    return (np.asarray(deg) + 180.0) % 360.0 - 180.0


def _wrap360(deg):
    return np.asarray(deg) % 360.0


def segment_bearings(choice, lat1, lon1, lat2, lon2, date, height=0.0, unit="km",
                     ref="ellipsoid", threads=None):
    """Each segment's true, magnetic and grid bearing at its geodesic midpoint (degrees 0..360
    clockwise from north), with the declination D and the grid convergence there.

    The true bearing is the azimuth of the WGS84 geodesic from the first point to the second at
    its midpoint; magnetic = true - D, grid = true - convergence, the convergence of the point's
    UTM/UPS zone (D minus the grid declination), as norvane-calc --bearing gives them. The
    magnetic bearing is NaN where H is below 2000 nT (a compass cannot be trusted there), and
    its 1-sigma is that of D. Returns a dict of arrays: mid_lat, mid_lon, length_m, true,
    magnetic, grid, sigma_magnetic, D, convergence, grid_zone; NaN where a segment has no length
    or its midpoint's field fails."""
    import pyproj
    geod = pyproj.Geod(ellps="WGS84")
    lat1, lon1, lat2, lon2 = (np.asarray(a, dtype=np.float64) for a in (lat1, lon1, lat2, lon2))
    az12, _, dist = geod.inv(lon1, lat1, lon2, lat2)
    az12 = np.asarray(az12, dtype=np.float64)
    dist = np.asarray(dist, dtype=np.float64)
    mid_lon, mid_lat, back = geod.fwd(lon1, lat1, az12, dist / 2.0)
    mid_lon = _wrap180(np.asarray(mid_lon, dtype=np.float64))
    mid_lat = np.asarray(mid_lat, dtype=np.float64)
    true = _wrap360(np.asarray(back, dtype=np.float64) + 180.0)
    true = np.where(dist > 0, true, np.nan)
    r = field(choice, mid_lat, mid_lon, height, date, unit, ref, threads=threads, rates=False)
    d = np.asarray(r["D"], dtype=np.float64)
    convergence = d - np.asarray(r["grid_declination"], dtype=np.float64)
    given = getattr(choice.model, "bearings", None)
    if callable(given) and (unit, ref) == ("km", "ellipsoid"):
        # The package's own frames of each true bearing at its midpoint.
        b = given(np.where(np.isnan(true), 0.0, true), mid_lat, mid_lon, height, date,
                  frame="true", threads=threads)
        missing = np.isnan(true)
        return {"mid_lat": mid_lat, "mid_lon": mid_lon, "length_m": dist, "true": true,
                "magnetic": np.where(missing, np.nan, b["bearing_magnetic"]),
                "grid": np.where(missing, np.nan, b["bearing_grid"]),
                "sigma_magnetic": np.where(missing, np.nan, b["sigma_bearing_magnetic"]),
                "D": d, "convergence": convergence, "grid_zone": np.asarray(r["grid_zone"])}
    weak = (np.asarray(r["warnings"]) & norvane.COMPASS_UNRELIABLE) != 0
    magnetic = np.where(weak, np.nan, _wrap360(true - d))
    sigma = np.asarray(r.get("sigma_D", np.full(d.shape, np.nan)), dtype=np.float64)
    return {"mid_lat": mid_lat, "mid_lon": mid_lon, "length_m": dist, "true": true,
            "magnetic": magnetic, "grid": _wrap360(true - convergence),
            "sigma_magnetic": np.where(weak, np.nan, sigma), "D": d,
            "convergence": convergence, "grid_zone": np.asarray(r["grid_zone"])}
