target_sources(brinholt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/xactbankcheck.cc
  ${CMAKE_CURRENT_LIST_DIR}/xact.cc
  ${CMAKE_CURRENT_LIST_DIR}/mixer.cc
  ${CMAKE_CURRENT_LIST_DIR}/dsound.cc
  ${CMAKE_CURRENT_LIST_DIR}/soundqueue.cc
  ${CMAKE_CURRENT_LIST_DIR}/sdloutput.cc
)
target_link_libraries(brinholt_platform PRIVATE FAudio::FAudio)
