target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zdynamicmesh.cc
  ${CMAKE_CURRENT_LIST_DIR}/zgfxserver2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zgfxserver2_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmesh2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmesharray.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmeshloader.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmousecursor.cc
  ${CMAKE_CURRENT_LIST_DIR}/zshaderarg.cc
  ${CMAKE_CURRENT_LIST_DIR}/zshaderstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztexture2.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztexture2_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwin32windowhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwindoweventhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwindowhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zz3d2loader.cc
  ${CMAKE_CURRENT_LIST_DIR}/zzvx2loader.cc
)
