target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zaudioserver3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zaudioserver3_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zsound3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zsoundresource.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactsoundserver3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactsound3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactsoundbank.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxactwavebank.cc
  ${CMAKE_CURRENT_LIST_DIR}/zaudiofile.cc
  ${CMAKE_CURRENT_LIST_DIR}/zwavfile.cc
  ${CMAKE_CURRENT_LIST_DIR}/coggfile.cc
  ${CMAKE_CURRENT_LIST_DIR}/dsutil.cc
  ${CMAKE_CURRENT_LIST_DIR}/zdsoundserver3.cc
  ${CMAKE_CURRENT_LIST_DIR}/zdsoundresource.cc
  ${CMAKE_CURRENT_LIST_DIR}/zdsound3.cc
)
# Ogg Vorbis sound files are decoded by the engine itself
target_link_libraries(corvane2 PRIVATE PkgConfig::OGGVORBIS)
