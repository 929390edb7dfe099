target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmdlineargs.cc
  ${CMAKE_CURRENT_LIST_DIR}/infolog.cc
  ${CMAKE_CURRENT_LIST_DIR}/navmapprober.cc
  ${CMAKE_CURRENT_LIST_DIR}/navmapworkmap.cc
)
