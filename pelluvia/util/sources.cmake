target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmdlineargs.cc
  ${CMAKE_CURRENT_LIST_DIR}/infolog.cc
  ${CMAKE_CURRENT_LIST_DIR}/navmapprober.cc
  ${CMAKE_CURRENT_LIST_DIR}/navmapworkmap.cc
  ${CMAKE_CURRENT_LIST_DIR}/cleanuppass.cc
  ${CMAKE_CURRENT_LIST_DIR}/connectingpass.cc
  ${CMAKE_CURRENT_LIST_DIR}/deletepass.cc
  ${CMAKE_CURRENT_LIST_DIR}/navigationmaptool.cc
  ${CMAKE_CURRENT_LIST_DIR}/navmappass.cc
  ${CMAKE_CURRENT_LIST_DIR}/reducepass.cc
  ${CMAKE_CURRENT_LIST_DIR}/scanningpass.cc
  ${CMAKE_CURRENT_LIST_DIR}/segmentingpass.cc
)
