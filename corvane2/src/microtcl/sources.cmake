target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ztclcmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztclevalfile.cc
)
