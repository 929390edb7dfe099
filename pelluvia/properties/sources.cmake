target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/abstractgraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/abstractphysicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/cameraproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/entitylogname.cc
  ${CMAKE_CURRENT_LIST_DIR}/environmentcollideproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/environmentgraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/graphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/inputproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/pathanimproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/physicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/pickingproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/simplegraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/stategraphicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/statephysicsproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/transformableproperty.cc
  ${CMAKE_CURRENT_LIST_DIR}/videocameraproperty.cc
)
