target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/characterprofile.cc
  ${CMAKE_CURRENT_LIST_DIR}/userprofile.cc
)
