target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zdi8device.cc
  ${CMAKE_CURRENT_LIST_DIR}/zdi8server.cc
  ${CMAKE_CURRENT_LIST_DIR}/zinputdevice.cc
  ${CMAKE_CURRENT_LIST_DIR}/zinputeventhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zinputmapping.cc
  ${CMAKE_CURRENT_LIST_DIR}/zinputserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zinputserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zkeyboarddevice.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrelmousedevice.cc
)
