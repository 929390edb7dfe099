target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app.cc
  ${CMAKE_CURRENT_LIST_DIR}/gamestatehandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/generatenavigationmap.cc
  ${CMAKE_CURRENT_LIST_DIR}/guieventhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/guistatehandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/playvideohandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/statehandler.cc
)
