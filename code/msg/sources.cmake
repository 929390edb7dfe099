target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/actionstart.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/actionstop.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/getbehaviourinfo.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/newactionscript.cc
)
# The game's story messages
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/story/notifyontaskstatechanged.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/sendcutscenefading.cc
)
# The game's walking and turning messages
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/getcurrentanimstateof.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/gotoposition.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/playstepsound.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/setstartbaseblending.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/setstopbaseblending.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/stopstepsound.cc
)
# The items' questions: may it be taken, may it be put down
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/item/candrop.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/canpickup.cc
)
# The player's clicks on entities
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/interaction/isclicked.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/isdoubleclicked.cc
)
# The inventory manager's requests: open or close the bar, take an item, drop one
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/item/additem.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/closeui.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/dropitem.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/openui.cc
)
# The animation-script question
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/getanimscriptdata.cc
)
# The location messages: transfers to an entry point and to a marker; the set-ups' blob shadows
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/transfertolocation.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/transfertomarker.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/triggerblobshadows.cc
)
# What an action player runs; where an anim-set object puts a character
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/getactionplayerinfo.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/getanimsetdata.cc
)
# The character animation messages: talking, shutting up, alternatives, animation requests
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/anim/getalternativeanimstateof.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/setshutup.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/settalking.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/startanimation.cc
)
# The script property's questions and orders: has it scripts for an action, may the action be
# done, run them; the look text and the range question
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/script/canaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/evalcanaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/executeonaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/onaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/getlooktext.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/isinrange.cc
)
