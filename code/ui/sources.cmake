target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/console.cc
)
# The inventory bar and the examine window
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/examineobjectinterface.cc
  ${CMAKE_CURRENT_LIST_DIR}/examineviewer.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventoryui.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekinventoryui.cc
)
# The main in-game HUD
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vekmainuiembedded.cc
)
# The journal
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vekjournalui.cc
)
# The quest log
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vekquestlogui.cc
)
# The window base of the game's questions, the console, and the menus' question windows
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/consoleimpl.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekwindow.cc
  ${CMAKE_CURRENT_LIST_DIR}/menu/questionwindow.cc
  ${CMAKE_CURRENT_LIST_DIR}/menu/okcancelwindow.cc
  ${CMAKE_CURRENT_LIST_DIR}/menu/quitgamewindow.cc
)
# The story's windows: the dialog bar, the off-voice text, the quest log's window
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/story/vekdialogui.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekdialoguiembedded2.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekoffui.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekquestlogwindow.cc
)
# The in-game menu's windows and the loading screen
include(${CMAKE_CURRENT_LIST_DIR}/ingame_menu/sources.cmake)
target_sources(brinholt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/loadingscreenwindow.cc)
# The window base on the engine GUI and the save-game file dialog built on it
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/windowbase.cc
  ${CMAKE_CURRENT_LIST_DIR}/menu/savegameuserinterface.cc
)
