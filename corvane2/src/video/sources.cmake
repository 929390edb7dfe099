target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zdshowserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zoggtheoraplayer.cc
  ${CMAKE_CURRENT_LIST_DIR}/zvideoplayer.cc
  ${CMAKE_CURRENT_LIST_DIR}/zvideoserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zvideoserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zyuvpicture.cc
)
target_link_libraries(corvane2 PRIVATE PkgConfig::THEORA)
