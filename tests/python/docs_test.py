"""The manual's Python page: each of its examples runs as it stands, in ten lines at most, and
each of NumPy, pandas, xarray and Dask has one."""
import contextlib
import io
import os
import re

import pytest

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "python.md")


def examples():
    with open(PAGE, encoding="utf-8") as f:
        text = f.read()
    blocks = re.findall(r"^## (.+?)$|^```python\n(.*?)^```$", text, re.M | re.S)
    found, section = {}, None
    for heading, code in blocks:
        if heading:
            section = heading
        else:
            found[section] = code
    return found


def test_each_library_has_an_example_of_ten_lines_at_most():
    found = examples()
    assert set(found) == {"NumPy", "pandas", "xarray", "Dask"}
    for section, code in found.items():
        assert len([line for line in code.splitlines() if line.strip()]) <= 10, section


@pytest.mark.parametrize("section", sorted(examples()))
def test_the_example_runs(section, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        exec(compile(examples()[section], f"{PAGE}: {section}", "exec"), {"__name__": "example"})
    assert out.getvalue().strip()
