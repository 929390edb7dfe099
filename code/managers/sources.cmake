target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/story/actionmanager.cc
)
