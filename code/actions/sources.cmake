target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/actionlist.cc
  ${CMAKE_CURRENT_LIST_DIR}/fsmaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/ifthenelseaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/sequenceaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/validationreport.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/continuousaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/dowait.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/waitaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/waitforcondition.cc
)
