# The game's loader server
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vekserver.cc
)
