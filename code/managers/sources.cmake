# The game's dialog, quest, journal and off-voice managers
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/story/vekdialogmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekjournalmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekoffmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/vekquestmanager.cc
)
