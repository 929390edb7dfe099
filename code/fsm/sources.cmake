target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/state.cc
  ${CMAKE_CURRENT_LIST_DIR}/statemachine.cc
  ${CMAKE_CURRENT_LIST_DIR}/transition.cc
)
