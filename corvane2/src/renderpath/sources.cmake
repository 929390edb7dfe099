target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zrenderpath2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrppass.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrpphase.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrprendertarget.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrpsection.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrpsequence.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrpshader.cc
  ${CMAKE_CURRENT_LIST_DIR}/zrpxmlparser.cc
)
