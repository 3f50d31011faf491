# NorvanePackage.cmake - the Debian package: cpack -G DEB in the build directory writes
# package/norvane_<version>_<arch>.deb, installed under /usr, its dependencies read from the
# programs' and the library's own needs (dpkg-shlibdeps).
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core")
include(CPack)
