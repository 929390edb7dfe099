target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bank.cc
  ${CMAKE_CURRENT_LIST_DIR}/effect.cc
  ${CMAKE_CURRENT_LIST_DIR}/graphicseffect.cc
  ${CMAKE_CURRENT_LIST_DIR}/guieffect.cc
  ${CMAKE_CURRENT_LIST_DIR}/server.cc
  ${CMAKE_CURRENT_LIST_DIR}/shakeeffect.cc
)
