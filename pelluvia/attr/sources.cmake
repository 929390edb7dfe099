target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/attrid.cc
  ${CMAKE_CURRENT_LIST_DIR}/attribute.cc
  ${CMAKE_CURRENT_LIST_DIR}/attributecontainer.cc
  ${CMAKE_CURRENT_LIST_DIR}/attributedefinitionbase.cc
  ${CMAKE_CURRENT_LIST_DIR}/attributetable.cc
  ${CMAKE_CURRENT_LIST_DIR}/frameworkattributes.cc
)
