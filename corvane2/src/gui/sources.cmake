target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zguibrush.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguibutton.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguievent.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiformlayout.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiformlayout_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguimousecursor.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiresource.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiskin.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiskin_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguitooltip.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiwidget.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiwidget_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiwindow.cc
  ${CMAKE_CURRENT_LIST_DIR}/zguiwindow_cmds.cc
)
