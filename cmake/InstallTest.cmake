# cmake --install into a fresh folder, then: the layout, the validators, the version everywhere, and a level won by
# the installed binary started from an unrelated folder with no build tree in sight.
file(REMOVE_RECURSE ${OUT})
set(P ${OUT}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${P} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

foreach(f bin/tessera share/tessera/Resources/LevelTab share/tessera/Resources/Fonts/OFL.txt
    share/applications/tessera.desktop share/metainfo/tessera.metainfo.xml share/man/man6/tessera.6.gz
    share/icons/hicolor/scalable/apps/tessera.svg share/doc/tessera/copyright share/doc/tessera/LICENSES.md
    share/doc/tessera/changelog.gz)
  if(NOT EXISTS ${P}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon ${P}/share/icons/hicolor/${size}x${size}/apps/tessera.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no ${size} px icon")
  endif()
  # The PNG header holds the width at bytes 16-19: each icon is the size its folder says.
  file(READ ${icon} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 32 8 width)
  math(EXPR width "0x${width}")
  if(NOT width EQUAL size)
    message(FATAL_ERROR "${icon} is ${width} px wide")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate ${P}/share/applications/tessera.desktop
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (${rc}): ${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net --pedantic ${P}/share/metainfo/tessera.metainfo.xml
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "appstreamcli: ${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate (${rc}): ${out}")
endif()

# One version: the binary, the metainfo and the man page say the same.
execute_process(COMMAND ${P}/bin/tessera --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "tessera ${VERSION}\n")
  message(FATAL_ERROR "--version says '${out}', the build says ${VERSION}")
endif()
file(READ ${P}/share/metainfo/tessera.metainfo.xml meta)
if(NOT meta MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the metainfo's release is not ${VERSION}")
endif()
execute_process(COMMAND gzip -dc ${P}/share/man/man6/tessera.6.gz OUTPUT_VARIABLE man RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT man MATCHES "^\\.TH TESSERA 6 \"[0-9-]+\" \"tessera ${VERSION}\"")
  message(FATAL_ERROR "the man page does not name version ${VERSION}")
endif()

# From a folder that is neither the build nor the prefix, with no data folders of the system to fall back on.
set(away ${OUT}/elsewhere)
file(MAKE_DIRECTORY ${away})
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${away}
    ${P}/bin/tessera --headless --play 1-1 --autoplay --seed 1 --verbose
    --settings ${away}/settings.db --log ${away}/tessera.log
  WORKING_DIRECTORY ${away} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0 OR NOT out MATCHES "won 1-1")
  message(FATAL_ERROR "the installed game did not win 1-1 (${rc}): ${out}${err}")
endif()
if(NOT err MATCHES "Resources ${P}/share/tessera/Resources\n")
  message(FATAL_ERROR "the installed game did not take its own resources: ${err}")
endif()
