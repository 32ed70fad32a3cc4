# Frames that redraw only what changed over the last picture (the clock's second, falling petals) must end in the
# same picture as frames that draw the whole window: a level without and one with petals, each with its
# introduction and some seconds of play, once each way.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
foreach(LEVEL 1-1 4-1)
  foreach(WAY partial full)
    if(WAY STREQUAL full)
      set(ENV{TESSERA_FULL_REDRAW} 1)
    else()
      unset(ENV{TESSERA_FULL_REDRAW})
    endif()
    execute_process(
      COMMAND ${TESSERA} --seed 1 --size 360x640 --play ${LEVEL} --frames 900 --screenshot ${OUT}/${LEVEL}-${WAY}.png
              --settings ${OUT}/settings-${LEVEL}-${WAY}.db --log ${OUT}/${LEVEL}-${WAY}.log
      RESULT_VARIABLE rc TIMEOUT 240)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "tessera exited with ${rc}")
    endif()
  endforeach()
  file(READ ${OUT}/${LEVEL}-partial.log log)
  if(NOT log MATCHES "frames redraw only what changed")
    # Nothing to compare where swaps do not keep the back buffer.
    message(STATUS "the back buffer is not kept here: every frame draws the whole window")
    return()
  endif()
  execute_process(COMMAND ${SHOTCHECK} --same ${OUT}/${LEVEL}-partial.png ${OUT}/${LEVEL}-full.png RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "redrawing only what changed left a different picture: ${OUT}/${LEVEL}-partial.png")
  endif()
endforeach()
