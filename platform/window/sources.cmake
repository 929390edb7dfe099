target_sources(brinholt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window.cc
  ${CMAKE_CURRENT_LIST_DIR}/videosystem.cc
  ${CMAKE_CURRENT_LIST_DIR}/x11guard.cc
)
