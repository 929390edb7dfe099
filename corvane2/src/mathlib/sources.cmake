target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/noise.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrandom.cc
)
