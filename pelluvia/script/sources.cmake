target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/command.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
)
