target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/activateblockade.cc
  ${CMAKE_CURRENT_LIST_DIR}/blockade.cc
  ${CMAKE_CURRENT_LIST_DIR}/boxblockade.cc
  ${CMAKE_CURRENT_LIST_DIR}/deactivateblockade.cc
  ${CMAKE_CURRENT_LIST_DIR}/map.cc
  ${CMAKE_CURRENT_LIST_DIR}/navmaploader.cc
  ${CMAKE_CURRENT_LIST_DIR}/path3d.cc
  ${CMAKE_CURRENT_LIST_DIR}/pathfinder.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
  ${CMAKE_CURRENT_LIST_DIR}/sphereblockade.cc
)
