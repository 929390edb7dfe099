target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zmayatoolkitserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmayatoolkitserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/znodelist.cc
)
