target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zarg.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcrashdump.cc
  ${CMAKE_CURRENT_LIST_DIR}/zdefaultloghandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zheap.cc
  ${CMAKE_CURRENT_LIST_DIR}/zlog.cc
  ${CMAKE_CURRENT_LIST_DIR}/zloghandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmemory.cc
  ${CMAKE_CURRENT_LIST_DIR}/zstrutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/zthread.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwin32loghandler.cc
)
