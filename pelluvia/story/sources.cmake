target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/action.cc
  ${CMAKE_CURRENT_LIST_DIR}/actionreader.cc
  ${CMAKE_CURRENT_LIST_DIR}/and.cc
  ${CMAKE_CURRENT_LIST_DIR}/commandtext.cc
  ${CMAKE_CURRENT_LIST_DIR}/condition.cc
  ${CMAKE_CURRENT_LIST_DIR}/conditionblock.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialogdesc.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialogtake.cc
  ${CMAKE_CURRENT_LIST_DIR}/markupvalue.cc
  ${CMAKE_CURRENT_LIST_DIR}/not.cc
  ${CMAKE_CURRENT_LIST_DIR}/or.cc
  ${CMAKE_CURRENT_LIST_DIR}/scripttable.cc
  ${CMAKE_CURRENT_LIST_DIR}/storyattributes.cc
  ${CMAKE_CURRENT_LIST_DIR}/subconditions.cc
  ${CMAKE_CURRENT_LIST_DIR}/task.cc
)
