# NorvanePackage.cmake - the Debian packages: cpack -G DEB in the build directory writes
# package/norvane_<version>_<arch>.deb and, with the Python module, python3-norvane_<version>_
# <arch>.deb, installed under /usr, their dependencies read from the programs', the library's and
# the module's own needs (dpkg-shlibdeps), the module's also on the Python it was built for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Norvane developers")
set(CPACK_PACKAGE_CONTACT "The Norvane developers <norvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop calculator of the Earth's main magnetic field")
set(CPACK_PACKAGE_DESCRIPTION
    "Norvane calculates the magnetic declination and six field components for a date, a place
and an elevation from the IGRF and WMM models, and shows the declination under the pointer on
a world map. The package holds the program zelkori, the command-line program norvane-calc,
the field model library libzelkor.so with its C header, pkg-config file and CMake package, and
the model files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/norvane/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The designed sans serif of the windows, and a proportional face for the menus and dialogs:
# where Liberation is the only font, the system's sans-serif falls to Liberation Mono.
# proj-data: the EGM96 geoid grid of norvane-calc --coefficients --height-ref msl.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, proj-data")
if(TARGET norvane_python)
  # Two packages: everything without a component of its own in norvane, the Python module in
  # python3-norvane, which takes its model files from norvane. Each description's first line is
  # its package's summary (CPackDeb adds the common summary only when it is left at its default).
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL Unspecified python qgis)
  set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME norvane)
  set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION
      "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-norvane)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "norvane (= ${PROJECT_VERSION}), ${NORVANE_PYTHON_DEPENDS}")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS
      "python3-dask, python3-distributed, python3-pandas, python3-xarray")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-netcdf4")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "Earth's main magnetic field over NumPy arrays (Python 3)
The Python package norvane computes the field of Norvane's IGRF and WMM model files at NumPy
arrays of points on every core, with the values of norvane-calc, over pandas frames and as
xarray datasets with CF attributes, and over the partitions of a dask.dataframe on a Dask
cluster (norvane.dask).")
  # The QGIS plugin in QGIS's system plugin folder: pure Python over python3-norvane, and
  # norvane-calc's lines, zones and poles from norvane.
  set(CPACK_DEBIAN_QGIS_PACKAGE_NAME qgis-plugin-norvane)
  set(CPACK_DEBIAN_QGIS_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_QGIS_PACKAGE_DEPENDS
      "python3-norvane (= ${PROJECT_VERSION}), norvane (= ${PROJECT_VERSION}), python3-qgis (>= 3.22), python3-pyproj")
  set(CPACK_DEBIAN_QGIS_PACKAGE_RECOMMENDS "qgis (>= 3.22)")
  set(CPACK_DEBIAN_QGIS_DESCRIPTION "QGIS plugin of Norvane: the Earth's main magnetic field
The QGIS plugin Norvane adds the Processing provider Norvane (the field at the points of a layer
by their own dates, field rasters, lines of equal value with their labels, weak-field zones, the
magnetic poles' tracks, the magnetic bearings of lines) and the expression functions
magnetic_declination and magnetic_field, from the IGRF, WMM and WMMHR models, offline.")
endif()
include(CPack)
