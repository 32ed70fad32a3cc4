# Plays a level offscreen past its introduction, then checks that the strip's texts stand out from the strip.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
# Level, tiles and time texts at 720 x 1280 (the canvas is laid out for 1080 x 1920, so scaled by 2/3).
set(TEXTS 27 14 150 42  560 14 133 42  27 61 150 42)
foreach(RUN "1-3;en" "4-40;zh")
  list(GET RUN 0 LEVEL)
  list(GET RUN 1 LANG)
  execute_process(
    COMMAND ${TESSERA} --play ${LEVEL} --lang ${LANG} --seed 2 --size 720x1280 --screenshot ${OUT}/hud-${LANG}.png
            --frames 400 --settings ${OUT}/settings-${LANG}.db --log ${OUT}/tessera-${LANG}.log
    RESULT_VARIABLE rc TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tessera exited with ${rc}")
  endif()
  execute_process(COMMAND ${CONTRASTCHECK} ${OUT}/hud-${LANG}.png 4.5 ${TEXTS} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the strip's texts are hard to read in ${OUT}/hud-${LANG}.png")
  endif()
endforeach()
