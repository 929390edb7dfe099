// Every class with a type record: its parent, whether data may create it by name, whether it
// is abstract and whether it answers with an ancestor's message id. Written once by a small
// script from the class list; kept by hand since.
#include "registrationtables.h"

#include "actions/actionlist.h"
#include "actions/anim/doanimsetex.h"
#include "actions/anim/playanimation.h"
#include "actions/anim/playanimationex.h"
#include "actions/anim/resetanimstates.h"
#include "actions/anim/setbaseanim.h"
#include "actions/audio/playsound.h"
#include "actions/audio/playsteps.h"
#include "actions/audio/startsoundobject.h"
#include "actions/audio/stopsound.h"
#include "actions/audio/stopsoundobject.h"
#include "actions/behaviour/continuousaction.h"
#include "actions/behaviour/dowait.h"
#include "actions/behaviour/performfollowpath.h"
#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performmoveandturnto.h"
#include "actions/behaviour/performturnto.h"
#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "actions/behaviour/waitaction.h"
#include "actions/behaviour/waitforcondition.h"
#include "actions/camera/dofadein.h"
#include "actions/camera/dofadeout.h"
#include "actions/camera/dolocationblending.h"
#include "actions/camera/finishcloseup.h"
#include "actions/camera/freezecamera.h"
#include "actions/camera/setcamactive.h"
#include "actions/camera/setcameraposition.h"
#include "actions/camera/setcamtofocus.h"
#include "actions/camera/setfocus.h"
#include "actions/camera/startcloseup.h"
#include "actions/camera/startintromovie.h"
#include "actions/character/activatecharlight.h"
#include "actions/character/changeanimstate.h"
#include "actions/character/changeskin.h"
#include "actions/character/doanimset.h"
#include "actions/character/domovestop.h"
#include "actions/character/domoveto.h"
#include "actions/character/dopickup.h"
#include "actions/character/doplugitem.h"
#include "actions/character/dostop.h"
#include "actions/character/dotransfer.h"
#include "actions/character/dotransform.h"
#include "actions/character/doturnto.h"
#include "actions/character/dounplugitem.h"
#include "actions/character/enablerunning.h"
#include "actions/character/movestop.h"
#include "actions/character/movetoposition.h"
#include "actions/character/setcollideactive.h"
#include "actions/character/setmoveblendingstate.h"
#include "actions/character/setoverlayanim.h"
#include "actions/character/setrunspeed.h"
#include "actions/character/settalkable.h"
#include "actions/character/setwalkspeed.h"
#include "actions/counter/addtocounter.h"
#include "actions/counter/resetcounter.h"
#include "actions/cutscene/addtocutscene.h"
#include "actions/cutscene/continuecutscene.h"
#include "actions/cutscene/cutscenewaitfortimer.h"
#include "actions/cutscene/pausecutscene.h"
#include "actions/cutscene/setcutscenecamera.h"
#include "actions/cutscene/startcutscene.h"
#include "actions/cutscene/timedsequenceaction.h"
#include "actions/dialog/changelookattext.h"
#include "actions/dialog/clearoff.h"
#include "actions/dialog/dostartdialog.h"
#include "actions/dialog/forcedialog.h"
#include "actions/dialog/lockdialog.h"
#include "actions/dialog/setactivedelta.h"
#include "actions/dialog/unlockdialog.h"
#include "actions/dialog/unlockdialogex.h"
#include "actions/effects/playvisualeffect.h"
#include "actions/effects/stopvisualeffect.h"
#include "actions/fsmaction.h"
#include "actions/ifthenelseaction.h"
#include "actions/input/dontmovepc.h"
#include "actions/input/setinputstifle.h"
#include "actions/input/setmousestifle.h"
#include "actions/input/setmoving.h"
#include "actions/interaction/activatehotspotforentity.h"
#include "actions/interaction/combine.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/look.h"
#include "actions/interaction/sethotspotoption.h"
#include "actions/interaction/setnewgamestate.h"
#include "actions/interaction/talk.h"
#include "actions/inventory/drop.h"
#include "actions/inventory/hideinventoryitem.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/removeitem.h"
#include "actions/inventory/setback.h"
#include "actions/inventory/setcombineable.h"
#include "actions/inventory/setdropable.h"
#include "actions/inventory/setfull.h"
#include "actions/inventory/setpickable.h"
#include "actions/inventory/show3dinventory.h"
#include "actions/inventory/showinventoryitem.h"
#include "actions/item/examineitem.h"
#include "actions/item/setactivecollidestate.h"
#include "actions/item/setitemvisible.h"
#include "actions/item/setvisible.h"
#include "actions/location/doquit.h"
#include "actions/location/setentityto.h"
#include "actions/location/startchapter.h"
#include "actions/location/transferentity.h"
#include "actions/printconsole.h"
#include "actions/quest/closequest.h"
#include "actions/quest/closesubtask.h"
#include "actions/quest/closetask.h"
#include "actions/quest/unlockquest.h"
#include "actions/quest/unlocksubtask.h"
#include "actions/quest/unlocktask.h"
#include "actions/random/createrandomnumber.h"
#include "actions/savegame/autosavegame.h"
#include "actions/script/attachactionscript.h"
#include "actions/script/clearbaseaction.h"
#include "actions/script/executeforcedactions.h"
#include "actions/script/onscript.h"
#include "actions/script/runactionscript.h"
#include "actions/script/runbaseaction.h"
#include "actions/script/scripthookaction.h"
#include "actions/script/sendaction.h"
#include "actions/script/setbaseaction.h"
#include "actions/script/setbaseactionscript.h"
#include "actions/script/setforcedactionscript.h"
#include "actions/sequenceaction.h"
#include "actions/states/changestate.h"
#include "actions/story/changetooltiptext.h"
#include "actions/story/createentity.h"
#include "actions/story/destroyentity.h"
#include "actions/story/printofftext.h"
#include "actions/story/printtojournal.h"
#include "actions/story/printtooff.h"
#include "actions/timer/secondstorun.h"
#include "actions/timer/settimerto.h"
#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "actions/vekaction.h"
#include "actions/walkpath.h"
#include "application/gamestatehandler.h"
#include "application/generatenavigationmap.h"
#include "application/guieventhandler.h"
#include "application/guistatehandler.h"
#include "application/playvideohandler.h"
#include "application/statehandler.h"
#include "application/vekcreditsscreenstate.h"
#include "application/vekgamestatehandler.h"
#include "application/vekloadsavescreenstate.h"
#include "application/vekloadscreenstate.h"
#include "application/vekmainscreenstate.h"
#include "application/vekokcancelstate.h"
#include "application/vekoptionsscreenstate.h"
#include "application/veksavescreenstate.h"
#include "attr/attributetable.h"
#include "audio/entity.h"
#include "audio/listener.h"
#include "audio/server.h"
#include "conditions/behaviour/hasforcedaction.h"
#include "conditions/behaviour/isinbehaviourstate.h"
#include "conditions/camera/insideactivitybubble.h"
#include "conditions/character/isanimstate.h"
#include "conditions/counter/comparecounter.h"
#include "conditions/dialog/isdialoglocked.h"
#include "conditions/dialog/isdialogunlocked.h"
#include "conditions/dialog/istalking.h"
#include "conditions/dialog/talkedabout.h"
#include "conditions/entity/isbeing.h"
#include "conditions/entity/isentity.h"
#include "conditions/entity/isexplored.h"
#include "conditions/entity/isinrange.h"
#include "conditions/entity/ispc.h"
#include "conditions/entity/isstate.h"
#include "conditions/entity/istalkable.h"
#include "conditions/false.h"
#include "conditions/fsmcondition.h"
#include "conditions/inventory/isininventory.h"
#include "conditions/quality/ishigh.h"
#include "conditions/quality/islow.h"
#include "conditions/quality/isultrahigh.h"
#include "conditions/quest/isquestclosed.h"
#include "conditions/quest/isquestlocked.h"
#include "conditions/quest/isquestunlocked.h"
#include "conditions/quest/issubtaskclosed.h"
#include "conditions/quest/issubtasklocked.h"
#include "conditions/quest/issubtaskunlocked.h"
#include "conditions/quest/istaskclosed.h"
#include "conditions/quest/istasklocked.h"
#include "conditions/quest/istaskunlocked.h"
#include "conditions/quest/modifiedoutside.h"
#include "conditions/random/asknumber.h"
#include "conditions/timer/comparetimer.h"
#include "conditions/timer/istimeractive.h"
#include "conditions/timer/timerexists.h"
#include "conditions/trigger/istriggeractive.h"
#include "conditions/trigger/istriggerempty.h"
#include "conditions/true.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/factory.h"
#include "db2/filterset.h"
#include "db2/reader.h"
#include "db2/relation.h"
#include "db2/server.h"
#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "db2/sqlite3dataset.h"
#include "db2/sqlite3factory.h"
#include "db2/sqlite3filterset.h"
#include "db2/sqlite3table.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "db2/writer.h"
#include "foundation/refcounted.h"
#include "fsm/state.h"
#include "fsm/statemachine.h"
#include "fsm/transition.h"
#include "game/cutscene/cutscene.h"
#include "game/cutscene/cutscenetimesource.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/manager.h"
#include "game/property.h"
#include "game/server.h"
#include "game/systemtimesource.h"
#include "game/timesource.h"
#include "game/vekserver.h"
#include "game/vekuserprofile.h"
#include "graphics/animtable.h"
#include "graphics/cameraentity.h"
#include "graphics/cell.h"
#include "graphics/charentity.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/offscreenentityrenderer.h"
#include "graphics/offscreenlevelrenderer.h"
#include "graphics/offscreenrendererbase.h"
#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "graphics/server.h"
#include "graphics/textoffscreenrenderer.h"
#include "input2/inputhandler.h"
#include "input2/inputserver.h"
#include "input2/keyboard.h"
#include "input2/mouse.h"
#include "loader/characterprofile.h"
#include "loader/entityloader.h"
#include "loader/environmentloader.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "loader/vekserver.h"
#include "location/veklocation.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/categorymanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/debugmanager.h"
#include "managers/dialogmanager.h"
#include "managers/effects/vekeffectsmanager.h"
#include "managers/entitymanager.h"
#include "managers/enventitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/factorymanager.h"
#include "managers/focusmanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/layermanager.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/logmanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/musicmanager.h"
#include "managers/player/vekexitmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/player/waypointmanager.h"
#include "managers/posteffectmanager.h"
#include "managers/questmanager.h"
#include "managers/savegamemanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/setupmanager.h"
#include "managers/story/actionmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/story/vekquestmanager.h"
#include "managers/timemanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "managers/variables/vektimermanager.h"
#include "managers/vegetationmanager.h"
#include "message/addpickingshape.h"
#include "message/animplay.h"
#include "message/animrewind.h"
#include "message/animstop.h"
#include "message/animupdate.h"
#include "message/applyimpulseatpos.h"
#include "message/attributesupdated.h"
#include "message/beginpicking.h"
#include "message/cameradistance.h"
#include "message/cameraorbit.h"
#include "message/camerareset.h"
#include "message/canceldialog.h"
#include "message/chooseresponse.h"
#include "message/configurestates.h"
#include "message/containsstate.h"
#include "message/cutscenecontrol.h"
#include "message/dispatcher.h"
#include "message/enableambiencebubble.h"
#include "message/endpicking.h"
#include "message/getactivestate.h"
#include "message/gfxaddattachment.h"
#include "message/gfxaddskin.h"
#include "message/gfxanimationhotspottriggered.h"
#include "message/gfxfadeanimation.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxgetanimationinfo.h"
#include "message/gfxgetattachmententities.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/gfxgethotspottime.h"
#include "message/gfxgetjointmatrix.h"
#include "message/gfxhasattachment.h"
#include "message/gfxhideattachment.h"
#include "message/gfxremattachment.h"
#include "message/gfxremskin.h"
#include "message/gfxsetanimation.h"
#include "message/gfxsetvisible.h"
#include "message/gfxshowattachment.h"
#include "message/gfxupdateattachments.h"
#include "message/internalswitchactivestate.h"
#include "message/movedirection.h"
#include "message/movefollow.h"
#include "message/movegoto.h"
#include "message/moverotate.h"
#include "message/movesetvelocity.h"
#include "message/movestop.h"
#include "message/moveturn.h"
#include "message/msg.h"
#include "message/notifyentityondelete.h"
#include "message/notifyentityonremove.h"
#include "message/port.h"
#include "message/removepickingshape.h"
#include "message/settransform.h"
#include "message/startdialog.h"
#include "message/switchactivestate.h"
#include "message/updatetransform.h"
#include "msg/anim/getalternativeanimstateof.h"
#include "msg/anim/getanimsetdata.h"
#include "msg/anim/setshutup.h"
#include "msg/anim/settalking.h"
#include "msg/anim/startanimation.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/behaviour/getanimscriptdata.h"
#include "msg/behaviour/getbehaviourinfo.h"
#include "msg/behaviour/getcurrentanimstateof.h"
#include "msg/behaviour/gotoposition.h"
#include "msg/behaviour/newactionscript.h"
#include "msg/behaviour/playstepsound.h"
#include "msg/behaviour/setstartbaseblending.h"
#include "msg/behaviour/setstopbaseblending.h"
#include "msg/behaviour/stopstepsound.h"
#include "msg/character/triggerblobshadows.h"
#include "msg/interaction/getlooktext.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "msg/item/additem.h"
#include "msg/item/candrop.h"
#include "msg/item/canpickup.h"
#include "msg/item/closeui.h"
#include "msg/item/dropitem.h"
#include "msg/item/isinrange.h"
#include "msg/item/openui.h"
#include "msg/location/transfertolocation.h"
#include "msg/location/transfertomarker.h"
#include "msg/script/canaction.h"
#include "msg/script/evalcanaction.h"
#include "msg/script/executeonaction.h"
#include "msg/script/onaction.h"
#include "msg/story/notifyontaskstatechanged.h"
#include "msg/story/sendcutscenefading.h"
#include "navigation/activateblockade.h"
#include "navigation/blockade.h"
#include "navigation/boxblockade.h"
#include "navigation/deactivateblockade.h"
#include "navigation/map.h"
#include "navigation/path3d.h"
#include "navigation/pathfinder.h"
#include "navigation/server.h"
#include "navigation/sphereblockade.h"
#include "physics/amotor.h"
#include "physics/balljoint.h"
#include "physics/boxshape.h"
#include "physics/capsuleshape.h"
#include "physics/charentity.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/hinge2joint.h"
#include "physics/hingejoint.h"
#include "physics/joint.h"
#include "physics/level.h"
#include "physics/mesh.h"
#include "physics/meshcache.h"
#include "physics/meshshape.h"
#include "physics/probesphere.h"
#include "physics/ragdoll.h"
#include "physics/ray.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/shape.h"
#include "physics/sliderjoint.h"
#include "physics/sphereshape.h"
#include "physics/stateentity.h"
#include "physics/universaljoint.h"
#include "posteffects/entity.h"
#include "posteffects/server.h"
#include "properties/abstractgraphicsproperty.h"
#include "properties/abstractphysicsproperty.h"
#include "properties/actoranimationproperty.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/actorphysicsproperty.h"
#include "properties/ambiencebubbleproperty.h"
#include "properties/anim/animsetproperty.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "properties/audio/soundobjectproperty.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "properties/behaviour/behaviourproperty.h"
#include "properties/behaviour/scriptproperty.h"
#include "properties/camera/vekcameraproperty.h"
#include "properties/camera/vekcutscenecameraproperty.h"
#include "properties/camera/vekvideocameraproperty.h"
#include "properties/cameraproperty.h"
#include "properties/character/blobshadowgraphicsproperty.h"
#include "properties/character/vekactoranimationproperty.h"
#include "properties/character/vekactorgraphicsproperty.h"
#include "properties/character/vekactorphysicsproperty.h"
#include "properties/character/vekchargfxattachmentproperty.h"
#include "properties/character/vekinputproperty.h"
#include "properties/character/vekpcproperty.h"
#include "properties/chasecameraproperty.h"
#include "properties/collideobject/vekcollideobjectphysicsproperty.h"
#include "properties/cutscenecameraproperty.h"
#include "properties/dialog/talkproperty.h"
#include "properties/environmentcollideproperty.h"
#include "properties/environmentgraphicsproperty.h"
#include "properties/graphicsproperty.h"
#include "properties/inputproperty.h"
#include "properties/interaction/hotspotproperty.h"
#include "properties/interaction/lookproperty.h"
#include "properties/interaction/vekcombineproperty.h"
#include "properties/interaction/vekitemexamineproperty.h"
#include "properties/item/characterlightproperty.h"
#include "properties/item/portable.h"
#include "properties/item/vekitemgraphicsproperty.h"
#include "properties/item/vekitemphysicsproperty.h"
#include "properties/lightproperty.h"
#include "properties/location/clickexitproperty.h"
#include "properties/location/clickphysicsproperty.h"
#include "properties/location/entryproperty.h"
#include "properties/location/exitproperty.h"
#include "properties/location/vekambiencebubbleproperty.h"
#include "properties/location/veklightproperty.h"
#include "properties/location/vekmarkerproperty.h"
#include "properties/location/vektransferableproperty.h"
#include "properties/location/waypointproperty.h"
#include "properties/mousegripperproperty.h"
#include "properties/navigationblockadeproperty.h"
#include "properties/offscreenrenderproperty.h"
#include "properties/pathanimproperty.h"
#include "properties/physicsproperty.h"
#include "properties/pickingproperty.h"
#include "properties/pointnclickinputproperty.h"
#include "properties/posteffectproperty.h"
#include "properties/remotecameraproperty.h"
#include "properties/simplecameraproperty.h"
#include "properties/simplegraphicsproperty.h"
#include "properties/stategraphicsproperty.h"
#include "properties/statephysicsproperty.h"
#include "properties/stateproperty.h"
#include "properties/timeproperty.h"
#include "properties/transformableproperty.h"
#include "properties/trigger/cameratriggerproperty.h"
#include "properties/trigger/clicktriggerproperty.h"
#include "properties/trigger/labyrinthtriggerproperty.h"
#include "properties/trigger/timedtriggerproperty.h"
#include "properties/trigger/triggerproperty.h"
#include "properties/videocameraproperty.h"
#include "script/command.h"
#include "script/server.h"
#include "scripts/checkcondition.h"
#include "scripts/doaction.h"
#include "scripts/runscript.h"
#include "story/action.h"
#include "story/and.h"
#include "story/condition.h"
#include "story/conditionblock.h"
#include "story/dialog.h"
#include "story/dialogdesc.h"
#include "story/dialogtake.h"
#include "story/not.h"
#include "story/or.h"
#include "story/scripttable.h"
#include "story/task.h"
#include "ui/advancedtooltip.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/checkbutton.h"
#include "ui/checkbuttongroup.h"
#include "ui/console.h"
#include "ui/consoleimpl.h"
#include "ui/control.h"
#include "ui/dialogui.h"
#include "ui/directoryframe.h"
#include "ui/directorylister.h"
#include "ui/dropdownlist.h"
#include "ui/dynamiclabel.h"
#include "ui/element.h"
#include "ui/event.h"
#include "ui/eventhandler.h"
#include "ui/examineobjectinterface.h"
#include "ui/factorymanager.h"
#include "ui/frame.h"
#include "ui/gridframe.h"
#include "ui/guiinputhandler.h"
#include "ui/icon.h"
#include "ui/ingame_menu/vekingamecredits.h"
#include "ui/ingame_menu/vekingameloadsave.h"
#include "ui/ingame_menu/vekingamemenu.h"
#include "ui/ingame_menu/vekingameoptions.h"
#include "ui/inventoryui.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/loadingscreenwindow.h"
#include "ui/logui.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/menu/quitgamewindow.h"
#include "ui/menu/savegameuserinterface.h"
#include "ui/overheadtextlabel.h"
#include "ui/progressbar.h"
#include "ui/progressbarwindow.h"
#include "ui/questloguserinterface.h"
#include "ui/server.h"
#include "ui/slider.h"
#include "ui/story/vekdialogui.h"
#include "ui/story/vekdialoguiembedded2.h"
#include "ui/story/vekoffui.h"
#include "ui/story/vekquestlogwindow.h"
#include "ui/tab.h"
#include "ui/tablayout.h"
#include "ui/textbutton.h"
#include "ui/textentry.h"
#include "ui/textlabel.h"
#include "ui/textview.h"
#include "ui/tiledlabel.h"
#include "ui/tooltip.h"
#include "ui/vekinventoryui.h"
#include "ui/vekjournalui.h"
#include "ui/vekmainuiembedded.h"
#include "ui/vekquestlogui.h"
#include "ui/window.h"
#include "ui/windowbase.h"
#include "util/cleanuppass.h"
#include "util/connectingpass.h"
#include "util/deletepass.h"
#include "util/gfxcharenhancementutil.h"
#include "util/infolog.h"
#include "util/navigationmaptool.h"
#include "util/navmappass.h"
#include "util/navmapworkmap.h"
#include "util/reducepass.h"
#include "util/scanningpass.h"
#include "util/segmentingpass.h"
#include "util/textrenderer.h"
#include "vegetation/grassgroundmap.h"
#include "vegetation/grassheightmap.h"
#include "vegetation/grasslayer.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grasspatch.h"
#include "vegetation/grasspatcharray.h"
#include "vegetation/grassplantmesh.h"
#include "vegetation/grassrenderer.h"
#include "vfx/bank.h"
#include "vfx/effect.h"
#include "vfx/graphicseffect.h"
#include "vfx/guieffect.h"
#include "vfx/server.h"
#include "vfx/shakeeffect.h"

