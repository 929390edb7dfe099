target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zarray.cc
  ${CMAKE_CURRENT_LIST_DIR}/zblob.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcrc.cc
  ${CMAKE_CURRENT_LIST_DIR}/zentrycmdlineargs.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguid.cc
  ${CMAKE_CURRENT_LIST_DIR}/zquadtree.cc
  ${CMAKE_CURRENT_LIST_DIR}/zstartupchecker.cc
  ${CMAKE_CURRENT_LIST_DIR}/zstream.cc
  ${CMAKE_CURRENT_LIST_DIR}/zstring.cc
  ${CMAKE_CURRENT_LIST_DIR}/zvariant.cc
)
