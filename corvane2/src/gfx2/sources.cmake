target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zgfxserver2.cc
  ${CMAKE_CURRENT_LIST_DIR}/zgfxserver2_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zshaderarg.cc
  ${CMAKE_CURRENT_LIST_DIR}/zshaderstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztexture2.cc
  ${CMAKE_CURRENT_LIST_DIR}/ztexture2_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwin32windowhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwindoweventhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwindowhandler.cc
)
