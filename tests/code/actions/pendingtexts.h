#pragma once
// Every action class the factory makes, as a story table would hold it: the command text it is
// made from to wait in a sequence, given with each argument its class reads (so that a field the
// save forgets shows). The classes the story builds from rows of their own (sequences, if-then-else
// blocks, lists) have no command text: they are built with one child that prints a line. The base
// of the move-state actions reads the key its subclass names, and a text of its own would have
// none: the factory makes it bare.
//
// A name in a text is of nobody in the game's worlds, unless the row needs a being: the actions
// are to run after the load, and a name of nobody leaves an action without effect.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "foundation/ptr.h"
#include "actions/sequenceaction.h"
#include "story/action.h"

namespace pendingsave
{
// the command text of each class by its name without "Actions::"
const std::map<std::string, std::string> CommandTexts = {
    {"Action", "Action"},
    {"ActivateBlockade", "ActivateBlockade objectName=Nobody"},
    {"ActivateCharLight", "ActivateCharLight lightItem=Lantern hardpoint=hand_r attachTo=Nobody activate=false"},
    {"ActivateHotspotForEntity", "ActivateHotspotForEntity entity=Nobody status=false"},
    {"AddToCounter", "AddToCounter counter=PendingRings value=-5"},
    {"AddToCutscene", "AddToCutscene entities=Nobody,Nothing"},
    {"AttachActionScript",
     "AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=2 createdOnTarget=Nobody "
     "targetEntity=Nothing"},
    {"AutosaveGame", "AutosaveGame"},
    {"ChangeAnimState", "ChangeAnimState who=Nobody state=Idle new=Idle_Alternative"},
    {"ChangeLookAtText", "ChangeLookAtText id=gate_open entityName=Mara"},
    {"ChangeSkin", "ChangeSkin who=Nobody skin=winter"},
    {"ChangeState", "ChangeState entity=Nobody state=open"},
    {"ChangeTooltipText", "ChangeTooltipText id=gate_shut entityName=Mara"},
    {"ClearBaseAction", "ClearBaseAction"},
    {"ClearOff", "ClearOff"},
    {"CloseQuest", "CloseQuest quest=OpenGardenGate"},
    {"CloseSubTask", "CloseSubTask quest=OpenGardenGate task=NoTask subtask=NoSubTask"},
    {"CloseTask", "CloseTask quest=OpenGardenGate task=NoTask"},
    {"Combine", "Combine item=lagerliste"},
    {"ContinueCutscene", "ContinueCutscene"},
    {"CreateEntity", "CreateEntity category=Item templateId=rusty_key where=spawnNear entityName=Mara"},
    {"CreateRandomNumber", "CreateRandomNumber name=pending cubeSides=4"},
    {"CutsceneWaitForTimer", "CutsceneWaitForTimer timestamp=1.5 script=NoSuchScript"},
    {"DeactivateBlockade", "DeactivateBlockade objectName=Nobody"},
    {"DestroyEntity", "DestroyEntity category=Item templateId=rusty_key storage=Nobody count=2 all=true"},
    {"DoAnimSet", "DoAnimSet who=Nobody marker=FlowerBedKneel action=\"PrintConsole msg=set\""},
    {"DoAnimSetEx",
     "DoAnimSetEx who=Nobody set=KneelSet state=Kneel loop=2 dist=0.5 goto=false fast=true "
     "turnto=false movesmall=true movesmallfast=true"},
    {"DoFadeIn", "DoFadeIn fadeInTime=0.5"},
    {"DoFadeOut", "DoFadeOut fadeOutTime=0.5"},
    {"DoLocationBlending", "DoLocationBlending fadeOut=false"},
    {"DoMoveStop", "DoMoveStop who=Nobody"},
    {"DoMoveTo", "DoMoveTo who=Nobody target=Mara dist=1.5 fast=false follow=true"},
    {"DoPickUp", "DoPickUp who=Nobody item=Nothing actions=\"PrintConsole msg=taken\" additive=true forced=false"},
    {"DoPlugItem", "DoPlugItem who=Nobody item=Nothing resource=items/lantern hardpoint=hand_l additive=true forced=true"},
    {"DoQuit", "DoQuit"},
    {"DoStartDialog", "DoStartDialog speaker=Mara"},
    {"DoStop", "DoStop who=Nobody additive=true"},
    {"DoTransfer", "DoTransfer who=Nobody exit=GardenDoor forced=true additive=false"},
    {"DoTransform", "DoTransform who=Nobody target=Nothing"},
    {"DoTurnTo", "DoTurnTo who=Nobody target=Nothing"},
    {"DoUnplugItem", "DoUnplugItem who=Nobody item=Nothing resource=items/lantern hardpoint=hand_l"},
    {"DoWait", "DoWait who=Nobody time=2.5 additive=true"},
    {"DontMovePc", "DontMovePc canMove=true"},
    {"Drop", "Drop item=lagerliste"},
    {"EnableRunning", "EnableRunning who=Nobody status=false"},
    {"ExamineItem", "ExamineItem"},
    {"ExecuteForcedActions", "ExecuteForcedActions who=Nobody"},
    {"FSMAction", "FSMAction"},
    {"FinishCloseUp", "FinishCloseUp closeUpEntity=Nobody"},
    {"ForceDialog", "ForceDialog speaker=Mara"},
    {"FreezeCamera", "FreezeCamera status=false"},
    {"HideInventoryItem", "HideInventoryItem item=lagerliste"},
    {"Interact", "Interact"},
    {"LockDialog", "LockDialog dialog=MaraTalk"},
    {"Look", "Look"},
    {"MoveStop", "MoveStop who=Nobody"},
    {"MoveToPosition", "MoveToPosition who=Nobody target=Mara dist=0.7 stopmove=true fast=true keep=false additive=true"},
    {"OnScript", "OnScript scriptNames=wave what=Nobody user=Nothing target=Nobody"},
    {"PauseCutscene", "PauseCutscene"},
    {"PerformFollowPath",
     "PerformFollowPath path=MaraRound mode=Stop direction=Backwards startPoint=0 script=MaraTurnsToTobin fast=true"},
    {"PerformGoto", "PerformGoto target=Nobody follow=true run=true dist=1.5"},
    {"PerformMoveAndTurnTo", "PerformMoveAndTurnTo who=Nobody target=Nothing move=false modal=true"},
    {"PerformTurnTo", "PerformTurnTo target=Nobody"},
    {"PickUp", "PickUp item=lagerliste"},
    {"PlayAnimation", "PlayAnimation who=Nobody animation=Wave overlay=true modal=true loopCount=2 fadein=0.5 duration=1"},
    {"PlayAnimationEx",
     "PlayAnimationEx who=Nobody id=Kneel state=PickUp animation=Gehen overlay=true modal=true fadein=0.5 "
     "duration=2 loopCount=3"},
    {"PlaySound", "PlaySound soundName=NoSound belongsToSubsystem=Atmo isSoundObject=true delay=2"},
    {"PlaySteps", "PlaySteps who=Nobody isUp=true isShort=true"},
    {"PlayVisualEffect", "PlayVisualEffect effect=no_effect target=Nobody fixedPosition=true offX=1 offY=2 offZ=3"},
    {"PrintConsole", "PrintConsole msg=pending"},
    {"PrintOffText", "PrintOffText id=no_text npcName=Nobody onFinishAction=\"PrintConsole msg=heard\""},
    {"PrintToJournal", "PrintToJournal id=journal_key_found"},
    {"PrintToOff", "PrintToOff id=no_text offCategory=Thoughts"},
    {"RemoveItem", "RemoveItem item=lagerliste"},
    {"ResetAnimStates", "ResetAnimStates who=Nobody"},
    {"ResetCounter", "ResetCounter counter=PendingRings"},
    {"RunActionScript", "RunActionScript script=MaraTurnsToTobin who=Nobody"},
    {"RunBaseAction", "RunBaseAction"},
    {"ScriptHookAction", "ScriptHookAction what=Nobody user=Nothing target=Nobody"},
    {"SecondToRun", "SecondToRun seconds=3 timer=pending"},
    {"SendAction", "SendAction receiver=Nobody"},
    {"SetActive", "SetActive light=Nothing status=true"},
    {"SetActiveCollideState", "SetActiveCollideState entity=Nobody collideActive=false"},
    {"SetActiveDelta", "SetActiveDelta who=Nobody activeDelta=Delta2"},
    {"SetBack", "SetBack"},
    {"SetBaseAction", "SetBaseAction"},
    {"SetBaseActionScript", "SetBaseActionScript who=Nobody script=MaraTurnsToTobin"},
    {"SetBaseAnim", "SetBaseAnim who=Nobody anim=Talk additive=true"},
    {"SetCamActive",
     "SetCamActive path=NoPath blend=true fromCutscene=true focusblendtime=0.5 change=2 speed=1.5 "
     "dir=Backward axis=Y useSplineCam=true useFocusBlending=true"},
    {"SetCamToFocus", "SetCamToFocus entity=Nobody"},
    {"SetCameraPosition", "SetCameraPosition marker=Nobody"},
    {"SetCollideActive", "SetCollideActive who=Nobody status=false"},
    {"SetCombineable", "SetCombineable item=lagerliste value=true"},
    {"SetCutsceneCamera", "SetCutsceneCamera camera=Nobody cameraTarget=Nothing"},
    {"SetDropable", "SetDropable item=lagerliste value=true"},
    {"SetEntityTo", "SetEntityTo entity=Mara marker=Tresor"},
    {"SetFocus", "SetFocus EntityName=Nobody status=false"},
    {"SetForcedActionScript", "SetForcedActionScript who=Nobody script=MaraTurnsToTobin"},
    {"SetFull", "SetFull item=lagerliste value=true"},
    {"SetHotspotOption", "SetHotspotOption status=false"},
    {"SetInputStifle", "SetInputStifle state=false"},
    {"SetItemVisible", "SetItemVisible item=lagerliste visiblity=true"},
    {"SetMouseStifle", "SetMouseStifle time=1.5"},
    {"SetMoveBlendingState", "SetMoveBlendingState who=Nobody status=false"},
    {"SetMoving", "SetMoving ismoving=true"},
    {"SetNewGameState", "SetNewGameState gameState=Normal reset=true gameStateToReset=Journal"},
    {"SetOverlayAnim", "SetOverlayAnim who=Nobody anim=Talk baseAnim=Gehen duration=0 additive=true"},
    {"SetPickable", "SetPickable item=lagerliste value=true"},
    {"SetRunSpeed", "SetRunSpeed who=Nobody speed=2.75"},
    {"SetRunning", "SetRunning who=Nobody"},
    {"SetTalkable", "SetTalkable who=Nobody status=true"},
    {"SetTimerTo", "SetTimerTo seconds=4 timer=pending"},
    {"SetTriggerActive", "SetTriggerActive trigger=SafeCamTrigger status=true"},
    {"SetVisible", "SetVisible entity=Mara visiblity=true"},
    {"SetWalkSpeed", "SetWalkSpeed who=Nobody speed=1.5"},
    {"SetWalking", "SetWalking who=Nobody"},
    {"Show3dInventory", "Show3dInventory item=lagerliste closeActionScript=MaraTurnsToTobin"},
    {"ShowInventoryItem", "ShowInventoryItem item=lagerliste"},
    {"StartChapter", "StartChapter"},
    {"StartCloseUp", "StartCloseUp closeUpEntity=Nobody markerName=Nothing goto=true"},
    {"StartCutScene",
     "StartCutScene id=no_scene ingame=true isFading=true fadeInTime=1.5 fadeOutTime=2 camera=Nobody"},
    {"StartIntroMovie", "StartIntroMovie"},
    {"StartSoundObject", "StartSoundObject soundObjectName=Nobody belongsToSubsystem=Ambient"},
    {"StopSound", "StopSound soundName=NoSound isSoundObject=true"},
    {"StopSoundObject", "StopSoundObject soundObjectName=Nobody"},
    {"StopVisualEffect", "StopVisualEffect effect=no_effect"},
    {"Talk", "Talk executeafter=true track=3"},
    {"TransferEntity", "TransferEntity entityName=Mara locationName=garden entryPointName=cottage_door"},
    {"UnlockDialog", "UnlockDialog dialog=MaraTalk"},
    {"UnlockDialogEx", "UnlockDialogEx dialog=MaraTalk"},
    {"UnlockQuest", "UnlockQuest quest=OpenGardenGate"},
    {"UnlockSubTask", "UnlockSubTask quest=OpenGardenGate task=NoTask subtask=NoSubTask"},
    {"UnlockTask", "UnlockTask quest=OpenGardenGate task=NoTask"},
    {"WaitAction", "WaitAction duration=1 permanent=false who=Nobody"},
    {"WaitForCondition", "WaitForCondition condition=True"},
    {"WalkPath", "WalkPath being=Nobody path=NoPath"},
};

// the arguments a class reads and does not need once it waits in a sequence, which its save
// leaves out, by "<class> <argument>" ("* <argument>" for every class)
const std::set<std::string> ArgumentsNotSaved = {
    // they place an action on a dialog's take or a cut-scene's track as it is added there; a
    // sequence runs its children in order (the classes that wait on a track keep them)
    "* executeafter",
    "* track",
    // read and used by nothing
    "DoWait additive",
    "DoStop additive",
    "SetBaseAnim additive",
    "SetOverlayAnim additive",
    "DoPlugItem additive",
    "DoPlugItem forced",
    // labels the console's trace line only
    "PerformMoveAndTurnTo modal",
};

// the classes that cannot wait in a sequence as themselves, with why: the sequence read back
// holds no action of the class
const std::map<std::string, std::string> CannotWait = {
    {"ActionList", "a sequence takes a list's actions in its place as the list is added to it"},
};

// the classes that run only within a playing cut-scene (the story puts them on a cut-scene's
// tracks): their rows wait and run while the sample's in-game cut-scene plays
const std::set<std::string> RunInACutscene = {"PauseCutscene"};
const char* const SampleCutscene = "GateOpens";

// the classes whose rows name what only the sample's garden has (Mara's round of waypoints);
// the others run in the cottage, where the game starts
const std::set<std::string> RunInTheGarden = {"PerformFollowPath"};

// the classes that move or animate their own entity, which the story gives them as a being's
// action: their rows run on the player character, the others on the story's hidden entity
const std::set<std::string> RunOnABeing = {"PerformFollowPath", "PerformGoto", "PerformMoveAndTurnTo",
                                           "PerformTurnTo"};

// the classes the story builds from rows of their own, each with one child printing a line
const std::map<std::string, std::function<Ptr<Actions::Action>()>>& BuiltActions();

// every action class registered by the framework's and the game's sources, as the factory
// lists them ("Actions::<name>"); the test binaries' own classes ("Actions::Test...") are left out
std::set<std::string> RegisteredActionClasses();

// the validation's answer ("valid" or "invalid") and its lines
std::string Validation(Actions::Action* action);
// the action's saved record
std::string Written(Actions::Action* action);

// the sequence [WaitAction 1 s, pending] on the runner started, saved half-way through the wait
// (advance lets that much game time pass) and read back: of two actions, and writing the record
// it was read from. Null, a test failure, when it is not
Ptr<Actions::SequenceAction> SavedMidWaitAndRead(Actions::Action* pending, Game::Entity* runner,
                                                 const std::function<void(double)>& advance);

// the action of the row of the class (made from its text or built), null for no row
Ptr<Actions::Action> MakeRow(const std::string& className);
// the action of the class made from the text, completed as its row is: a sending action gets
// the action it hands on, which only code gives it
Ptr<Actions::Action> MakeFromText(const std::string& className, const std::string& text);
}
