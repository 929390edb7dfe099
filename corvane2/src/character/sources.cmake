target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter3set.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharskeleton.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharskinrenderer.cc
  ${CMAKE_CURRENT_LIST_DIR}/zskinanimator.cc
  ${CMAKE_CURRENT_LIST_DIR}/zskinanimator_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter3node.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter3skinanimator.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter3skinanimator_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter3skinshapenode.cc
  ${CMAKE_CURRENT_LIST_DIR}/zcharacter3skinshapenode_cmds.cc
)
