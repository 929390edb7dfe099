target_sources(brinholt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/movie.cc
  ${CMAKE_CURRENT_LIST_DIR}/moviescreen.cc
  ${CMAKE_CURRENT_LIST_DIR}/moviesound.cc
  ${CMAKE_CURRENT_LIST_DIR}/streamreader.cc
)
target_link_libraries(brinholt_platform PRIVATE PkgConfig::FFMPEG PkgConfig::EPOXY)
