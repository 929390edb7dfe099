target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cc
  ${CMAKE_CURRENT_LIST_DIR}/control.cc
  ${CMAKE_CURRENT_LIST_DIR}/element.cc
  ${CMAKE_CURRENT_LIST_DIR}/event.cc
  ${CMAKE_CURRENT_LIST_DIR}/eventhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/factorymanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/frame.cc
  ${CMAKE_CURRENT_LIST_DIR}/guiinputhandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/logui.cc
  ${CMAKE_CURRENT_LIST_DIR}/progressbarwindow.cc
  ${CMAKE_CURRENT_LIST_DIR}/questloguserinterface.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
  ${CMAKE_CURRENT_LIST_DIR}/window.cc
)
