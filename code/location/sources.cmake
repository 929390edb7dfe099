# The game's locations: the level records the location manager keeps
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/veklocation.cc
)
