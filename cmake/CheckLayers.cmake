# Fails the build when a folder includes a header of a folder above it. The layers, lowest first:
#   platform -> state, settings -> board -> play -> startup, menu -> scenes -> app
# Each folder lists the folders it may include besides its own.
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed_platform "")
set(allowed_state "platform")
set(allowed_settings "platform")
set(allowed_board "platform;state;settings")
set(allowed_play "platform;state;settings;board")
set(allowed_startup "platform;state;settings")
set(allowed_menu "platform;state;settings;board;play")
set(allowed_scenes "platform;state;settings;board;play;startup;menu")
set(layers platform state settings board play startup menu scenes)

set(broken "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
      if(NOT target STREQUAL layer AND NOT target IN_LIST allowed_${layer})
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
        string(APPEND broken "  ${rel}: ${line} (${layer} may include: ${allowed_${layer}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "Layer rule broken: a lower folder includes a higher one.\n${broken}")
endif()
