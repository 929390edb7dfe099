target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/categorymanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/debugmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/entitymanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/enventitymanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/envquerymanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/factorymanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/focusmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/globalattrsmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/logmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/musicmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/posteffectmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/scripttemplatemanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/setupmanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/timemanager.cc
  ${CMAKE_CURRENT_LIST_DIR}/vegetationmanager.cc
)
