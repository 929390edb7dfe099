target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/factory.cc
  ${CMAKE_CURRENT_LIST_DIR}/refcounted.cc
  ${CMAKE_CURRENT_LIST_DIR}/rtti.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
)
