# A level played to its win in an offscreen window by the built-in player through pushed mouse events:
# SDL events -> event mapping -> engine input -> ray -> board.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${TESSERA} --play ${LEVEL} --seed 1 --autoplay-mouse --frame-time 0.0166 --size 360x640
          --settings ${OUT}/settings.db --log ${OUT}/tessera.log
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tessera exited with ${rc}")
endif()
if(NOT out MATCHES "won ${LEVEL} time [0-9.]+ pairs [0-9]+ hints [0-9]+")
  message(FATAL_ERROR "no win of ${LEVEL} reported")
endif()
file(READ ${OUT}/tessera.log log)
if(log MATCHES "Pushed mouse:")
  message(FATAL_ERROR "mouse events were refused")
endif()
