target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/map.cc
  ${CMAKE_CURRENT_LIST_DIR}/navmaploader.cc
  ${CMAKE_CURRENT_LIST_DIR}/path3d.cc
  ${CMAKE_CURRENT_LIST_DIR}/pathfinder.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
)
