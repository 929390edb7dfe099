target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/entity.cc
  ${CMAKE_CURRENT_LIST_DIR}/params.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
)
