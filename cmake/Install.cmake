# Installing the game: cmake --install <build> --prefix P, and the Debian package (make package).
# Layout under P: bin/tessera, share/tessera/Resources, the desktop entry, icons, metainfo, man page and licences.
include(GNUInstallDirs)

# AppStream component id (reverse DNS).
set(TESSERA_APP_ID "io.github.tessera_game.tessera")
set(TESSERA_PROJECT_LICENSE "LicenseRef-proprietary AND CC-BY-4.0 AND OFL-1.1" CACHE STRING
    "SPDX licence expression of the game and the artwork it ships")
set(TESSERA_SCREENSHOT_URL "https://tessera-game.invalid/screenshots" CACHE STRING
    "Web folder holding the committed data/screenshots/*.png, for software centres")
set(TESSERA_MAINTAINER "Tessera developers <maintainers@tessera-game.invalid>" CACHE STRING
    "Maintainer of the Debian package")

set(TESSERA_DATA ${PROJECT_SOURCE_DIR}/data)
set(TESSERA_GENERATED ${PROJECT_BINARY_DIR}/install-data)
file(MAKE_DIRECTORY ${TESSERA_GENERATED})

# The changelog wants the release date as "Thu, 24 Dec 2026 00:00:00 +0000" (Sakamoto's weekday rule).
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${TESSERA_RELEASE_DATE}")
set(_y ${CMAKE_MATCH_1})
math(EXPR _m "${CMAKE_MATCH_2} + 0")
math(EXPR _d "${CMAKE_MATCH_3} + 0")
set(_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR _mi "${_m} - 1")
list(GET _offsets ${_mi} _t)
if(_m LESS 3)
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _wd "(${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400 + ${_t} + ${_d}) % 7")
set(_days Sun Mon Tue Wed Thu Fri Sat)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _days ${_wd} _wdname)
list(GET _months ${_mi} _mname)
set(TESSERA_RELEASE_DATE_RFC2822 "${_wdname}, ${CMAKE_MATCH_3} ${_mname} ${CMAKE_MATCH_1} 00:00:00 +0000")

configure_file(${TESSERA_DATA}/tessera.metainfo.xml.in ${TESSERA_GENERATED}/tessera.metainfo.xml @ONLY)
configure_file(${TESSERA_DATA}/changelog.in ${TESSERA_GENERATED}/changelog @ONLY)

# The man page is written by the same code as --help, from the same option table.
add_executable(tessera_manpage ${PROJECT_SOURCE_DIR}/app/ManPage.cpp)
target_link_libraries(tessera_manpage PRIVATE tessera_app_core tessera_warnings)
target_compile_definitions(tessera_manpage PRIVATE TESSERA_RELEASE_DATE="${TESSERA_RELEASE_DATE}")
# Debian wants man pages and changelogs compressed; -n leaves the time out so the bytes repeat.
add_custom_command(
  OUTPUT ${TESSERA_GENERATED}/tessera.6 ${TESSERA_GENERATED}/tessera.6.gz ${TESSERA_GENERATED}/changelog.gz
  COMMAND tessera_manpage > ${TESSERA_GENERATED}/tessera.6
  COMMAND gzip -9n -c ${TESSERA_GENERATED}/tessera.6 > ${TESSERA_GENERATED}/tessera.6.gz
  COMMAND gzip -9n -c ${TESSERA_GENERATED}/changelog > ${TESSERA_GENERATED}/changelog.gz
  DEPENDS tessera_manpage ${TESSERA_GENERATED}/changelog
  COMMENT "Man page tessera.6")
add_custom_target(tessera_install_data ALL
  DEPENDS ${TESSERA_GENERATED}/tessera.6.gz ${TESSERA_GENERATED}/changelog.gz)

# Debian puts games in /usr/games: the package takes the binary from its own component. Beside share/ either way,
# so the game finds its resources from both.
install(TARGETS tessera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT bin)
install(TARGETS tessera RUNTIME DESTINATION games COMPONENT deb_bin EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Resources DESTINATION ${CMAKE_INSTALL_DATADIR}/tessera COMPONENT data
  PATTERN README.md EXCLUDE)
install(FILES ${TESSERA_DATA}/tessera.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT data)
install(FILES ${TESSERA_GENERATED}/tessera.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT data)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${TESSERA_DATA}/icons/hicolor/${size}x${size}/tessera.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT data)
endforeach()
install(FILES ${TESSERA_DATA}/icons/tessera.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  COMPONENT data)
install(FILES ${TESSERA_GENERATED}/tessera.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT data)
install(FILES ${TESSERA_DATA}/copyright ${PROJECT_SOURCE_DIR}/assets/LICENSES.md ${TESSERA_GENERATED}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessera COMPONENT data)
# Hardened as Debian builds its binaries: checked string and memory calls in optimised builds, functions resolved at
# start, read-only relocations.
target_compile_definitions(tessera_warnings INTERFACE $<$<CONFIG:Release>:_FORTIFY_SOURCE=2>)
target_link_options(tessera PRIVATE -Wl,-z,relro,-z,now)

# make package: build/tessera_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TESSERA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D tile-matching puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Every level is a set of 3D shapes built from cube tiles, cleared by
picking pairs of free tiles with equal faces. Hints, an automatic
reshuffle, an orbit camera, four scenery themes with 225 levels, three
face styles, best times and five saved-game slots; English and Chinese
texts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_COMPONENTS_ALL deb_bin data)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links, as dpkg-shlibdeps finds them: SDL2, SDL2_ttf, SDL2_image, SQLite, GL, C/C++.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens OpenGL itself at run time, so the linker's list lacks it; Mesa draws where no other driver is.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Installs into a folder of the build and plays a level with the installed binary from another folder.
add_test(NAME install.prefix
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DOUT=${PROJECT_BINARY_DIR}/install-test
    -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)
set_tests_properties(install.prefix PROPERTIES TIMEOUT 300)
