target_sources(brinholt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/input.cc
  ${CMAKE_CURRENT_LIST_DIR}/keys.cc
)
