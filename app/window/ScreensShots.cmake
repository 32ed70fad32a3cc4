# The house banner at a phone's 360 x 640 and the one-cell screen's level label at 720 x 1280, drawn for real in both
# languages: their texts must stand out from what lies behind them.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
# Banner caption: the 50-pixel strip at the bottom, right of the style picture.
set(BANNER_TEXT 62 604 150 22)
# Level label, centred at 72 % of the height.
set(LABEL_TEXT 310 912 100 30)
foreach(LANG en zh)
  execute_process(
    COMMAND ${TESSERA} --size 360x640 --lang ${LANG} --ads local --screenshot ${OUT}/banner-${LANG}.png --frames 400
            --settings ${OUT}/settings-banner-${LANG}.db --log ${OUT}/banner-${LANG}.log
    RESULT_VARIABLE rc TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tessera exited with ${rc}")
  endif()
  execute_process(COMMAND ${CONTRASTCHECK} ${OUT}/banner-${LANG}.png 4.5 ${BANNER_TEXT} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the banner's caption is hard to read (or missing) in ${OUT}/banner-${LANG}.png")
  endif()
  execute_process(
    COMMAND ${TESSERA} --size 720x1280 --lang ${LANG} --scene LevelCubeSingle --screenshot ${OUT}/single-${LANG}.png
            --frames 120 --settings ${OUT}/settings-single-${LANG}.db --log ${OUT}/single-${LANG}.log
    RESULT_VARIABLE rc TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tessera exited with ${rc}")
  endif()
  execute_process(COMMAND ${CONTRASTCHECK} ${OUT}/single-${LANG}.png 4.5 ${LABEL_TEXT} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the one-cell screen's level label is hard to read in ${OUT}/single-${LANG}.png")
  endif()
endforeach()
