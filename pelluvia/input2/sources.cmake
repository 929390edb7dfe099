target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inputhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/inputserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/keyboard.cc
  ${CMAKE_CURRENT_LIST_DIR}/mouse.cc
  ${CMAKE_CURRENT_LIST_DIR}/windoweventhandler.cc
)
