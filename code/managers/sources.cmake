# The game's managers: the action manager, and the dialog, quest, journal and off-voice managers
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/story/actionmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekdialogmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekjournalmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekoffmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekquestmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/questtasksearch.cc
)
# The game's input and player-character managers, the waypoints and the exits
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/input/vekinputmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/player/vekexitmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/player/vekpcmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/player/waypointmanager.cc
)
# The behaviour-script manager
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/behaviourscriptmanager.cc
)
# The cut-scene manager
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/vekcutscenemanager.cc
)
# The camera manager
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera/vekcameramanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/camerapathinfo.cc
)
# The safe minigame manager
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/minigame/veksafeminigamemanager.cc
)
# The inventory, combining, the mouse cursor and the player's interaction choices
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/interaction/mousecursormanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/userinteraction.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/userinteractionitem.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/vekcombinemanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/vekinventorymanager.cc
)
# The story's counters, random numbers and timers
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/variables/countermanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/variables/namednumbertable.cc
  ${CMAKE_CURRENT_LIST_DIR}/variables/vekrandomnumbermanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/variables/vektimermanager.cc
)
# The animation-script manager
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/anim/vekanimscriptmanager.cc
)
# The audio manager
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio/vekaudiomanager.cc
)
# The save slots, screenshots, auto-save and chapter starts
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/veksavegamemanager.cc
)
# The locations and their entry points
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/veklocationmanager.cc
)
# The location set-ups of the camera views
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/veklocationsetupmanager.cc
)
# The effects that travel with a saved game
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/effects/vekeffectsmanager.cc
)
