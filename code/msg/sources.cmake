target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/actionstart.cc
)
# The game's story messages
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/story/notifyontaskstatechanged.cc
)
