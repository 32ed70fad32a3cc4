# Runs the game offscreen on the software renderer, then checks the screenshot and the log.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
if(GLES)
  set(ENV{TESSERA_GLES} 1)
endif()
# START: what to show, as a ;-list of options (the render demo unless told).
if(NOT START)
  set(START --scene RenderDemo)
endif()
if(NOT FRAMES)
  set(FRAMES 30)
endif()
execute_process(
  COMMAND ${TESSERA} ${START} --size 720x1280 --screenshot ${OUT}/shot.png --frames ${FRAMES}
          --settings ${OUT}/settings.db --log ${OUT}/tessera.log
  RESULT_VARIABLE rc TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tessera exited with ${rc}")
endif()
execute_process(COMMAND ${SHOTCHECK} ${OUT}/shot.png 500 ${OUT}/tessera.log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot or the log is not right")
endif()
