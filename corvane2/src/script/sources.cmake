target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zbinscriptserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zpersistserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zpersistserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zscriptserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zscriptword.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztclserver.cc
)
