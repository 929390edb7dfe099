target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/manager.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
)
