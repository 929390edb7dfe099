# The windows over the paused game: the options and the credits, with the volume controls the
# options screens share
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vekingamecredits.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekingameoptions.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekvolumecontrols.cc
)
# The in-game load/save window, which also makes the auto-save
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vekingameloadsave.cc
)
# The in-game menu: the pause over the game and the way to its windows
target_sources(brinholt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/vekingamemenu.cc)
# The saved games in the four slots of "gui/loadgame", shared by the main menu's load/save screen
# and the in-game load/save window
target_sources(brinholt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/saveslotlist.cc)
