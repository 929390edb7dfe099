target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/entity.cc
  ${CMAKE_CURRENT_LIST_DIR}/listener.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
)
