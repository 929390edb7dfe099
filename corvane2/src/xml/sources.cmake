target_sources(corvane2 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zxmlspreadsheet.cc
  ${CMAKE_CURRENT_LIST_DIR}/zxmltable.cc
)
