target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmdlineargs.cc
  ${CMAKE_CURRENT_LIST_DIR}/infolog.cc
  ${CMAKE_CURRENT_LIST_DIR}/physicsgfxutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/segmentedgfxutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/stategfxutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/gfxcharenhancementutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/textrenderer.cc
)
target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camerashakeutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/lightflickerutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/orbitcamerautil.cc
)
