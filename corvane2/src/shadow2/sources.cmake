target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zshadowcaster2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zshadowserver2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zskinnedshadowcaster2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zstaticshadowcaster2.cc
)
