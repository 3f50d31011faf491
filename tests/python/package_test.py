"""The package as pip builds it: a wheel built offline, installed into a fresh venv, used there
and uninstalled; the version and model files every tree gives."""
import importlib.metadata
import os
import re
import subprocess
import sys
import zipfile

import pytest

import norvane

TOP = os.environ.get("NORVANE_SOURCE_DIR", "")
BUILD = os.environ.get("NORVANE_BUILD_DIR", "")
# Nothing from an index, whatever pip's configuration says.
OFFLINE = {"PIP_NO_INDEX": "1", "PIP_DISABLE_PIP_VERSION_CHECK": "1", "PIP_NO_INPUT": "1",
           "PIP_CONFIG_FILE": os.devnull, "NORVANE_BUILD_DIR": BUILD}


def project_version():
    with open(os.path.join(TOP, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(Norvane VERSION ([0-9.]+)", f.read()).group(1)


def run(command, cwd, **env):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True,
                          env={**os.environ, **OFFLINE, **env}, check=False)
    assert done.returncode == 0, (command, done.stdout, done.stderr)
    return done.stdout


def test_the_build_trees_version_is_the_projects():
    assert norvane.__version__ == project_version()


@pytest.fixture(scope="module")
def wheel(tmp_path_factory):
    out = tmp_path_factory.mktemp("wheel")
    run([sys.executable, "-m", "pip", "wheel", TOP, "--no-build-isolation", "--no-deps",
         "-w", str(out)], cwd=out)
    (found,) = out.glob("norvane-*.whl")
    return found


def test_the_wheel_holds_the_module_models_and_version(wheel):
    version = project_version()
    assert wheel.name.startswith(f"norvane-{version}-cp3")
    names = zipfile.ZipFile(wheel).namelist()
    shipped = sorted(os.path.basename(m) for m in norvane.models())
    assert sorted(n[len("norvane/models/"):] for n in names
                  if n.startswith("norvane/models/")) == shipped
    assert any(re.fullmatch(r"norvane/_norvane\.cpython-.*\.so", n) for n in names)
    for name in ("__init__.py", "__init__.pyi", "dask.py", "py.typed", "_paths.py"):
        assert f"norvane/{name}" in names
    metadata = zipfile.ZipFile(wheel).read(f"norvane-{version}.dist-info/METADATA").decode()
    assert f"\nVersion: {version}\n" in metadata
    assert "\nRequires-Dist: numpy\n" in metadata


def test_a_fresh_venv_installs_uses_and_uninstalls_the_wheel(wheel, tmp_path):
    venv = tmp_path / "venv"
    run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], cwd=tmp_path)
    python = str(venv / "bin" / "python")
    run([python, "-m", "pip", "install", str(wheel)], cwd=tmp_path)
    # Run away from the build tree, with nothing of it on the path.
    env = {"PYTHONPATH": ""}
    code = """if True:
        import importlib.metadata, os, sys, norvane
        assert norvane.__file__.startswith(sys.prefix), norvane.__file__
        assert norvane.MODEL_DIR == os.path.join(os.path.dirname(norvane.__file__), "models")
        print(norvane.__version__, importlib.metadata.version("norvane"))
        r = norvane.Model("WMMHR2025.COF").field(45.5, -73.6, 0.0, "2025-06-15")
        print(repr(float(r["D"])), int(r["status"]))
    """
    version, installed, d, status = run([python, "-c", code], cwd=tmp_path, **env).split()
    assert version == installed == project_version()
    want = norvane.Model("WMMHR2025.COF").field(45.5, -73.6, 0.0, "2025-06-15")
    assert float(d) == float(want["D"]) and int(status) == norvane.STATUS_OK
    shown = run([python, "-m", "pip", "show", "-f", "norvane"], cwd=tmp_path)
    assert f"Version: {project_version()}" in shown
    run([python, "-m", "pip", "uninstall", "-y", "norvane"], cwd=tmp_path)
    site = run([python, "-c", "import sysconfig; print(sysconfig.get_path('platlib'))"],
               cwd=tmp_path).strip()
    assert not [n for n in os.listdir(site) if n.lower().startswith("norvane")]
    done = subprocess.run([python, "-c", "import norvane"], cwd=tmp_path, capture_output=True,
                          env={**os.environ, **env}, check=False)
    assert done.returncode != 0 and b"No module named 'norvane'" in done.stderr


def test_pip_installs_the_checkout_in_its_isolated_build_environment(tmp_path):
    # pip's own isolation hides the system's setuptools: the backend needs nothing from an index.
    venv = tmp_path / "venv"
    run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], cwd=tmp_path)
    python = str(venv / "bin" / "python")
    run([python, "-m", "pip", "install", TOP], cwd=tmp_path)
    out = run([python, "-c", "import norvane; print(norvane.Model('IGRF2025.MD').path)"],
              cwd=tmp_path, PYTHONPATH="")
    assert out.strip().endswith(os.path.join("site-packages", "norvane", "models", "IGRF2025.MD"))
