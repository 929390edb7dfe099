target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmdlineargs.cc
  ${CMAKE_CURRENT_LIST_DIR}/infolog.cc
)
target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camerashakeutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/lightflickerutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/orbitcamerautil.cc
)
