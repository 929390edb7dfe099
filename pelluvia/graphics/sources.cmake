target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/animtable.cc
  ${CMAKE_CURRENT_LIST_DIR}/cameraentity.cc
  ${CMAKE_CURRENT_LIST_DIR}/cell.cc
  ${CMAKE_CURRENT_LIST_DIR}/celltreebuilder.cc
  ${CMAKE_CURRENT_LIST_DIR}/charentity.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity.cc
  ${CMAKE_CURRENT_LIST_DIR}/level.cc
  ${CMAKE_CURRENT_LIST_DIR}/lightentity.cc
  ${CMAKE_CURRENT_LIST_DIR}/offscreenentityrenderer.cc
  ${CMAKE_CURRENT_LIST_DIR}/offscreenlevelrenderer.cc
  ${CMAKE_CURRENT_LIST_DIR}/offscreenrendererbase.cc
  ${CMAKE_CURRENT_LIST_DIR}/resource.cc
  ${CMAKE_CURRENT_LIST_DIR}/resourcemanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
  ${CMAKE_CURRENT_LIST_DIR}/serverlink.cc
  ${CMAKE_CURRENT_LIST_DIR}/textoffscreenrenderer.cc
)
