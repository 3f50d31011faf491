# NorvaneInstall.cmake - the installed tree beyond lib/norvane/: commands on the PATH, the
# launcher entry and icons, the software centre entry, the manual pages, and the header,
# pkg-config file and CMake package for C programs that call ZELKORC.
include(CMakePackageConfigHelpers)
set(NORVANE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(NORVANE_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# bin/zelkori and bin/norvane-calc: relative links into the program directory, where each program
# finds its library and model files beside its own file.
file(RELATIVE_PATH NORVANE_BIN_TO_PROGRAMS /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${NORVANE_INSTALL_DIR})
file(MAKE_DIRECTORY ${NORVANE_PACKAGING_OUT}/bin)
foreach(program zelkori norvane-calc)
  if(TARGET ${program})
    file(CREATE_LINK ${NORVANE_BIN_TO_PROGRAMS}/${program} ${NORVANE_PACKAGING_OUT}/bin/${program}
         SYMBOLIC)
    install(FILES ${NORVANE_PACKAGING_OUT}/bin/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Manual pages.
set(NORVANE_MAN_PAGES norvane-calc.1)
if(TARGET zelkori)
  list(APPEND NORVANE_MAN_PAGES zelkori.1)
endif()
foreach(page ${NORVANE_MAN_PAGES})
  configure_file(${NORVANE_PACKAGING_DIR}/man/${page}.in ${NORVANE_PACKAGING_OUT}/man/${page} @ONLY)
  install(FILES ${NORVANE_PACKAGING_OUT}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The desktop: the launcher entry, the icon (the 32 x 32 MAINICON and the scalable drawing of the
# same globe) and the AppStream entry.
if(TARGET zelkori)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  add_executable(norvane-icon-png ${NORVANE_PACKAGING_DIR}/icon_png.cpp)
  target_link_libraries(norvane-icon-png PRIVATE Qt6::Gui)
  set_target_properties(norvane-icon-png PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NORVANE_PACKAGING_OUT})
  set(NORVANE_ICON_XPM ${PROJECT_SOURCE_DIR}/app/resources/mainicon.xpm)
  set(NORVANE_ICON_PNG ${NORVANE_PACKAGING_OUT}/norvane.png)
  add_custom_command(OUTPUT ${NORVANE_ICON_PNG}
    COMMAND norvane-icon-png ${NORVANE_ICON_XPM} ${NORVANE_ICON_PNG}
    DEPENDS norvane-icon-png ${NORVANE_ICON_XPM}
    COMMENT "Writing the 32 x 32 icon norvane.png"
    VERBATIM)
  add_custom_target(norvane-icon ALL DEPENDS ${NORVANE_ICON_PNG})

  install(FILES ${NORVANE_PACKAGING_DIR}/norvane.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${NORVANE_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
  install(FILES ${NORVANE_PACKAGING_DIR}/norvane.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${NORVANE_PACKAGING_DIR}/org.example.norvane.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# For C programs: the header, a pkg-config file and the CMake package Zelkor (Zelkor::zelkor).
# Both find the library in the program directory and carry that directory as the run path.
install(FILES ${PROJECT_SOURCE_DIR}/lib/include/zelkor.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(NORVANE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH NORVANE_PC_TO_PREFIX /prefix/${NORVANE_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" NORVANE_PC_TO_PREFIX "${NORVANE_PC_TO_PREFIX}")
configure_file(${NORVANE_PACKAGING_DIR}/zelkor.pc.in ${NORVANE_PACKAGING_OUT}/zelkor.pc @ONLY)
install(FILES ${NORVANE_PACKAGING_OUT}/zelkor.pc DESTINATION ${NORVANE_PKGCONFIG_DIR})

set(NORVANE_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zelkor)
configure_package_config_file(${NORVANE_PACKAGING_DIR}/ZelkorConfig.cmake.in
  ${NORVANE_PACKAGING_OUT}/ZelkorConfig.cmake
  INSTALL_DESTINATION ${NORVANE_CMAKE_PACKAGE_DIR}
  PATH_VARS NORVANE_INSTALL_DIR CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${NORVANE_PACKAGING_OUT}/ZelkorConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${NORVANE_PACKAGING_OUT}/ZelkorConfig.cmake
              ${NORVANE_PACKAGING_OUT}/ZelkorConfigVersion.cmake
        DESTINATION ${NORVANE_CMAKE_PACKAGE_DIR})

# The papers: the copyright file each Debian package carries (its code's licence and the model
# files' terms), the licence and the model files' sources beside the manual.
install(FILES ${NORVANE_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/norvane)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/models/SOURCES.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/norvane)
if(TARGET norvane_python)
  install(FILES ${NORVANE_PACKAGING_DIR}/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-norvane COMPONENT python)
endif()
