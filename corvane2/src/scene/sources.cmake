target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zabstractshadernode.cc
  ${CMAKE_CURRENT_LIST_DIR}/zabstractshadernode_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmaterialnode.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmaterialnode_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmultilayerednode.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmultilayerednode_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zparticleshapenode2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zparticleshapenode2_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zscenenode.cc
  ${CMAKE_CURRENT_LIST_DIR}/zscenenode_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zshapenode.cc
  ${CMAKE_CURRENT_LIST_DIR}/zshapenode_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztransformnode.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztransformnode_cmds.cc
)
