target_sources(brinholt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/http.cc
  ${CMAKE_CURRENT_LIST_DIR}/socket.cc
)
target_link_libraries(brinholt_platform PRIVATE CURL::libcurl)
