# cmake -DFROM=GAME_FOLDER -DTO=GAME_FOLDER -P copy_gamedata.cmake
# Copies a made game folder's data into another game folder: everything but the programs, which
# each build makes for itself, and the mark of a finished making.
if(NOT EXISTS "${FROM}/VESKAR.OCX")
  message(FATAL_ERROR "${FROM} holds no made game data (no VESKAR.OCX): build that game folder first")
endif()
file(GLOB entries RELATIVE "${FROM}" "${FROM}/*")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^(quizladder|quizladder-bank|\\.gamedata-made)$")
    continue()
  endif()
  file(COPY "${FROM}/${entry}" DESTINATION "${TO}")
endforeach()
