target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zhttpserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zhttpserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zhttpsession.cc
)
