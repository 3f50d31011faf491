# FindGeographicLib.cmake - GeographicLib as the imported target GeographicLib::GeographicLib, the
# name GeographicLib's own CMake package gives it. Debian 12's libgeographiclib-dev ships no
# package configuration (only a pkg-config file and a module that sets variables), so the library
# and its headers are found here and the target is made of them.
find_library(GeographicLib_LIBRARY NAMES GeographicLib)
find_path(GeographicLib_INCLUDE_DIR NAMES GeographicLib/Config.h)
mark_as_advanced(GeographicLib_LIBRARY GeographicLib_INCLUDE_DIR)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GeographicLib
  REQUIRED_VARS GeographicLib_LIBRARY GeographicLib_INCLUDE_DIR)

if(GeographicLib_FOUND AND NOT TARGET GeographicLib::GeographicLib)
  add_library(GeographicLib::GeographicLib UNKNOWN IMPORTED)
  set_target_properties(GeographicLib::GeographicLib PROPERTIES
    IMPORTED_LOCATION "${GeographicLib_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${GeographicLib_INCLUDE_DIR}")
endif()
