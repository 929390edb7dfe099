target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zhttpserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zhttpserver_cmds.cc
  ${CMAKE_CURRENT_LIST_DIR}/zhttpsession.cc
  ${CMAKE_CURRENT_LIST_DIR}/zipcaddress.cc
  ${CMAKE_CURRENT_LIST_DIR}/zipcminiserver.cc
  ${CMAKE_CURRENT_LIST_DIR}/zipcpackethandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/zipcserver.cc
)
