target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/describedcondition.cc
  ${CMAKE_CURRENT_LIST_DIR}/false.cc
  ${CMAKE_CURRENT_LIST_DIR}/fsmcondition.cc
  ${CMAKE_CURRENT_LIST_DIR}/true.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/hasforcedaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/modifiedoutside.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/isanimstate.cc
)
