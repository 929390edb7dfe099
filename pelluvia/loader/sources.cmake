target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/characterprofile.cc
  ${CMAKE_CURRENT_LIST_DIR}/entityloader.cc
  ${CMAKE_CURRENT_LIST_DIR}/environmentloader.cc
  ${CMAKE_CURRENT_LIST_DIR}/layerfilter.cc
  ${CMAKE_CURRENT_LIST_DIR}/levelloader.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
  ${CMAKE_CURRENT_LIST_DIR}/userprofile.cc
)
