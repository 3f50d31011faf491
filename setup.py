"""The package norvane for pip (see pyproject.toml): the compiled module built by the project's CMake.

The extension is the CMake target norvane_python, built in a build tree of its own,
build-python/ in the checkout (kept between builds, so a second build only relinks what
changed), or the tree NORVANE_BUILD_DIR names (an existing build of the project, as the tests
use). The wheel holds the package's Python files, the module, and the shipped model files as
package data (norvane/models), which the package finds there. The version is the project's
own, from CMakeLists.txt.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.build_py import build_py

TOP = os.path.dirname(os.path.abspath(__file__))
MODEL_PATTERNS = ("*.MD", "*.COF", "*.shc")


def project_version():
    with open(os.path.join(TOP, "CMakeLists.txt"), encoding="utf-8") as f:
        match = re.search(r"project\(\s*Norvane\s+VERSION\s+([0-9][0-9.]*)", f.read())
    if not match:
        raise RuntimeError("CMakeLists.txt: no project(Norvane VERSION ...)")
    return match.group(1)


def cmake_build_dir():
    return os.path.abspath(os.environ.get("NORVANE_BUILD_DIR") or os.path.join(TOP, "build-python"))


def run(command):
    print(" ".join(command), flush=True)
    subprocess.run(command, check=True)


class CMakeBuild(build_ext):
    """The module from the project's CMake, for the Python that runs this build."""

    def build_extension(self, ext):
        tree = cmake_build_dir()
        if not os.path.isfile(os.path.join(tree, "CMakeCache.txt")):
            run(["cmake", "-S", TOP, "-B", tree, "-DCMAKE_BUILD_TYPE=Release",
                 f"-DPython_EXECUTABLE={sys.executable}", "-DNORVANE_BUILD_APP=OFF",
                 "-DNORVANE_BUILD_BENCH=OFF", "-DNORVANE_BUILD_PYTHON=ON"])
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(min(4, os.cpu_count() or 1))
        run(["cmake", "--build", tree, "--target", "norvane_python", "-j", jobs])
        package = os.path.join(tree, "python", "norvane")
        for built in glob.glob(os.path.join(package, "_*.so")):
            target = os.path.join(os.path.dirname(self.get_ext_fullpath(ext.name)),
                                  os.path.basename(built))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(built, target)


class PackageFiles(build_py):
    """The Python files, the model files as package data, and where the package finds them."""

    def run(self):
        super().run()
        package = os.path.join(self.build_lib, "norvane")
        models = os.path.join(package, "models")
        os.makedirs(models, exist_ok=True)
        for pattern in MODEL_PATTERNS:
            for model in glob.glob(os.path.join(TOP, "models", pattern)):
                shutil.copyfile(model, os.path.join(models, os.path.basename(model)))
        with open(os.path.join(TOP, "python", "norvane", "_paths.py.in"), encoding="utf-8") as f:
            paths = f.read().replace("@NORVANE_PYTHON_MODEL_DIR@", "package-relative:models")
        with open(os.path.join(package, "_paths.py"), "w", encoding="utf-8") as f:
            f.write(paths)


# setuptools' own scratch directories inside the CMake build tree, not the checkout.
scratch = os.path.join(cmake_build_dir(), "setuptools")
os.makedirs(scratch, exist_ok=True)

setup(
    version=project_version(),
    packages=["norvane"],
    package_dir={"": "python"},
    package_data={"norvane": ["*.pyi", "py.typed"]},
    ext_modules=[Extension("norvane._norvane", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "build_py": PackageFiles},
    options={"build": {"build_base": os.path.join(scratch, "build")},
             "egg_info": {"egg_base": scratch}},
    zip_safe=False,
)
