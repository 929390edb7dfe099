target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zcaptureserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcaptureserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zconserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zconserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zprefserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zprefserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwatched.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwin32prefserver.cc
)
