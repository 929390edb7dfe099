# The game server, the user profile and the attributes only data carries
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gameattributes.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekuserprofile.cc
)
# The game's own game-object classes: the in-game cut-scene and its clock
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/cutscene.cc
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/cutscenetimesource.cc
)
