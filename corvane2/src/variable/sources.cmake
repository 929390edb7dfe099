target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zvariable.cc
  ${CMAKE_CURRENT_LIST_DIR}/zvariableserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zvariableserver_cmds.cc
)
