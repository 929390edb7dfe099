target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/scripttable.cc
)
