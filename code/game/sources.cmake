# The game's game server and user profile
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vekserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekuserprofile.cc
)
