target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/grassgroundmap.cc
  ${CMAKE_CURRENT_LIST_DIR}/grassheightmap.cc
  ${CMAKE_CURRENT_LIST_DIR}/grasslayer.cc
  ${CMAKE_CURRENT_LIST_DIR}/grasslibrary.cc
  ${CMAKE_CURRENT_LIST_DIR}/grassmapsurface.cc
  ${CMAKE_CURRENT_LIST_DIR}/grasspatch.cc
  ${CMAKE_CURRENT_LIST_DIR}/grasspatcharray.cc
  ${CMAKE_CURRENT_LIST_DIR}/grasspatchentity.cc
  ${CMAKE_CURRENT_LIST_DIR}/grassplantmesh.cc
  ${CMAKE_CURRENT_LIST_DIR}/grassrenderer.cc
)
