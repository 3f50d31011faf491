"""norvane_build - the build backend of the package norvane: setuptools' own (setuptools.build_meta).

The project builds against the system's Python packages (Debian's setuptools, wheel, NumPy and
pybind11), never against packages from an index. pip's isolated build environment (``pip install
.`` without ``--no-build-isolation``) hides the interpreter's site directories and would install
the backend's requirements from an index, which an offline machine does not reach. So the
project names no requirement, and this backend asks for none, and when setuptools cannot be
imported in such an environment it takes the interpreter's own site directories back, where
Debian's python3-setuptools and python3-wheel are installed.
"""

import os
import site
import sys


def _interpreter_sites():
    sites = list(site.getsitepackages())
    # A venv's interpreter: the base installation's directories (Debian's dist-packages).
    base = os.path.join(sys.base_prefix, "lib", "python3", "dist-packages")
    if base not in sites:
        sites.append(base)
    return [s for s in sites if os.path.isdir(s)]


try:
    import setuptools  # noqa: F401
    import wheel  # noqa: F401
except ImportError:
    for _site in _interpreter_sites():
        if _site not in sys.path:
            site.addsitedir(_site)

from setuptools import build_meta as _meta  # noqa: E402

build_wheel = _meta.build_wheel
prepare_metadata_for_build_wheel = _meta.prepare_metadata_for_build_wheel


def get_requires_for_build_wheel(config_settings=None):
    """Nothing: what the build needs comes with the system (see the module's docstring)."""
    return []


def get_requires_for_build_sdist(config_settings=None):
    """Nothing, as for the wheel."""
    return []


def build_sdist(sdist_directory, config_settings=None):
    """Refused: the module is built by the whole project's CMake, so it is built from a checkout
    (``pip wheel .``), not from a source archive of the package alone."""
    raise RuntimeError("norvane is built from a checkout of the project: pip wheel <checkout>")
