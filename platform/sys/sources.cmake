target_sources(brinholt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sysfolders.cc
  ${CMAKE_CURRENT_LIST_DIR}/messagebox.cc
  ${CMAKE_CURRENT_LIST_DIR}/library.cc
  ${CMAKE_CURRENT_LIST_DIR}/crashreport.cc
  ${CMAKE_CURRENT_LIST_DIR}/uuidgen.cc
  ${CMAKE_CURRENT_LIST_DIR}/clock.cc
  ${CMAKE_CURRENT_LIST_DIR}/thread.cc
  ${CMAKE_CURRENT_LIST_DIR}/prefstore.cc
  ${CMAKE_CURRENT_LIST_DIR}/singleinstance.cc
  ${CMAKE_CURRENT_LIST_DIR}/deviceprobe.cc
  ${CMAKE_CURRENT_LIST_DIR}/termination.cc
  ${CMAKE_CURRENT_LIST_DIR}/fileio.cc
  ${CMAKE_CURRENT_LIST_DIR}/xmltext.cc
)