namespace registrationtables
{
// name, record, parent's name (null for the root), registered with the factory, abstract,
// answers its id with an ancestor's
const RecordRow Records[] = {
    {"Foundation::RefCounted", &Foundation::RefCounted::RTTI, nullptr, false, false, false},
    {"Conditions::Condition", &Conditions::Condition::RTTI, "Foundation::RefCounted", true, false, false},
    {"Location::VekLocation", &Location::VekLocation::RTTI, "Foundation::RefCounted", true, false, false},
    {"Story::ConditionBlock", &Story::ConditionBlock::RTTI, "Foundation::RefCounted", true, false, false},
    {"_Map", &Util::NavMapWorkMap::RTTI, "Foundation::RefCounted", false, false, false},
    {"Application::StateHandler", &Application::StateHandler::RTTI, "Foundation::RefCounted", false, false, false},
    {"Attr::AttributeTable", &Attr::AttributeTable::RTTI, "Foundation::RefCounted", false, false, false},
    {"Audio::Entity", &Audio::Entity::RTTI, "Foundation::RefCounted", false, false, false},
    {"Audio::Listener", &Audio::Listener::RTTI, "Foundation::RefCounted", false, false, false},
    {"Audio::Server", &Audio::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Database", &Db2::Database::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Dataset", &Db2::Dataset::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Factory", &Db2::Factory::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::FilterSet", &Db2::FilterSet::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Reader", &Db2::Reader::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Relation", &Db2::Relation::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Server", &Db2::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Sqlite3Command", &Db2::Sqlite3Command::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Table", &Db2::Table::RTTI, "Foundation::RefCounted", false, false, false},
    {"Db2::Writer", &Db2::Writer::RTTI, "Foundation::RefCounted", false, false, false},
    {"EntityLoader", &Loader::EntityLoader::RTTI, "Foundation::RefCounted", false, false, false},
    {"EnvironmentLoader", &Loader::EnvironmentLoader::RTTI, "Foundation::RefCounted", false, false, false},
    {"FSM::State", &FSM::State::RTTI, "Foundation::RefCounted", false, false, false},
    {"FSM::StateMachine", &FSM::StateMachine::RTTI, "Foundation::RefCounted", false, false, false},
    {"FSM::Transition", &FSM::Transition::RTTI, "Foundation::RefCounted", false, false, false},
    {"Game::Cutscene", &Game::Cutscene::RTTI, "Foundation::RefCounted", false, false, false},
    {"Game::Entity", &Game::Entity::RTTI, "Foundation::RefCounted", false, false, false},
    {"Game::Server", &Game::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Game::TimeSource", &Game::TimeSource::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::AnimTable", &Graphics::AnimTable::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::Cell", &Graphics::Cell::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::Entity", &Graphics::Entity::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::Level", &Graphics::Level::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::OffscreenRendererBase", &Graphics::OffscreenRendererBase::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::Resource", &Graphics::Resource::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::ResourceManager", &Graphics::ResourceManager::RTTI, "Foundation::RefCounted", false, false, false},
    {"Graphics::Server", &Graphics::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Input2::InputHandler", &Input2::InputHandler::RTTI, "Foundation::RefCounted", false, false, false},
    {"Input2::InputServer", &Input2::InputServer::RTTI, "Foundation::RefCounted", false, false, false},
    {"Loader::Server", &Loader::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Loader::UserProfile", &Loader::UserProfile::RTTI, "Foundation::RefCounted", false, false, false},
    {"Managers::UserInteractionItem", &Managers::UserInteractionItem::RTTI, "Foundation::RefCounted", false, false, false},
    {"Message::Msg", &Message::Msg::RTTI, "Foundation::RefCounted", false, false, false},
    {"Message::Port", &Message::Port::RTTI, "Foundation::RefCounted", false, false, false},
    {"Navigation::Blockade", &Navigation::Blockade::RTTI, "Foundation::RefCounted", false, false, false},
    {"Navigation::Map", &Navigation::Map::RTTI, "Foundation::RefCounted", false, false, false},
    {"Navigation::Path3D", &Navigation::Path3D::RTTI, "Foundation::RefCounted", false, false, false},
    {"Navigation::PathFinder", &Navigation::PathFinder::RTTI, "Foundation::RefCounted", false, false, false},
    {"Navigation::Server", &Navigation::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Pass", &Util::NavMapPass::RTTI, "Foundation::RefCounted", false, true, false},
    {"Physics::Composite", &Physics::Composite::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::Entity", &Physics::Entity::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::Joint", &Physics::Joint::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::Level", &Physics::Level::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::Mesh", &Physics::Mesh::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::MeshCache", &Physics::MeshCache::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::Ray", &Physics::Ray::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::RigidBody", &Physics::RigidBody::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::Server", &Physics::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Physics::Shape", &Physics::Shape::RTTI, "Foundation::RefCounted", false, false, false},
    {"PostEffects::Entity", &PostEffects::Entity::RTTI, "Foundation::RefCounted", false, false, false},
    {"PostEffects::Server", &PostEffects::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Script::CheckCondition", &Script::CheckCondition::RTTI, "Foundation::RefCounted", false, false, false},
    {"Script::Command", &Script::Command::RTTI, "Foundation::RefCounted", false, false, false},
    {"Script::DoAction", &Script::DoAction::RTTI, "Foundation::RefCounted", false, false, false},
    {"Script::RunScript", &Script::RunScript::RTTI, "Foundation::RefCounted", false, false, false},
    {"Script::Server", &Script::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Story::Dialog", &Story::Dialog::RTTI, "Foundation::RefCounted", false, false, false},
    {"Story::DialogDesc", &Story::DialogDesc::RTTI, "Foundation::RefCounted", false, false, false},
    {"Story::DialogTake", &Story::DialogTake::RTTI, "Foundation::RefCounted", false, false, false},
    {"Story::ScriptTable", &Story::ScriptTable::RTTI, "Foundation::RefCounted", false, false, false},
    {"Task", &Story::Task::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::Console", &UI::Console::RTTI, "Foundation::RefCounted", false, true, false},
    {"UI::DialogUI", &UI::DialogUI::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::Element", &UI::Element::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::FactoryManager", &UI::FactoryManager::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::InventoryUI", &UI::InventoryUI::RTTI, "Foundation::RefCounted", false, true, false},
    {"UI::LogUI", &UI::LogUI::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::QuestLogUserInterface", &UI::QuestLogUserInterface::RTTI, "Foundation::RefCounted", false, true, false},
    {"UI::Server", &UI::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::Window", &UI::Window::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::WindowBase", &UI::WindowBase::RTTI, "Foundation::RefCounted", false, false, false},
    {"UI::SaveGameUserInterface", &UI::SaveGameUserInterface::RTTI, "UI::WindowBase", false, false, false},
    {"Util::GfxCharEnhancementUtil", &Util::GfxCharEnhancementUtil::RTTI, "Foundation::RefCounted", false, false, false},
    {"Util::InfoLog", &Util::InfoLog::RTTI, "Foundation::RefCounted", false, false, false},
    {"Util::NavigationMapTool", &Util::NavigationMapTool::RTTI, "Foundation::RefCounted", false, false, false},
    {"Util::TextRenderer", &Util::TextRenderer::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassGroundMap", &Vegetation::GrassGroundMap::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassHeightMap", &Vegetation::GrassHeightMap::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassLayer", &Vegetation::GrassLayer::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassLibrary", &Vegetation::GrassLibrary::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassPatch", &Vegetation::GrassPatch::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassPatchArray", &Vegetation::GrassPatchArray::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassPlantMesh", &Vegetation::GrassPlantMesh::RTTI, "Foundation::RefCounted", false, false, false},
    {"Vegetation::GrassRenderer", &Vegetation::GrassRenderer::RTTI, "Foundation::RefCounted", false, false, false},
    {"VFX::Bank", &VFX::Bank::RTTI, "Foundation::RefCounted", false, false, false},
    {"VFX::Effect", &VFX::Effect::RTTI, "Foundation::RefCounted", false, false, false},
    {"VFX::Server", &VFX::Server::RTTI, "Foundation::RefCounted", false, false, false},
    {"Application::GameStateHandler", &Application::GameStateHandler::RTTI, "Application::StateHandler", false, false, false},
    {"Application::GenerateNavigationMap", &Application::GenerateNavigationMap::RTTI, "Application::StateHandler", false, false, false},
    {"Application::GuiStateHandler", &Application::GuiStateHandler::RTTI, "Application::StateHandler", false, false, false},
    {"Application::PlayVideoHandler", &Application::PlayVideoHandler::RTTI, "Application::StateHandler", false, false, false},
    {"Application::VekGameStateHandler", &Application::VekGameStateHandler::RTTI, "Application::GameStateHandler", true, false, false},
    {"Application::VekMainScreenState", &Application::VekMainScreenState::RTTI, "Application::GuiStateHandler", true, false, false},
    {"Application::VekOkCancelState", &Application::VekOkCancelState::RTTI, "Application::GuiStateHandler", true, false, false},
    {"Application::VekCreditsScreenState", &Application::VekCreditsScreenState::RTTI, "Application::VekOkCancelState", true, false, false},
    {"Application::VekLoadScreenState", &Application::VekLoadScreenState::RTTI, "Application::VekOkCancelState", true, false, false},
    {"Application::VekOptionsScreenState", &Application::VekOptionsScreenState::RTTI, "Application::VekOkCancelState", true, false, false},
    {"Application::VekLoadSaveScreenState", &Application::VekLoadSaveScreenState::RTTI, "Application::VekOkCancelState", true, false, false},
    {"Application::VekSaveScreenState", &Application::VekSaveScreenState::RTTI, "Application::VekOkCancelState", true, false, false},
    {"Db2::ValueTable", &Db2::ValueTable::RTTI, "Attr::AttributeTable", false, false, false},
    {"Conditions::And", &Conditions::And::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::AskNumber", &Conditions::AskNumber::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::CompareCounter", &Conditions::CompareCounter::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::CompareTimer", &Conditions::CompareTimer::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::False", &Conditions::False::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::FSMCondition", &Conditions::FSMCondition::RTTI, "Conditions::Condition", true, false, true},
    {"Conditions::HasForcedAction", &Conditions::HasForcedAction::RTTI, "Conditions::Condition", true, false, true},
    {"Conditions::InsideActivityBubble", &Conditions::InsideActivityBubble::RTTI, "Conditions::Condition", true, false, true},
    {"Conditions::IsAnimState", &Conditions::IsAnimState::RTTI, "Conditions::Condition", true, false, true},
    {"Conditions::IsBeing", &Conditions::IsBeing::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsDialogLocked", &Conditions::IsDialogLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsDialogUnLocked", &Conditions::IsDialogUnLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsEntity", &Conditions::IsEntity::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsExplored", &Conditions::IsExplored::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsHigh", &Conditions::IsHigh::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsInBehaviourState", &Conditions::IsInBehaviourState::RTTI, "Conditions::Condition", true, false, true},
    {"Conditions::IsInInventory", &Conditions::IsInInventory::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsInRange", &Conditions::IsInRange::RTTI, "Conditions::Condition", true, false, true},
    {"Conditions::IsLow", &Conditions::IsLow::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsPc", &Conditions::IsPc::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsQuestClosed", &Conditions::IsQuestClosed::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsQuestLocked", &Conditions::IsQuestLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsQuestUnLocked", &Conditions::IsQuestUnLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsState", &Conditions::IsState::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsSubTaskClosed", &Conditions::IsSubTaskClosed::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsSubTaskLocked", &Conditions::IsSubTaskLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsSubTaskUnLocked", &Conditions::IsSubTaskUnLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsTalkable", &Conditions::IsTalkable::RTTI, "Conditions::Condition", true, false, true},
    {"Conditions::IsTalking", &Conditions::IsTalking::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsTaskClosed", &Conditions::IsTaskClosed::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsTaskLocked", &Conditions::IsTaskLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsTaskUnLocked", &Conditions::IsTaskUnLocked::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsTimerActive", &Conditions::IsTimerActive::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsTriggerActive", &Conditions::IsTriggerActive::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsTriggerEmpty", &Conditions::IsTriggerEmpty::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::IsUltraHigh", &Conditions::IsUltraHigh::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::ModifiedOutside", &Conditions::ModifiedOutside::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::Not", &Conditions::Not::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::Or", &Conditions::Or::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::TalkedAbout", &Conditions::TalkedAbout::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::TimerExists", &Conditions::TimerExists::RTTI, "Conditions::Condition", true, false, false},
    {"Conditions::True", &Conditions::True::RTTI, "Conditions::Condition", true, false, false},
    {"Db2::Sqlite3Database", &Db2::Sqlite3Database::RTTI, "Db2::Database", false, false, false},
    {"Db2::Sqlite3Dataset", &Db2::Sqlite3Dataset::RTTI, "Db2::Dataset", false, false, false},
    {"Db2::Sqlite3Factory", &Db2::Sqlite3Factory::RTTI, "Db2::Factory", false, false, false},
    {"Db2::Sqlite3FilterSet", &Db2::Sqlite3FilterSet::RTTI, "Db2::FilterSet", false, false, false},
    {"Db2::Sqlite3Table", &Db2::Sqlite3Table::RTTI, "Db2::Table", false, false, false},
    {"Game::VekServer", &Game::VekServer::RTTI, "Game::Server", false, false, false},
    {"Game::CutsceneTimeSource", &Game::CutsceneTimeSource::RTTI, "Game::TimeSource", false, false, false},
    {"Game::GameTimeSource", &Game::GameTimeSource::RTTI, "Game::TimeSource", false, false, false},
    {"Game::GuiTimeSource", &Game::GuiTimeSource::RTTI, "Game::TimeSource", false, false, false},
    {"Game::InputTimeSource", &Game::InputTimeSource::RTTI, "Game::TimeSource", false, false, false},
    {"Game::SystemTimeSource", &Game::SystemTimeSource::RTTI, "Game::TimeSource", false, false, false},
    {"Graphics::CameraEntity", &Graphics::CameraEntity::RTTI, "Graphics::Entity", false, false, false},
    {"Graphics::CharEntity", &Graphics::CharEntity::RTTI, "Graphics::Entity", false, false, false},
    {"Graphics::LightEntity", &Graphics::LightEntity::RTTI, "Graphics::Entity", false, false, false},
    {"Graphics::OffscreenEntityRenderer", &Graphics::OffscreenEntityRenderer::RTTI, "Graphics::OffscreenRendererBase", false, false, false},
    {"Graphics::OffscreenLevelRenderer", &Graphics::OffscreenLevelRenderer::RTTI, "Graphics::OffscreenRendererBase", false, false, false},
    {"Graphics::TextOffscreenRenderer", &Graphics::TextOffscreenRenderer::RTTI, "Graphics::OffscreenRendererBase", false, false, false},
    {"Input2::Keyboard", &Input2::Keyboard::RTTI, "Input2::InputHandler", false, false, false},
    {"Input2::Mouse", &Input2::Mouse::RTTI, "Input2::InputHandler", false, false, false},
    {"UI::GuiInputHandler", &UI::GuiInputHandler::RTTI, "Input2::InputHandler", false, false, false},
    {"Loader::VekServer", &Loader::VekServer::RTTI, "Loader::Server", false, false, false},
    {"Game::VekUserProfile", &Game::VekUserProfile::RTTI, "Loader::UserProfile", true, false, false},
    {"Loader::CharacterProfile", &Loader::CharacterProfile::RTTI, "Loader::UserProfile", false, false, false},
    {"Actions::Action", &Actions::Action::RTTI, "Message::Msg", true, false, false},
    {"Message::ActionStart", &Message::ActionStart::RTTI, "Message::Msg", true, false, false},
    {"Message::ActionStop", &Message::ActionStop::RTTI, "Message::Msg", true, false, false},
    {"Message::AddItem", &Message::AddItem::RTTI, "Message::Msg", true, false, false},
    {"Message::CanAction", &Message::CanAction::RTTI, "Message::Msg", true, false, false},
    {"Message::CanDrop", &Message::CanDrop::RTTI, "Message::Msg", true, false, false},
    {"Message::CanPickUp", &Message::CanPickUp::RTTI, "Message::Msg", true, false, false},
    {"Message::CloseUI", &Message::CloseUI::RTTI, "Message::Msg", true, false, false},
    {"Message::DropItem", &Message::DropItem::RTTI, "Message::Msg", true, false, false},
    {"Message::EvalCanAction", &Message::EvalCanAction::RTTI, "Message::Msg", true, false, false},
    {"Message::ExecuteOnAction", &Message::ExecuteOnAction::RTTI, "Message::Msg", true, false, false},
    {"Message::GetLookText", &Message::GetLookText::RTTI, "Message::Msg", true, false, false},
    {"Message::IsInRange", &Message::IsInRange::RTTI, "Message::Msg", true, false, false},
    {"Message::NewActionScript", &Message::NewActionScript::RTTI, "Message::Msg", true, false, false},
    {"Message::NotifyEntityOnDelete", &Message::NotifyEntityOnDelete::RTTI, "Message::Msg", true, false, false},
    {"Message::NotifyEntityOnRemove", &Message::NotifyEntityOnRemove::RTTI, "Message::Msg", true, false, false},
    {"Message::NotifyOnTaskStateChanged", &Message::NotifyOnTaskStateChanged::RTTI, "Message::Msg", true, false, false},
    {"Message::OnAction", &Message::OnAction::RTTI, "Message::Msg", true, false, false},
    {"Message::OpenUI", &Message::OpenUI::RTTI, "Message::Msg", true, false, false},
    {"SetShutUp", &Message::SetShutUp::RTTI, "Message::Msg", true, false, false},
    {"SetStartBaseBlending", &Message::SetStartBaseBlending::RTTI, "Message::Msg", true, false, false},
    {"SetStopBaseBlending", &Message::SetStopBaseBlending::RTTI, "Message::Msg", true, false, false},
    {"SetTalking", &Message::SetTalking::RTTI, "Message::Msg", true, false, false},
    {"StartAnimation", &Message::StartAnimation::RTTI, "Message::Msg", true, false, false},
    {"TransferToLocation", &Message::TransferToLocation::RTTI, "Message::Msg", true, false, false},
    {"TransferToMarker", &Message::TransferToMarker::RTTI, "Message::Msg", true, false, false},
    {"TriggerBlobShadows", &Message::TriggerBlobShadows::RTTI, "Message::Msg", true, false, false},
    {"Message::AddPickingShape", &Message::AddPickingShape::RTTI, "Message::Msg", false, false, false},
    {"Message::AnimPlay", &Message::AnimPlay::RTTI, "Message::Msg", false, false, false},
    {"Message::AnimRewind", &Message::AnimRewind::RTTI, "Message::Msg", false, false, false},
    {"Message::AnimStop", &Message::AnimStop::RTTI, "Message::Msg", false, false, false},
    {"Message::AnimUpdate", &Message::AnimUpdate::RTTI, "Message::Msg", false, false, false},
    {"Message::ApplyImpulseAtPos", &Message::ApplyImpulseAtPos::RTTI, "Message::Msg", false, false, false},
    {"Message::AttributesUpdated", &Message::AttributesUpdated::RTTI, "Message::Msg", false, false, false},
    {"Message::BeginPicking", &Message::BeginPicking::RTTI, "Message::Msg", false, false, false},
    {"Message::CameraDistance", &Message::CameraDistance::RTTI, "Message::Msg", false, false, false},
    {"Message::CameraOrbit", &Message::CameraOrbit::RTTI, "Message::Msg", false, false, false},
    {"Message::CameraReset", &Message::CameraReset::RTTI, "Message::Msg", false, false, false},
    {"Message::CancelDialog", &Message::CancelDialog::RTTI, "Message::Msg", false, false, false},
    {"Message::ChooseResponse", &Message::ChooseResponse::RTTI, "Message::Msg", false, false, false},
    {"Message::ConfigureStates", &Message::ConfigureStates::RTTI, "Message::Msg", false, false, false},
    {"Message::ContainsState", &Message::ContainsState::RTTI, "Message::Msg", false, false, false},
    {"Message::CutsceneControl", &Message::CutsceneControl::RTTI, "Message::Msg", false, false, false},
    {"Message::SendCutsceneFading", &Message::SendCutsceneFading::RTTI, "Message::Msg", false, false, false},
    {"Message::EnableAmbienceBubble", &Message::EnableAmbienceBubble::RTTI, "Message::Msg", false, false, false},
    {"Message::EndPicking", &Message::EndPicking::RTTI, "Message::Msg", false, false, false},
    {"Message::GetActionPlayerInfo", &Message::GetActionPlayerInfo::RTTI, "Message::Msg", false, false, false},
    {"Message::GetActiveState", &Message::GetActiveState::RTTI, "Message::Msg", false, false, false},
    {"Message::GetAlternativeAnimStateOf", &Message::GetAlternativeAnimStateOf::RTTI, "Message::Msg", false, false, false},
    {"Message::GetAnimScriptData", &Message::GetAnimScriptData::RTTI, "Message::Msg", false, false, false},
    {"Message::GetAnimSetData", &Message::GetAnimSetData::RTTI, "Message::Msg", false, false, false},
    {"Message::GetBehaviourInfo", &Message::GetBehaviourInfo::RTTI, "Message::Msg", false, false, false},
    {"Message::GetCurrentAnimStateOf", &Message::GetCurrentAnimStateOf::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxAddAttachment", &Message::GfxAddAttachment::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxAddSkin", &Message::GfxAddSkin::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxAnimationHotspotTriggered", &Message::GfxAnimationHotspotTriggered::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxFadeAnimation", &Message::GfxFadeAnimation::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxGetActiveAnimation", &Message::GfxGetActiveAnimation::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxGetAnimationInfo", &Message::GfxGetAnimationInfo::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxGetAttachmentEntities", &Message::GfxGetAttachmentEntities::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxGetGraphicsEntities", &Message::GfxGetGraphicsEntities::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxGetHotspotTime", &Message::GfxGetHotspotTime::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxGetJointMatrix", &Message::GfxGetJointMatrix::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxHasAttachment", &Message::GfxHasAttachment::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxHideAttachment", &Message::GfxHideAttachment::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxRemAttachment", &Message::GfxRemAttachment::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxRemSkin", &Message::GfxRemSkin::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxSetAnimation", &Message::GfxSetAnimation::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxSetVisible", &Message::GfxSetVisible::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxShowAttachment", &Message::GfxShowAttachment::RTTI, "Message::Msg", false, false, false},
    {"Message::GfxUpdateAttachments", &Message::GfxUpdateAttachments::RTTI, "Message::Msg", false, false, false},
    {"Message::GotoPosition", &Message::GotoPosition::RTTI, "Message::Msg", false, false, false},
    {"Message::InternalSwitchActiveState", &Message::InternalSwitchActiveState::RTTI, "Message::Msg", false, false, false},
    {"Message::IsClicked", &Message::IsClicked::RTTI, "Message::Msg", false, false, false},
    {"Message::IsDoubleClicked", &Message::IsDoubleClicked::RTTI, "Message::Msg", false, false, false},
    {"Message::MoveDirection", &Message::MoveDirection::RTTI, "Message::Msg", false, false, false},
    {"Message::MoveFollow", &Message::MoveFollow::RTTI, "Message::Msg", false, false, false},
    {"Message::MoveGoto", &Message::MoveGoto::RTTI, "Message::Msg", false, false, false},
    {"Message::MoveRotate", &Message::MoveRotate::RTTI, "Message::Msg", false, false, false},
    {"Message::MoveSetVelocity", &Message::MoveSetVelocity::RTTI, "Message::Msg", false, false, false},
    {"Message::MoveStop", &Message::MoveStop::RTTI, "Message::Msg", false, false, false},
    {"Message::MoveTurn", &Message::MoveTurn::RTTI, "Message::Msg", false, false, false},
    {"Message::PlayStepSound", &Message::PlayStepSound::RTTI, "Message::Msg", false, false, false},
    {"Message::RemovePickingShape", &Message::RemovePickingShape::RTTI, "Message::Msg", false, false, false},
    {"Message::SetTransform", &Message::SetTransform::RTTI, "Message::Msg", false, false, false},
    {"Message::StartDialog", &Message::StartDialog::RTTI, "Message::Msg", false, false, false},
    {"Message::StopStepSound", &Message::StopStepSound::RTTI, "Message::Msg", false, false, false},
    {"Message::SwitchActiveState", &Message::SwitchActiveState::RTTI, "Message::Msg", false, false, false},
    {"Message::UpdateTransform", &Message::UpdateTransform::RTTI, "Message::Msg", false, false, false},
    {"UI::Event", &UI::Event::RTTI, "Message::Msg", false, false, false},
    {"Actions::ActivateBlockade", &Actions::ActivateBlockade::RTTI, "Actions::Action", true, false, false},
    {"Actions::DeactivateBlockade", &Actions::DeactivateBlockade::RTTI, "Actions::Action", true, false, false},
    {"Actions::SetForcedActionScript", &Actions::SetForcedActionScript::RTTI, "Actions::Action", true, false, false},
    {"Actions::VekAction", &Actions::VekAction::RTTI, "Actions::Action", false, false, false},
    {"Actions::ActionList", &Actions::ActionList::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ActivateCharLight", &Actions::ActivateCharLight::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ActivateHotspotForEntity", &Actions::ActivateHotspotForEntity::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::AddToCounter", &Actions::AddToCounter::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::AddToCutscene", &Actions::AddToCutscene::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::AttachActionScript", &Actions::AttachActionScript::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::AutosaveGame", &Actions::AutosaveGame::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ChangeAnimState", &Actions::ChangeAnimState::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ChangeLookAtText", &Actions::ChangeLookAtText::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ChangeSkin", &Actions::ChangeSkin::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ChangeState", &Actions::ChangeState::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ChangeTooltipText", &Actions::ChangeTooltipText::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ClearBaseAction", &Actions::ClearBaseAction::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ClearOff", &Actions::ClearOff::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::CloseQuest", &Actions::CloseQuest::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::CloseSubTask", &Actions::CloseSubTask::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::CloseTask", &Actions::CloseTask::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::Combine", &Actions::Combine::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ContinueCutscene", &Actions::ContinueCutscene::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::CreateEntity", &Actions::CreateEntity::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::CreateRandomNumber", &Actions::CreateRandomNumber::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::CutsceneWaitForTimer", &Actions::CutsceneWaitForTimer::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DestroyEntity", &Actions::DestroyEntity::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoAnimSet", &Actions::DoAnimSet::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoAnimSetEx", &Actions::DoAnimSetEx::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoFadeIn", &Actions::DoFadeIn::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoFadeOut", &Actions::DoFadeOut::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoMoveStop", &Actions::DoMoveStop::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoMoveTo", &Actions::DoMoveTo::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DontMovePc", &Actions::DontMovePc::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoPickUp", &Actions::DoPickUp::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoPlugItem", &Actions::DoPlugItem::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoQuit", &Actions::DoQuit::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoStartDialog", &Actions::DoStartDialog::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoStop", &Actions::DoStop::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoTransfer", &Actions::DoTransfer::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoTransform", &Actions::DoTransform::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoTurnTo", &Actions::DoTurnTo::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoUnplugItem", &Actions::DoUnplugItem::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::DoWait", &Actions::DoWait::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::Drop", &Actions::Drop::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::EnableRunning", &Actions::EnableRunning::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ExamineItem", &Actions::ExamineItem::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ExecuteForcedActions", &Actions::ExecuteForcedActions::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::FinishCloseUp", &Actions::FinishCloseUp::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ForceDialog", &Actions::ForceDialog::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::FreezeCamera", &Actions::FreezeCamera::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::FSMAction", &Actions::FSMAction::RTTI, "Actions::VekAction", true, false, true},
    {"Actions::HideInventoryItem", &Actions::HideInventoryItem::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::IfThenElseAction", &Actions::IfThenElseAction::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::Interact", &Actions::Interact::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::LockDialog", &Actions::LockDialog::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::Look", &Actions::Look::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::MoveStop", &Actions::MoveStop::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::MoveToPosition", &Actions::MoveToPosition::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PauseCutscene", &Actions::PauseCutscene::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PickUp", &Actions::PickUp::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PlaySound", &Actions::PlaySound::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PlaySteps", &Actions::PlaySteps::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PlayVisualEffect", &Actions::PlayVisualEffect::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PrintConsole", &Actions::PrintConsole::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PrintOffText", &Actions::PrintOffText::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PrintToJournal", &Actions::PrintToJournal::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::PrintToOff", &Actions::PrintToOff::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::RemoveItem", &Actions::RemoveItem::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ResetAnimStates", &Actions::ResetAnimStates::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ResetCounter", &Actions::ResetCounter::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::RunActionScript", &Actions::RunActionScript::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::RunBaseAction", &Actions::RunBaseAction::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ScriptHookAction", &Actions::ScriptHookAction::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SecondToRun", &Actions::SecondToRun::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SendAction", &Actions::SendAction::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetActive", &Actions::SetActive::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetActiveCollideState", &Actions::SetActiveCollideState::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetActiveDelta", &Actions::SetActiveDelta::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetBack", &Actions::SetBack::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetBaseAction", &Actions::SetBaseAction::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetBaseActionScript", &Actions::SetBaseActionScript::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetBaseAnim", &Actions::SetBaseAnim::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetCamActive", &Actions::SetCamActive::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetCameraPosition", &Actions::SetCameraPosition::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetCamToFocus", &Actions::SetCamToFocus::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetCollideActive", &Actions::SetCollideActive::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetCombineable", &Actions::SetCombineable::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetCutsceneCamera", &Actions::SetCutsceneCamera::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetDropable", &Actions::SetDropable::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetEntityTo", &Actions::SetEntityTo::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetFocus", &Actions::SetFocus::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetFull", &Actions::SetFull::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetHotspotOption", &Actions::SetHotspotOption::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetInputStifle", &Actions::SetInputStifle::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetItemVisible", &Actions::SetItemVisible::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetMouseStifle", &Actions::SetMouseStifle::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetMoveBlendingState", &Actions::SetMoveBlendingState::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetMoving", &Actions::SetMoving::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetNewGameState", &Actions::SetNewGameState::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetOverlayAnim", &Actions::SetOverlayAnim::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetPickable", &Actions::SetPickable::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetRunning", &Actions::SetRunning::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetRunSpeed", &Actions::SetRunSpeed::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetTalkable", &Actions::SetTalkable::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetTimerTo", &Actions::SetTimerTo::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetTriggerActive", &Actions::SetTriggerActive::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetVisible", &Actions::SetVisible::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetWalking", &Actions::SetWalking::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::SetWalkSpeed", &Actions::SetWalkSpeed::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::Show3dInventory", &Actions::Show3dInventory::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ShowInventoryItem", &Actions::ShowInventoryItem::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StartChapter", &Actions::StartChapter::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StartCloseUp", &Actions::StartCloseUp::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StartCutScene", &Actions::StartCutScene::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StartIntroMovie", &Actions::StartIntroMovie::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StartSoundObject", &Actions::StartSoundObject::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StopSound", &Actions::StopSound::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StopSoundObject", &Actions::StopSoundObject::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::StopVisualEffect", &Actions::StopVisualEffect::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::Talk", &Actions::Talk::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::TransferEntity", &Actions::TransferEntity::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::UnlockDialog", &Actions::UnlockDialog::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::UnlockDialogEx", &Actions::UnlockDialogEx::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::UnlockQuest", &Actions::UnlockQuest::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::UnlockSubTask", &Actions::UnlockSubTask::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::UnlockTask", &Actions::UnlockTask::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::WalkPath", &Actions::WalkPath::RTTI, "Actions::VekAction", true, false, false},
    {"Actions::ContinuousAction", &Actions::ContinuousAction::RTTI, "Actions::VekAction", false, false, true},
    {"Actions::DoLocationBlending", &Actions::DoLocationBlending::RTTI, "Actions::ContinuousAction", true, false, true},
    {"Actions::PerformFollowPath", &Actions::PerformFollowPath::RTTI, "Actions::ContinuousAction", true, false, true},
    {"Actions::PerformGoto", &Actions::PerformGoto::RTTI, "Actions::ContinuousAction", true, false, true},
    {"Actions::PerformMoveAndTurnTo", &Actions::PerformMoveAndTurnTo::RTTI, "Actions::ContinuousAction", true, false, true},
    {"Actions::PerformTurnTo", &Actions::PerformTurnTo::RTTI, "Actions::ContinuousAction", true, false, true},
    {"Actions::PlayAnimationEx", &Actions::PlayAnimationEx::RTTI, "Actions::ContinuousAction", true, false, false},
    {"Actions::SequenceAction", &Actions::SequenceAction::RTTI, "Actions::ContinuousAction", true, false, true},
    {"Actions::WaitAction", &Actions::WaitAction::RTTI, "Actions::ContinuousAction", true, false, true},
    {"Actions::TimedSequenceAction", &Actions::TimedSequenceAction::RTTI, "Actions::SequenceAction", true, false, true},
    {"Actions::PlayAnimation", &Actions::PlayAnimation::RTTI, "Actions::WaitAction", true, false, false},
    {"Actions::WaitForCondition", &Actions::WaitForCondition::RTTI, "Actions::WaitAction", true, false, true},
    {"Actions::OnScript", &Actions::OnScript::RTTI, "Actions::ScriptHookAction", true, false, false},
    {"Game::Manager", &Game::Manager::RTTI, "Message::Port", false, false, false},
    {"Game::Property", &Game::Property::RTTI, "Message::Port", false, false, false},
    {"Message::Dispatcher", &Message::Dispatcher::RTTI, "Message::Port", false, false, false},
    {"UI::EventHandler", &UI::EventHandler::RTTI, "Message::Port", false, false, false},
    {"Managers::VekCameraManager", &Managers::VekCameraManager::RTTI, "Game::Manager", true, false, false},
    {"Managers::VekExitManager", &Managers::VekExitManager::RTTI, "Game::Manager", true, false, false},
    {"Managers::VekInputManager", &Managers::VekInputManager::RTTI, "Game::Manager", true, false, false},
    {"Managers::VekInventoryManager", &Managers::VekInventoryManager::RTTI, "Game::Manager", true, false, false},
    {"Managers::VekOffManager", &Managers::VekOffManager::RTTI, "Game::Manager", true, false, false},
    {"Managers::VekPcManager", &Managers::VekPcManager::RTTI, "Game::Manager", true, false, false},
    {"Managers::VekSafeMinigameManager", &Managers::VekSafeMinigameManager::RTTI, "Game::Manager", true, false, false},
    {"VekLocationManager", &VekLocationManager::RTTI, "Game::Manager", true, false, false},
    {"VekLocationSetupManager", &VekLocationSetupManager::RTTI, "Game::Manager", true, false, false},
    {"Managers::ActionManager", &Managers::ActionManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::BehaviourScriptManager", &Managers::BehaviourScriptManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::CategoryManager", &Managers::CategoryManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::CounterManager", &Managers::CounterManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::DebugManager", &Managers::DebugManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::DialogManager", &Managers::DialogManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::EntityManager", &Managers::EntityManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::EnvEntityManager", &Managers::EnvEntityManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::EnvQueryManager", &Managers::EnvQueryManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::FactoryManager", &Managers::FactoryManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::FocusManager", &Managers::FocusManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::GlobalAttrsManager", &Managers::GlobalAttrsManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::LayerManager", &Managers::LayerManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::LogManager", &Managers::LogManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::MouseCursorManager", &Managers::MouseCursorManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::MusicManager", &Managers::MusicManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::PostEffectManager", &Managers::PostEffectManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::QuestManager", &Managers::QuestManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::SaveGameManager", &Managers::SaveGameManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::ScriptTemplateManager", &Managers::ScriptTemplateManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::SetupManager", &Managers::SetupManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::TimeManager", &Managers::TimeManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::UserInteraction", &Managers::UserInteraction::RTTI, "Game::Manager", false, false, false},
    {"Managers::VegetationManager", &Managers::VegetationManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekAnimScriptManager", &Managers::VekAnimScriptManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekAudioManager", &Managers::VekAudioManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekCombineManager", &Managers::VekCombineManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekCutsceneManager", &Managers::VekCutsceneManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekEffectsManager", &Managers::VekEffectsManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekJournalManager", &Managers::VekJournalManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekRandomNumberManager", &Managers::VekRandomNumberManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekSaveGameManager", &Managers::VekSaveGameManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekTimerManager", &Managers::VekTimerManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::WaypointManager", &Managers::WaypointManager::RTTI, "Game::Manager", false, false, false},
    {"Managers::VekDialogManager", &Managers::VekDialogManager::RTTI, "Managers::DialogManager", false, false, false},
    {"Managers::VekQuestManager", &Managers::VekQuestManager::RTTI, "Managers::QuestManager", true, false, false},
    {"Properties::AbstractGraphicsProperty", &Properties::AbstractGraphicsProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::ActionPlayerProperty", &Properties::ActionPlayerProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::ActorAnimationProperty", &Properties::ActorAnimationProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::AmbienceBubbleProperty", &Properties::AmbienceBubbleProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::AnimSetProperty", &Properties::AnimSetProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::BehaviourProperty", &Properties::BehaviourProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::CameraProperty", &Properties::CameraProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::CameraTriggerProperty", &Properties::CameraTriggerProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::CharacterLightProperty", &Properties::CharacterLightProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::ClickExitProperty", &Properties::ClickExitProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::ClickTriggerProperty", &Properties::ClickTriggerProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::EntryProperty", &Properties::EntryProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::EnvironmentCollideProperty", &Properties::EnvironmentCollideProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::EnvironmentGraphicsProperty", &Properties::EnvironmentGraphicsProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::ExitProperty", &Properties::ExitProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::GroundTypeSoundProperty", &Properties::GroundTypeSoundProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::HotspotProperty", &Properties::HotspotProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::InputProperty", &Properties::InputProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::LabyrinthTriggerProperty", &Properties::LabyrinthTriggerProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::LightProperty", &Properties::LightProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::LookProperty", &Properties::LookProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::MouseGripperProperty", &Properties::MouseGripperProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::NavigationBlockadeProperty", &Properties::NavigationBlockadeProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::OffscreenRenderProperty", &Properties::OffscreenRenderProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::PathAnimProperty", &Properties::PathAnimProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::Portable", &Properties::Portable::RTTI, "Game::Property", true, false, false},
    {"Properties::PostEffectProperty", &Properties::PostEffectProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::ScriptProperty", &Properties::ScriptProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::SoundObjectProperty", &Properties::SoundObjectProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::StateProperty", &Properties::StateProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::TalkProperty", &Properties::TalkProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::TimedTriggerProperty", &Properties::TimedTriggerProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::TimeProperty", &Properties::TimeProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::TransformableProperty", &Properties::TransformableProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::TriggerProperty", &Properties::TriggerProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::VekActorAnimationProperty", &Properties::VekActorAnimationProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::VekCharGfxAttachmentProperty", &Properties::VekCharGfxAttachmentProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::VekCombineProperty", &Properties::VekCombineProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::VekItemExamineProperty", &Properties::VekItemExamineProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::VekMarkerProperty", &Properties::VekMarkerProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::VekPCProperty", &Properties::VekPCProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::VekTransferableProperty", &Properties::VekTransferableProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::WaypointProperty", &Properties::WaypointProperty::RTTI, "Game::Property", true, false, false},
    {"Properties::GraphicsProperty", &Properties::GraphicsProperty::RTTI, "Properties::AbstractGraphicsProperty", true, false, false},
    {"Properties::SimpleGraphicsProperty", &Properties::SimpleGraphicsProperty::RTTI, "Properties::AbstractGraphicsProperty", true, false, false},
    {"Properties::ActorGraphicsProperty", &Properties::ActorGraphicsProperty::RTTI, "Properties::GraphicsProperty", true, false, false},
    {"Properties::StateGraphicsProperty", &Properties::StateGraphicsProperty::RTTI, "Properties::GraphicsProperty", true, false, false},
    {"Properties::VekItemGraphicsProperty", &Properties::VekItemGraphicsProperty::RTTI, "Properties::GraphicsProperty", true, false, false},
    {"Properties::VekActorGraphicsProperty", &Properties::VekActorGraphicsProperty::RTTI, "Properties::ActorGraphicsProperty", true, false, false},
    {"Properties::BlobShadowGraphicsProperty", &Properties::BlobShadowGraphicsProperty::RTTI, "Properties::SimpleGraphicsProperty", true, false, false},
    {"Properties::VekAmbienceBubbleProperty", &Properties::VekAmbienceBubbleProperty::RTTI, "Properties::AmbienceBubbleProperty", true, false, false},
    {"Properties::ChaseCameraProperty", &Properties::ChaseCameraProperty::RTTI, "Properties::CameraProperty", true, false, false},
    {"Properties::CutsceneCameraProperty", &Properties::CutsceneCameraProperty::RTTI, "Properties::CameraProperty", true, false, false},
    {"Properties::RemoteCameraProperty", &Properties::RemoteCameraProperty::RTTI, "Properties::CameraProperty", true, false, false},
    {"Properties::SimpleCameraProperty", &Properties::SimpleCameraProperty::RTTI, "Properties::CameraProperty", true, false, false},
    {"Properties::VekCameraProperty", &Properties::VekCameraProperty::RTTI, "Properties::CameraProperty", true, false, false},
    {"Properties::VekVideoCameraProperty", &Properties::VekVideoCameraProperty::RTTI, "Properties::CameraProperty", true, false, false},
    {"Properties::VideoCameraProperty", &Properties::VideoCameraProperty::RTTI, "Properties::CameraProperty", true, false, false},
    {"Properties::VekCutsceneCameraProperty", &Properties::VekCutsceneCameraProperty::RTTI, "Properties::CutsceneCameraProperty", true, false, false},
    {"Properties::PointNClickInputProperty", &Properties::PointNClickInputProperty::RTTI, "Properties::InputProperty", true, false, false},
    {"Properties::VekInputProperty", &Properties::VekInputProperty::RTTI, "Properties::InputProperty", true, false, false},
    {"Properties::VekLightProperty", &Properties::VekLightProperty::RTTI, "Properties::LightProperty", true, false, false},
    {"Properties::AbstractPhysicsProperty", &Properties::AbstractPhysicsProperty::RTTI, "Properties::TransformableProperty", true, false, false},
    {"Properties::ActorPhysicsProperty", &Properties::ActorPhysicsProperty::RTTI, "Properties::AbstractPhysicsProperty", true, false, false},
    {"Properties::PhysicsProperty", &Properties::PhysicsProperty::RTTI, "Properties::AbstractPhysicsProperty", true, false, false},
    {"Properties::PickingProperty", &Properties::PickingProperty::RTTI, "Properties::AbstractPhysicsProperty", true, false, false},
    {"Properties::VekActorPhysicsProperty", &Properties::VekActorPhysicsProperty::RTTI, "Properties::ActorPhysicsProperty", true, false, false},
    {"Properties::ClickPhysicsProperty", &Properties::ClickPhysicsProperty::RTTI, "Properties::PhysicsProperty", true, false, false},
    {"Properties::StatePhysicsProperty", &Properties::StatePhysicsProperty::RTTI, "Properties::PhysicsProperty", true, false, false},
    {"Properties::VekCollideObjectPhysicsProperty", &Properties::VekCollideObjectPhysicsProperty::RTTI, "Properties::PhysicsProperty", true, false, false},
    {"Properties::VekItemPhysicsProperty", &Properties::VekItemPhysicsProperty::RTTI, "Properties::PhysicsProperty", true, false, false},
    {"Application::GuiEventHandler", &Application::GuiEventHandler::RTTI, "UI::EventHandler", false, false, false},
    {"Navigation::BoxBlockade", &Navigation::BoxBlockade::RTTI, "Navigation::Blockade", false, false, false},
    {"Navigation::SphereBlockade", &Navigation::SphereBlockade::RTTI, "Navigation::Blockade", false, false, false},
    {"CleanupPass", &Util::CleanupPass::RTTI, "Pass", false, false, false},
    {"ConnectingPass", &Util::ConnectingPass::RTTI, "Pass", false, false, false},
    {"DeletePass", &Util::DeletePass::RTTI, "Pass", false, false, false},
    {"ReducePass", &Util::ReducePass::RTTI, "Pass", false, false, false},
    {"ScanningPass", &Util::ScanningPass::RTTI, "Pass", false, false, false},
    {"SegmentingPass", &Util::SegmentingPass::RTTI, "Pass", false, false, false},
    {"Physics::Ragdoll", &Physics::Ragdoll::RTTI, "Physics::Composite", false, false, false},
    {"Physics::CharEntity", &Physics::CharEntity::RTTI, "Physics::Entity", false, false, false},
    {"Physics::StateEntity", &Physics::StateEntity::RTTI, "Physics::Entity", false, false, false},
    {"Physics::AMotor", &Physics::AMotor::RTTI, "Physics::Joint", false, false, false},
    {"Physics::BallJoint", &Physics::BallJoint::RTTI, "Physics::Joint", false, false, false},
    {"Physics::Hinge2Joint", &Physics::Hinge2Joint::RTTI, "Physics::Joint", false, false, false},
    {"Physics::HingeJoint", &Physics::HingeJoint::RTTI, "Physics::Joint", false, false, false},
    {"Physics::SliderJoint", &Physics::SliderJoint::RTTI, "Physics::Joint", false, false, false},
    {"Physics::UniversalJoint", &Physics::UniversalJoint::RTTI, "Physics::Joint", false, false, false},
    {"Physics::BoxShape", &Physics::BoxShape::RTTI, "Physics::Shape", false, false, false},
    {"Physics::CapsuleShape", &Physics::CapsuleShape::RTTI, "Physics::Shape", false, false, false},
    {"Physics::MeshShape", &Physics::MeshShape::RTTI, "Physics::Shape", false, false, false},
    {"Physics::SphereShape", &Physics::SphereShape::RTTI, "Physics::Shape", false, false, false},
    {"Physics::ProbeSphere", &Physics::ProbeSphere::RTTI, "Physics::SphereShape", true, false, false},
    {"UI::ConsoleImpl", &UI::ConsoleImpl::RTTI, "UI::Console", true, false, false},
    {"UI::VekDialogUI", &UI::VekDialogUI::RTTI, "UI::DialogUI", false, false, false},
    {"UI::Canvas", &UI::Canvas::RTTI, "UI::Element", false, false, false},
    {"UI::Control", &UI::Control::RTTI, "UI::Element", false, false, false},
    {"UI::Frame", &UI::Frame::RTTI, "UI::Element", false, false, false},
    {"UI::OverHeadTextLabel", &UI::OverHeadTextLabel::RTTI, "UI::Element", false, false, false},
    {"UI::TiledLabel", &UI::TiledLabel::RTTI, "UI::Element", false, false, false},
    {"UI::Tooltip", &UI::Tooltip::RTTI, "UI::Element", false, false, false},
    {"UI::DirectoryFrame", &UI::DirectoryFrame::RTTI, "UI::Control", false, false, false},
    {"UI::DirectoryLister", &UI::DirectoryLister::RTTI, "UI::Control", false, false, false},
    {"UI::DropDownList", &UI::DropDownList::RTTI, "UI::Control", false, false, false},
    {"UI::Label", &UI::Label::RTTI, "UI::Control", false, false, false},
    {"UI::List", &UI::List::RTTI, "UI::Control", false, false, false},
    {"UI::Slider", &UI::Slider::RTTI, "UI::Control", false, false, false},
    {"UI::Tab", &UI::Tab::RTTI, "UI::Control", false, false, false},
    {"UI::TabLayout", &UI::TabLayout::RTTI, "UI::Control", false, false, false},
    {"UI::TextEntry", &UI::TextEntry::RTTI, "UI::Control", false, false, false},
    {"UI::Button", &UI::Button::RTTI, "UI::Label", false, false, false},
    {"UI::DynamicLabel", &UI::DynamicLabel::RTTI, "UI::Label", false, false, false},
    {"UI::Icon", &UI::Icon::RTTI, "UI::Label", false, false, false},
    {"UI::ProgressBar", &UI::ProgressBar::RTTI, "UI::Label", false, false, false},
    {"UI::TextLabel", &UI::TextLabel::RTTI, "UI::Label", false, false, false},
    {"UI::CheckButton", &UI::CheckButton::RTTI, "UI::Button", false, false, false},
    {"UI::TextButton", &UI::TextButton::RTTI, "UI::Button", false, false, false},
    {"UI::TextView", &UI::TextView::RTTI, "UI::List", false, false, false},
    {"UI::GridFrame", &UI::GridFrame::RTTI, "UI::Frame", true, false, false},
    {"UI::CheckButtonGroup", &UI::CheckButtonGroup::RTTI, "UI::Frame", false, false, false},
    {"UI::AdvancedTooltip", &UI::AdvancedTooltip::RTTI, "UI::Tooltip", false, false, false},
    {"UI::VekInventoryUI", &UI::VekInventoryUI::RTTI, "UI::InventoryUI", false, false, false},
    {"UI::VekQuestLogUI", &UI::VekQuestLogUI::RTTI, "UI::QuestLogUserInterface", true, false, false},
    {"UI::LoadingScreenWindow", &UI::LoadingScreenWindow::RTTI, "UI::Window", true, false, false},
    {"UI::VekIngameCredits", &UI::VekIngameCredits::RTTI, "UI::Window", true, false, false},
    {"UI::VekIngameOptions", &UI::VekIngameOptions::RTTI, "UI::Window", true, false, false},
    {"UI::VekMainUIEmbedded", &UI::VekMainUIEmbedded::RTTI, "UI::Window", true, false, false},
    {"UI::VekQuestLogWindow", &UI::VekQuestLogWindow::RTTI, "UI::Window", true, false, false},
    {"UI::VekIngameLoadSave", &UI::VekIngameLoadSave::RTTI, "UI::Window", true, false, false},
    {"UI::ExamineObjectInterface", &UI::ExamineObjectInterface::RTTI, "UI::Window", false, false, false},
    {"UI::OkCancelWindow", &UI::OkCancelWindow::RTTI, "UI::Window", false, false, false},
    {"UI::ProgressBarWindow", &UI::ProgressBarWindow::RTTI, "UI::Window", false, false, false},
    {"UI::QuitGameWindow", &UI::QuitGameWindow::RTTI, "UI::Window", false, false, false},
    {"UI::VekDialogUIEmbedded2", &UI::VekDialogUIEmbedded2::RTTI, "UI::Window", false, false, false},
    {"UI::VekJournalUI", &UI::VekJournalUI::RTTI, "UI::Window", false, false, false},
    {"UI::VekOffUI", &UI::VekOffUI::RTTI, "UI::Window", false, false, false},
    {"UI::VekIngameMenu", &UI::VekIngameMenu::RTTI, "UI::Window", false, false, false},
    {"VFX::GraphicsEffect", &VFX::GraphicsEffect::RTTI, "VFX::Effect", false, false, false},
    {"VFX::GuiEffect", &VFX::GuiEffect::RTTI, "VFX::Effect", false, false, false},
    {"VFX::ShakeEffect", &VFX::ShakeEffect::RTTI, "VFX::Effect", false, false, false},
};
// The count comes from the table's own size, so adding or removing a row needs no second edit: the
// bytes of the whole array divided by the bytes of one row, so three rows of 40 bytes would give
// 120 / 40 = 3. The comma after the last row adds no element. The division works only here, below
// the full initializer, where Records is a complete array type; code that sees it as a pointer or
// as an array of unknown bound can't compute the count this way and has to use this constant. The
// unsigned quotient is converted to int.
const int NumRecords = sizeof(Records) / sizeof(Records[0]);

}
