# The script commands that reach the story from engine scripts and the console
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/checkcondition.cc
  ${CMAKE_CURRENT_LIST_DIR}/doaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/runscript.cc
  ${CMAKE_CURRENT_LIST_DIR}/storycommandline.cc
)
