target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter3set.cc
)
