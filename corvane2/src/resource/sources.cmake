target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zmeshcopyresourceloader.cc
  ${CMAKE_CURRENT_LIST_DIR}/zresource.cc
  ${CMAKE_CURRENT_LIST_DIR}/zresourceloader.cc
  ${CMAKE_CURRENT_LIST_DIR}/zresourceserver.cc
)
