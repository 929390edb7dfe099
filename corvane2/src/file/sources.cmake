target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zdirectory.cc
  ${CMAKE_CURRENT_LIST_DIR}/zfile.cc
  ${CMAKE_CURRENT_LIST_DIR}/zfilenode.cc
  ${CMAKE_CURRENT_LIST_DIR}/zfilenode_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zfileserver2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zfileserver2_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwritefailure.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxmlfile.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzpkdirectory.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzpkfile.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzpkfileserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzpkfileserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzpkfilewrapper.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzpktoc.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzpktocentry.cc
)
