target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/describedcondition.cc
  ${CMAKE_CURRENT_LIST_DIR}/false.cc
  ${CMAKE_CURRENT_LIST_DIR}/fsmcondition.cc
  ${CMAKE_CURRENT_LIST_DIR}/true.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/hasforcedaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/modifiedoutside.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/questcondition.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/isquestlocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/isquestunlocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/isquestclosed.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/istasklocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/istaskunlocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/istaskclosed.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/issubtasklocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/issubtaskunlocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/issubtaskclosed.cc
  ${CMAKE_CURRENT_LIST_DIR}/compareoperator.cc
  ${CMAKE_CURRENT_LIST_DIR}/counter/comparecounter.cc
  ${CMAKE_CURRENT_LIST_DIR}/random/asknumber.cc
  ${CMAKE_CURRENT_LIST_DIR}/timer/comparetimer.cc
  ${CMAKE_CURRENT_LIST_DIR}/timer/istimeractive.cc
  ${CMAKE_CURRENT_LIST_DIR}/timer/timerexists.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/talkedabout.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/dialoglockcondition.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/isdialoglocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/isdialogunlocked.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/istalking.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/insideactivitybubble.cc
)
# What the player carries
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inventory/isininventory.cc
)
# Entity, behaviour, trigger and graphics-quality conditions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/namedtarget.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/isinbehaviourstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity/isbeing.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity/isentity.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity/isexplored.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity/isinrange.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity/ispc.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity/isstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/entity/istalkable.cc
  ${CMAKE_CURRENT_LIST_DIR}/quality/graphicsquality.cc
  ${CMAKE_CURRENT_LIST_DIR}/quality/ishigh.cc
  ${CMAKE_CURRENT_LIST_DIR}/quality/islow.cc
  ${CMAKE_CURRENT_LIST_DIR}/quality/isultrahigh.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/istriggeractive.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/istriggerempty.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/triggercondition.cc
)
# The animation state of a being
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/character/isanimstate.cc
)
