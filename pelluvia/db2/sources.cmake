target_sources(pelluvia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/command.cc
  ${CMAKE_CURRENT_LIST_DIR}/database.cc
  ${CMAKE_CURRENT_LIST_DIR}/dataset.cc
  ${CMAKE_CURRENT_LIST_DIR}/factory.cc
  ${CMAKE_CURRENT_LIST_DIR}/filterset.cc
  ${CMAKE_CURRENT_LIST_DIR}/relation.cc
  ${CMAKE_CURRENT_LIST_DIR}/sqlite3command.cc
  ${CMAKE_CURRENT_LIST_DIR}/sqlite3database.cc
  ${CMAKE_CURRENT_LIST_DIR}/sqlite3dataset.cc
  ${CMAKE_CURRENT_LIST_DIR}/sqlite3factory.cc
  ${CMAKE_CURRENT_LIST_DIR}/sqlite3filterset.cc
  ${CMAKE_CURRENT_LIST_DIR}/table.cc
  ${CMAKE_CURRENT_LIST_DIR}/valuetable.cc
)
