target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cameraproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/environmentcollideproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/environmentgraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/inputproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/lightproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/pickingproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/videocameraproperty.cc
)
