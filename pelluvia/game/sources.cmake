target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/entity.cc
  ${CMAKE_CURRENT_LIST_DIR}/gametimesource.cc
  ${CMAKE_CURRENT_LIST_DIR}/guitimesource.cc
  ${CMAKE_CURRENT_LIST_DIR}/inputtimesource.cc
  ${CMAKE_CURRENT_LIST_DIR}/manager.cc
  ${CMAKE_CURRENT_LIST_DIR}/property.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
  ${CMAKE_CURRENT_LIST_DIR}/systemtimesource.cc
  ${CMAKE_CURRENT_LIST_DIR}/timesource.cc
)
