target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zaudioserver3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zaudioserver3_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zsound3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zsoundresource.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactsoundserver3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactsound3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactsoundbank.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactwavebank.cc
)
