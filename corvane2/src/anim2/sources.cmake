target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zanimation.cc
  ${CMAKE_CURRENT_LIST_DIR}/zanimclipscheduler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zanimationserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmemoryanimation.cc
)
