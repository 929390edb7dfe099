target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/actionlist.cc
  ${CMAKE_CURRENT_LIST_DIR}/fsmaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/ifthenelseaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/sequenceaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/validationreport.cc
  ${CMAKE_CURRENT_LIST_DIR}/vekaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/continuousaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/dowait.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/waitaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/waitforcondition.cc
)
# Dialog, quest and story text actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printconsole.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/forcedialog.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/setactivedelta.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/unlockdialog.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/unlockdialogex.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/closesubtask.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/closetask.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/closequest.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/unlockquest.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/unlocktask.cc
  ${CMAKE_CURRENT_LIST_DIR}/quest/unlocksubtask.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/changetooltiptext.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/printofftext.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/printtojournal.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/printtooff.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/dialogidaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/lockdialog.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/dostartdialog.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/clearoff.cc
  ${CMAKE_CURRENT_LIST_DIR}/dialog/changelookattext.cc
)
# Walking, turning, script hooks and character movement
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/beingspeedaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/performgoto.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/performmoveandturnto.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/setrunning.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/setwalking.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/domoveto.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/doturnto.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/movetoposition.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/whotargetaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/clearbaseaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/onscript.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/scripthookaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/sendaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/attachactionscript.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/executeforcedactions.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/runactionscript.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/runbaseaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/scriptloading.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/setbaseaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/setbaseactionscript.cc
  ${CMAKE_CURRENT_LIST_DIR}/script/setforcedactionscript.cc
  ${CMAKE_CURRENT_LIST_DIR}/walkpath.cc
)
# Cut-scene actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/pausecutscene.cc
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/setcutscenecamera.cc
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/startcutscene.cc
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/cutscenewaitfortimer.cc
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/timedsequenceaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/addtocutscene.cc
  ${CMAKE_CURRENT_LIST_DIR}/cutscene/continuecutscene.cc
)
# Camera actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera/setcamtofocus.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/startcloseup.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/startintromovie.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/setfocus.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/setcameraposition.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/freezecamera.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/setcamactive.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/finishcloseup.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/dofadein.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/dofadeout.cc
  ${CMAKE_CURRENT_LIST_DIR}/camera/dolocationblending.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/look.cc
)
# Inventory and item actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inventory/drop.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/itemaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/itemflagaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/pickup.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/removeitem.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/setback.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/setcombineable.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/setfull.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/show3dinventory.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/examineitem.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/setitemvisible.cc
)
# Hiding and showing carried items, and whether items may be taken or put down
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/inventory/hideinventoryitem.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/setdropable.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/setpickable.cc
  ${CMAKE_CURRENT_LIST_DIR}/inventory/showinventoryitem.cc
)
# Entity creation and destruction actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/story/createentity.cc
  ${CMAKE_CURRENT_LIST_DIR}/story/destroyentity.cc
)
# Interaction actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/interaction/activatehotspotforentity.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/combine.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/interact.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/sethotspotoption.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/setnewgamestate.cc
  ${CMAKE_CURRENT_LIST_DIR}/interaction/talk.cc
)
# Character animation and item actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/anim/doanimsetex.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/playanimationex.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/animationplay.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/playanimation.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/resetanimstates.cc
  ${CMAKE_CURRENT_LIST_DIR}/anim/setbaseanim.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/changeanimstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/doanimset.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/dopickup.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/doplugitem.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/dotransfer.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/setmoveblendingstate.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/setoverlayanim.cc
)
# World state actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/counter/addtocounter.cc
  ${CMAKE_CURRENT_LIST_DIR}/counter/resetcounter.cc
  ${CMAKE_CURRENT_LIST_DIR}/input/setmousestifle.cc
  ${CMAKE_CURRENT_LIST_DIR}/random/createrandomnumber.cc
  ${CMAKE_CURRENT_LIST_DIR}/savegame/autosavegame.cc
  ${CMAKE_CURRENT_LIST_DIR}/states/changestate.cc
  ${CMAKE_CURRENT_LIST_DIR}/timer/secondstorun.cc
  ${CMAKE_CURRENT_LIST_DIR}/timer/settimerto.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/setactive.cc
  ${CMAKE_CURRENT_LIST_DIR}/trigger/settriggeractive.cc
)
# Audio and visual-effect actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio/playsteps.cc
  ${CMAKE_CURRENT_LIST_DIR}/audio/startsoundsobject.cc
  ${CMAKE_CURRENT_LIST_DIR}/audio/stopsoundobject.cc
  ${CMAKE_CURRENT_LIST_DIR}/effects/playvisualeffect.cc
  ${CMAKE_CURRENT_LIST_DIR}/audio/playsound.cc
  ${CMAKE_CURRENT_LIST_DIR}/audio/stopsound.cc
  ${CMAKE_CURRENT_LIST_DIR}/effects/stopvisualeffect.cc
)
# The player's input: stifling it, and whether the player may walk
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/input/dontmovepc.cc
  ${CMAKE_CURRENT_LIST_DIR}/input/movestateaction.cc
  ${CMAKE_CURRENT_LIST_DIR}/input/setinputstifle.cc
  ${CMAKE_CURRENT_LIST_DIR}/input/setmoving.cc
)
# Item, light, skin, visibility and collision actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/character/activatecharlight.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/changeskin.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/dounplugitem.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/hardpointparties.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/setcollideactive.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/settalkable.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/setactivecollidestate.cc
  ${CMAKE_CURRENT_LIST_DIR}/item/setvisible.cc
)
# Movement control: stopping a being, its speeds, running allowed, placing it on another
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/character/domovestop.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/dostop.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/dotransform.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/enablerunning.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/movestop.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/setrunspeed.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/setwalkspeed.cc
  ${CMAKE_CURRENT_LIST_DIR}/character/speedattributeaction.cc
)
# Following a waypoint path and turning towards a target
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/performfollowpath.cc
  ${CMAKE_CURRENT_LIST_DIR}/behaviour/performturnto.cc
)
# Location and chapter actions
target_sources(brinholt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/location/doquit.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/setentityto.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/startchapter.cc
  ${CMAKE_CURRENT_LIST_DIR}/location/transferentity.cc
)
