# A window run where there is no display ends at once with status 2 and one line, instead of drawing unseen.
foreach(display "" ":987")
  set(env --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER)
  if(display STREQUAL "")
    list(APPEND env --unset=DISPLAY)
  else()
    # A display that does not answer: SDL falls back to its offscreen driver.
    list(APPEND env DISPLAY=${display} XDG_RUNTIME_DIR=${OUT})
  endif()
  file(MAKE_DIRECTORY ${OUT})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${TESSERA} --frames 600 --settings ${OUT}/settings.db
      --log ${OUT}/tessera.log
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^tessera: no display[^\n]*--headless[^\n]*\n$")
    message(FATAL_ERROR "display '${display}': status ${rc}, standard error:\n${err}")
  endif()
endforeach()
