# The game's application classes; the program itself is built by CMakeLists.txt here.
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inputscript.cc
  ${CMAKE_CURRENT_LIST_DIR}/inputscriptplayer.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekapp.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekcreditsscreenstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekgamestatehandler.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekloadsavescreenstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekloadscreenstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekmainscreenstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekokcancelstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekoptionsscreenstate.cc
)
# The developers' save under a typed-in name
target_sources(brinholt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/veksavescreenstate.cc)
