"""Times of day and zones as Model.field takes them: a full model at the instant, the library's
tables on the UTC day; what does not read marks its point."""
import datetime

import numpy as np
import pytest

import norvane

UTC = datetime.timezone.utc


# Each text, and the UTC instant it names.
SAME_INSTANTS = [
    ("2025-06-15T12:30:00Z", "2025-06-15T12:30:00"),
    ("2025-06-15T12:30Z", "2025-06-15T12:30:00"),
    ("2025-06-15 12:30", "2025-06-15T12:30:00"),             # no zone: UTC
    ("2025-06-15T14:30:00+02:00", "2025-06-15T12:30:00"),
    ("2025-06-15T14:30+0200", "2025-06-15T12:30:00"),
    ("  2025-06-15T07:30:00.000-05  ", "2025-06-15T12:30:00"),
    ("2025-06-15T23:30:00-02:00", "2025-06-16T01:30:00"),     # the next UTC day
    ("2024-12-31T23:59:59.5Z", "2024-12-31T23:59:59.5"),
    ("2028-02-29T06:00:00+05:45", "2028-02-29T00:15:00"),
]


@pytest.mark.parametrize("model", ["IGRF14.shc", "WMMHR2025.COF", "IGRF2025.MD"])
def test_texts_with_times_are_their_instants(model):
    m = norvane.Model(model)
    texts = [t for t, _ in SAME_INSTANTS]
    instants = np.array([i for _, i in SAME_INSTANTS], dtype="datetime64[ms]")
    lat, lon = np.linspace(-60, 70, len(texts)), np.linspace(-170, 160, len(texts))
    by_text = m.field(lat, lon, 1.0, np.array(texts))
    by_instant = m.field(lat, lon, 1.0, instants)
    aware = np.array([datetime.datetime.fromisoformat(str(i)).replace(tzinfo=UTC).astimezone(
        datetime.timezone(datetime.timedelta(hours=-3))) for i in instants], dtype=object)
    by_aware = m.field(lat, lon, 1.0, aware)
    for name in by_text:
        np.testing.assert_array_equal(by_text[name], by_instant[name], err_msg=name)
        np.testing.assert_array_equal(by_aware[name], by_instant[name], err_msg=name)
    assert (by_text["status"] == 0).all()


def test_the_tables_take_the_utc_day_and_a_full_model_the_instant():
    tables, full = norvane.Model("IGRF2025.MD"), norvane.Model("IGRF14.shc")
    late = "2025-06-15T23:30:00-02:00"
    assert float(tables.field(45.5, -73.6, 0, late)["D"]) == float(
        tables.field(45.5, -73.6, 0, "2025-06-16")["D"])
    morning, evening = (float(full.field(45.5, -73.6, 0, t)["D"])
                        for t in ("2025-06-15T00:00Z", "2025-06-15T23:00Z"))
    assert morning != evening
    assert morning == float(full.field(45.5, -73.6, 0, "2025-06-15")["D"])


@pytest.mark.parametrize("text", ["2025-06-15T24:30Z", "2025-06-15T12:60", "2025-02-30T12:00",
                                  "2025-06-15T12:30+25:00", "2025-06-15T12:30 CEST",
                                  "2025-06-15T1:30", "12:30"])
@pytest.mark.parametrize("model", ["IGRF14.shc", "IGRF2025.MD"])
def test_a_time_that_does_not_read_marks_its_point(text, model):
    r = norvane.Model(model).field([1.0, 2.0], 3.0, 0.0, [text, "2025-06-15T12:00Z"])
    # A text that is no date at all is the library's to refuse, as a date it cannot read.
    refused = (norvane.STATUS_INPUT, norvane.STATUS_BAD_DATE) if model.endswith(".MD") else (
        norvane.STATUS_INPUT,)
    assert r["status"][0] in refused and r["status"][1] == norvane.STATUS_OK
    assert np.isnan(r["F"][0]) and not np.isnan(r["F"][1])


def test_timestamps_of_several_zones_are_refused():
    a = datetime.datetime(2025, 6, 15, 12, tzinfo=UTC)
    b = datetime.datetime(2025, 6, 15, 12)
    with pytest.raises(norvane.MixedZonesError, match=r"several time zones \(UTC, no zone\)"):
        norvane.Model().field(1.0, 2.0, 0.0, np.array([a, b], dtype=object))


def test_a_tz_aware_pandas_column_is_read_as_its_utc_values():
    pd = pytest.importorskip("pandas")
    import warnings

    naive = pd.Series(pd.date_range("2025-01-01", periods=50, freq="7D"))
    aware = naive.dt.tz_localize("UTC").dt.tz_convert("Pacific/Chatham")
    m = norvane.Model()
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # no deprecated conversion on the way
        got = m.field(np.zeros(50), np.zeros(50), 0.0, aware)
    np.testing.assert_array_equal(got["D"], m.field(np.zeros(50), np.zeros(50), 0.0, naive)["D"])
