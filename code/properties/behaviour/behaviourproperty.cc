#include "properties/behaviour/behaviourproperty.h"

#include "actions/anim/doanimsetex.h"
#include "actions/anim/playanimation.h"
#include "actions/anim/playanimationex.h"
#include "actions/anim/setbaseanim.h"
#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performmoveandturnto.h"
#include "actions/character/doanimset.h"
#include "actions/character/domoveto.h"
#include "actions/character/dopickup.h"
#include "actions/character/dotransfer.h"
#include "actions/character/dotransform.h"
#include "actions/character/doturnto.h"
#include "actions/interaction/setnewgamestate.h"
#include "actions/location/doquit.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "actions/vekaction.h"
#include "application/vekgamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "fsm/statemachine.h"
#include "game/entity.h"
#include "game/groundplane.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/location/veklocationmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
#include "message/gfxsetanimation.h"
#include "message/movestop.h"
#include "msg/anim/getanimsetdata.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/behaviour/getbehaviourinfo.h"
#include "msg/behaviour/gotoposition.h"
#include "msg/location/transfertolocation.h"
#include "navigation/path3d.h"
#include "navigation/server.h"
#include "story/commandtext.h"
#include "ui/examineobjectinterface.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::BehaviourProperty, "Properties::BehaviourProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition Behaviour("Behaviour", ReadOnly, zString());
// a transfer under way when the game was saved (its fade-out running): where to, empty for none
const StringAttributeDefinition TransferLevel("TransferLevel", ReadOnly, zString());
const StringAttributeDefinition TransferEntry("TransferEntry", ReadOnly, zString());
}

namespace
{
using AnimScripts = Managers::VekAnimScriptManager;

const char* const NotSet = "notSet";
// the running children during which a click must not cut in
const char* const BusyClasses[] = {"Actions::PlayAnimationEx", "Actions::PlayAnimation"};
const char* const FollowPathClass = "Actions::PerformFollowPath";
// a character this near its marker does not walk there
const float AlreadyThereDistance = 0.05f;
// the screen fades of a transfer and of quitting
const double TransferFadeOut = 2.0;
const double QuitFadeOut = 0.3;

// a string attribute the world's tables define for items, anim-set objects and exits; empty
// when the world or the entity has none
zString WorldString(const Game::Entity* entity, const char* name, bool* has = nullptr)
{
    const bool known = Attr::AttrId::IsValidName(name) && entity->HasAttr(Attr::AttrId(name));
    if (has)
    {
        *has = known;
    }
    return known ? entity->GetString(Attr::AttrId(name)) : zString();
}

zString EntityName(const Game::Entity* entity)
{
    return entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString("?");
}

// a remark or line of the off-voice is on screen; the tooltip of the thing under the mouse, which
// the same window shows, is not one: the mouse is over the very thing a click orders Tobin to
bool OffTextShown()
{
    return Managers::VekOffManager::HasInstance() && Managers::VekOffManager::Instance()->IsOffTextShown();
}

// The point a turn before a walk from start to goal faces: the path's third point (the first two
// lie at the character's feet), or the last of a shorter path; false for a path without points.
// A search the map could not finish at once is dropped and the goal itself is faced: the walk
// searches its own path.
bool FindTurnPoint(const vector3& start, const vector3& goal, vector3& turnPoint)
{
    turnPoint = goal;
    if (!Navigation::Server::HasInstance())
    {
        return true;
    }
    Navigation::Server* nav = Navigation::Server::Instance();
    Ptr<Navigation::Path3D> path = nav->FindPath(start, goal);
    if (!path->IsCompleted())
    {
        nav->CancelPathSearch(path);
        return true;
    }
    const zArray<vector3>& points = path->GetPoints();
    if (points.Size() == 0)
    {
        return false;
    }
    turnPoint = (points.Size() >= 3) ? points[2] : points[points.Size() - 1];
    return true;
}

// a state of an anim script, logged when the script has none of that name
bool HasScriptState(const zString& id, const zString& state, const char* who)
{
    if (AnimScripts::HasInstance() && !id.IsEmpty() && !state.IsEmpty() &&
        AnimScripts::Instance()->HasScriptState(id, state))
    {
        return true;
    }
    LogPrintf("BehaviourProperty: no state '%s' of the anim script '%s' for '%s': dropped\n", state.Get(), id.Get(),
              who);
    return false;
}

Ptr<Actions::PlayAnimationEx> PlayState(const zString& id, const zString& state)
{
    Ptr<Actions::PlayAnimationEx> play = Actions::PlayAnimationEx::Create();
    play->SetAnimScriptID(id);
    play->SetScriptStateName(state);
    return play;
}

// the states that follow state in its script (while "Sequence" is set), each a new animation
// appended to the sequence; false (logged) when the chain names no state or an unknown one
bool AppendFollowingStates(Actions::SequenceAction* sequence, const zString& id, const zString& state,
                           const char* who)
{
    AnimScripts* scripts = AnimScripts::Instance();
    AnimScripts::ScriptState record = scripts->GetScriptState(id, state);
    // a chain that comes back to a state it passed would never end
    for (int guard = 0; record.sequence; guard++)
    {
        if (record.nextScriptState.IsEmpty() || guard > 64)
        {
            LogPrintf("BehaviourProperty: the anim script '%s' goes on after '%s' to no state for '%s': dropped\n",
                      id.Get(), state.Get(), who);
            return false;
        }
        const zString next = record.nextScriptState;
        if (!HasScriptState(id, next, who))
        {
            return false;
        }
        sequence->AppendAction(PlayState(id, next), true);
        record = scripts->GetScriptState(id, next);
    }
    return true;
}
}

namespace Properties
{
BehaviourProperty::BehaviourProperty() :
    transferPending(false),
    transferFadeStarted(false),
    quitPending(false),
    targetLevel(NotSet),
    targetEntry(NotSet)
{
}

BehaviourProperty::~BehaviourProperty()
{
}

//------------------------------------------------------------------------------
void BehaviourProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::GetBehaviourInfo::Id);
    this->RegisterMessage(Message::GotoPosition::Id);
    this->RegisterMessage(Actions::DoTransfer::Id);
    this->RegisterMessage(Actions::DoAnimSet::Id);
    this->RegisterMessage(Actions::DoAnimSetEx::Id);
    this->RegisterMessage(Actions::DoTurnTo::Id);
    this->RegisterMessage(Actions::DoMoveTo::Id);
    this->RegisterMessage(Actions::DoPickUp::Id);
    this->RegisterMessage(Actions::SetBaseAnim::Id);
    this->RegisterMessage(Actions::DoQuit::Id);
    Game::Property::SetupAcceptedMessages();
}

int BehaviourProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

void BehaviourProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Behaviour);
    this->GetEntity()->AddAttr(Attr::TransferLevel);
    this->GetEntity()->AddAttr(Attr::TransferEntry);
}

//------------------------------------------------------------------------------
//  A transfer is under way for the two seconds of its fade-out. Saved then
//  (the window closed as he steps through a door), it is kept with the being
//  and made after the load, its fade-out run again: the player chose to
//  leave, and the game goes on leaving instead of standing at the door.
//------------------------------------------------------------------------------
void BehaviourProperty::OnSave()
{
    Game::Entity* entity = this->GetEntity();
    entity->SetString(Attr::TransferLevel, this->transferPending ? this->targetLevel : zString());
    entity->SetString(Attr::TransferEntry, this->transferPending ? this->targetEntry : zString());
    Game::Property::OnSave();
}

void BehaviourProperty::OnLoad()
{
    Game::Property::OnLoad();
    Game::Entity* entity = this->GetEntity();
    const zString level = entity->GetString(Attr::TransferLevel);
    const zString entry = entity->GetString(Attr::TransferEntry);
    if (level.IsEmpty() || entry.IsEmpty() || (entry == NotSet))
    {
        return;
    }
    this->targetLevel = level;
    this->targetEntry = entry;
    this->transferPending = true;
    this->transferFadeStarted = false;
}

void BehaviourProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, BeginFrame);
}

FSM::StateMachine* BehaviourProperty::GetStateMachine() const
{
    return this->stateMachine.get_unsafe();
}

//------------------------------------------------------------------------------
void BehaviourProperty::OnActivate()
{
    Game::Property::OnActivate();
    const zString behaviour = this->GetEntity()->GetString(Attr::Behaviour);
    if (behaviour.IsEmpty())
    {
        return;
    }
    // the name comes from the level's data: one the script tables do not hold leaves the
    // character without a behaviour, reported, rather than stopping the game
    if (!Managers::BehaviourScriptManager::HasInstance() ||
        !Managers::BehaviourScriptManager::Instance()->HasStateMachine(behaviour))
    {
        LogPrintf("BehaviourProperty: the behaviour '%s' of '%s' is no state machine of the scripts: none runs\n",
                  behaviour.Get(), EntityName(this->GetEntity()).Get());
        return;
    }
    this->stateMachine = Managers::BehaviourScriptManager::Instance()->CreateStateMachine(behaviour, this->GetEntity());
    z_assert(this->stateMachine.isvalid());
    // entering the first state may run actions that drop this property: held
    Ptr<BehaviourProperty> self(this);
    Ptr<FSM::StateMachine> machine = this->stateMachine;
    machine->Open();
}

void BehaviourProperty::OnDeactivate()
{
    if (this->stateMachine.isvalid())
    {
        Ptr<FSM::StateMachine> machine = this->stateMachine;
        this->stateMachine = 0;
        if (machine->IsOpen())
        {
            machine->Close();
        }
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The step and the transfer may deactivate the entity (and release the
//  machine here): both are held for them.
//------------------------------------------------------------------------------
void BehaviourProperty::OnBeginFrame()
{
    Ptr<BehaviourProperty> self(this);
    Ptr<Game::Entity> entity = this->GetEntity();
    if (this->stateMachine.isvalid() && this->stateMachine->IsOpen())
    {
        Ptr<FSM::StateMachine> machine = this->stateMachine;
        machine->OnFrame();
    }
    if (this->transferPending)
    {
        this->StepTransfer();
    }
    if (this->quitPending)
    {
        Managers::VekCameraManager* camera =
            Managers::VekCameraManager::HasInstance() ? Managers::VekCameraManager::Instance() : 0;
        if (0 == camera || camera->IsFading())
        {
            Application::VekGameStateHandler* gameState = Application::VekGameStateHandler::FindGameState();
            z_assert2(gameState, "gameState");
            this->quitPending = false;
            gameState->QuitToMainScreen();
        }
    }
}

//------------------------------------------------------------------------------
//  The fade-out leaves the screen black, so that nothing of the level shows
//  again once it is dark. A fade still running when the transfer is ordered
//  (the fade-in of a level just entered) ends first: a fade-out asked for
//  meanwhile would be ignored, and the door would cut to the next level
//  unfaded. A black screen up already is dark enough to go at once.
//
//  Into another level the screen stays black: the game leaves this level at
//  the end of the frame, and the next one fades in once it is loaded. A being
//  that stays in this level (moved within it, or kept by an entry the level
//  lacks) sees it come back.
//------------------------------------------------------------------------------
void BehaviourProperty::StepTransfer()
{
    Managers::VekCameraManager* camera =
        Managers::VekCameraManager::HasInstance() ? Managers::VekCameraManager::Instance() : 0;
    if (!this->transferFadeStarted)
    {
        if (camera && camera->IsFading() && !camera->IsBlackScreenShown())
        {
            return;
        }
        if (UI::ExamineObjectInterface::HasInstance() && UI::ExamineObjectInterface::Instance()->IsOpen())
        {
            UI::ExamineObjectInterface::Instance()->Close();
        }
        if (camera)
        {
            camera->DoFadeOut(TransferFadeOut, true);
        }
        this->transferFadeStarted = true;
    }
    if (camera && camera->IsFadingOut())
    {
        return;
    }
    this->SendToSelf(Message::MoveStop::Create());
    Ptr<Message::TransferToLocation> transfer = Message::TransferToLocation::Create();
    transfer->locationName = this->targetLevel;
    transfer->entryName = this->targetEntry;
    // made from here on: the transfer saves the being for the next level, which must not
    // make it a second time
    this->transferPending = false;
    this->SendToSelf(transfer);
    const bool leavingLevel =
        VekLocationManager::HasInstance() && VekLocationManager::Instance()->GetPendingLocation().IsValid();
    if (camera && !leavingLevel)
    {
        camera->DoFadeIn(VekLocationManager::ArrivalFadeIn);
    }
    this->SendToSelf(Message::ActionStop::Create());
    if (Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->Reset();
    }
    this->targetEntry = NotSet;
}

//------------------------------------------------------------------------------
void BehaviourProperty::HandleMessage(Message::Msg* msg)
{
    z_assert2(msg, "msg");
    // an order may end this entity (a transfer, a quit): held while it is carried out
    Ptr<BehaviourProperty> self(this);
    Ptr<Game::Entity> entity = this->GetEntity();
    if (msg->CheckId(Message::GetBehaviourInfo::Id))
    {
        if (this->stateMachine.isvalid() && this->stateMachine->IsOpen())
        {
            Message::GetBehaviourInfo* info = static_cast<Message::GetBehaviourInfo*>(msg);
            info->SetBehaviour(entity->GetString(Attr::Behaviour));
            FSM::State* current = this->stateMachine->GetCurrentState();
            info->SetState(current ? current->GetName() : zString());
        }
    }
    else if (msg->CheckId(Message::GotoPosition::Id))
    {
        this->OnGotoPosition(static_cast<Message::GotoPosition*>(msg));
    }
    else if (msg->CheckId(Actions::DoTransfer::Id))
    {
        this->OnDoTransfer(static_cast<Actions::DoTransfer*>(msg));
    }
    else if (msg->CheckId(Actions::DoAnimSet::Id))
    {
        this->OnDoAnimSet(static_cast<Actions::DoAnimSet*>(msg));
    }
    else if (msg->CheckId(Actions::DoAnimSetEx::Id))
    {
        this->OnDoAnimSetEx(static_cast<Actions::DoAnimSetEx*>(msg));
    }
    else if (msg->CheckId(Actions::DoTurnTo::Id))
    {
        if (OffTextShown())
        {
            return;
        }
        Actions::DoTurnTo* request = static_cast<Actions::DoTurnTo*>(msg);
        Ptr<Game::Entity> target = request->GetTargetEntity();
        z_assert2(target.isvalid(), "0 != targetEntity");
        Ptr<Actions::PerformMoveAndTurnTo> turn = Actions::PerformMoveAndTurnTo::Create();
        turn->SetEntity(entity);
        turn->SetTarget(request->GetTarget());
        turn->SetModal(true);
        turn->SetTurnOnly(true);
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        sequence->AppendAction(turn, true);
        this->Send(sequence);
    }
    else if (msg->CheckId(Actions::DoMoveTo::Id))
    {
        this->OnDoMoveTo(static_cast<Actions::DoMoveTo*>(msg));
    }
    else if (msg->CheckId(Actions::DoPickUp::Id))
    {
        this->OnDoPickUp(static_cast<Actions::DoPickUp*>(msg));
    }
    else if (msg->CheckId(Actions::SetBaseAnim::Id))
    {
        Actions::SetBaseAnim* request = static_cast<Actions::SetBaseAnim*>(msg);
        this->SendToSelf(Message::MoveStop::Create());
        Ptr<Message::GfxSetAnimation> anim = Message::GfxSetAnimation::Create();
        anim->SetBaseAnimation(request->GetAnimName());
        anim->SetFadeTime(request->GetBlendTime());
        this->SendToSelf(anim);
    }
    else if (msg->CheckId(Actions::DoQuit::Id))
    {
        this->OnDoQuit();
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void BehaviourProperty::SendToSelf(Message::Msg* msg)
{
    Ptr<Message::Msg> held = msg;
    this->GetEntity()->HandleMessage(held);
}

void BehaviourProperty::Send(Actions::SequenceAction* sequence)
{
    Ptr<Actions::SendAction> send = Actions::SendAction::Create();
    send->SetAction(sequence);
    send->SetReceiver(this->GetEntity());
    send->Execute();
}

//------------------------------------------------------------------------------
bool BehaviourProperty::IsBusy()
{
    Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
    this->SendToSelf(info);
    const zString& running = info->GetActionClass();
    for (const char* busy : BusyClasses)
    {
        if (running == busy)
        {
            return true;
        }
    }
    return (this->GetEntity()->GetCategory() == "PC") && (running == FollowPathClass);
}

//------------------------------------------------------------------------------
void BehaviourProperty::TurnThenWalk(Actions::PerformGoto* walk, const vector3& pathGoal, bool run)
{
    Game::Entity* entity = this->GetEntity();
    vector3 turnPoint;
    if (!FindTurnPoint(entity->GetMatrix44(Attr::Transform).translation(), pathGoal, turnPoint))
    {
        return;
    }
    Ptr<Actions::PerformMoveAndTurnTo> turn = Actions::PerformMoveAndTurnTo::Create();
    turn->SetEntity(entity);
    turn->SetModal(true);
    turn->SetRun(run);
    turn->SetTargetPosition(turnPoint);
    walk->SetEntity(entity);
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->AppendAction(turn, true);
    sequence->AppendAction(walk, true);
    this->Send(sequence);
}

//------------------------------------------------------------------------------
void BehaviourProperty::OnGotoPosition(Message::GotoPosition* msg)
{
    const bool animPlays = Managers::UserInteraction::HasInstance() &&
                           Managers::UserInteraction::Instance()->GetGameState() == Managers::UserInteraction::AnimPlays;
    if (this->IsBusy() || animPlays || OffTextShown())
    {
        return;
    }
    if (Navigation::Server::HasInstance() && !Navigation::Server::Instance()->IsValidPosition(msg->position))
    {
        return;
    }
    Managers::VekDialogManager* dialogs =
        Managers::VekDialogManager::HasInstance() ? Managers::VekDialogManager::Instance() : 0;
    if (dialogs && dialogs->IsDialogStarting())
    {
        // the click cancels the walk to a talk
        this->SendToSelf(Message::ActionStop::Create());
        dialogs->SetDialogStarting(false);
        dialogs->SetDialogStartCancelled(false);
        Ptr<Game::Entity> pc =
            Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
        if (pc.isvalid())
        {
            Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
            pc->HandleMessage(stop);
        }
        if (Managers::UserInteraction::HasInstance())
        {
            Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::Normal, true);
        }
        return;
    }
    if (Managers::VekCombineManager::HasInstance())
    {
        Managers::VekCombineManager::Instance()->SetPickupState(false);
    }
    Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
    walk->SetFollow(false);
    walk->SetRun(msg->fast);
    walk->SetTargetPosition(msg->position);
    walk->SetDistance(msg->distance);
    this->TurnThenWalk(walk, msg->position, msg->fast);
}

//------------------------------------------------------------------------------
//  With "follow" the action holds no position of its own: the turn faces
//  where the target stands now, and the walk follows the target itself.
//------------------------------------------------------------------------------
void BehaviourProperty::OnDoMoveTo(Actions::DoMoveTo* request)
{
    Ptr<Game::Entity> target = request->GetTargetEntity();
    Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
    walk->SetRun(request->GetFast());
    walk->SetDistance(request->GetDistance());
    vector3 pathGoal = request->GetPosition();
    if (request->GetFollow() && target.isvalid())
    {
        walk->SetFollow(true);
        walk->SetTargetEntity(target);
        pathGoal = target->GetMatrix44(Attr::Transform).translation();
    }
    else
    {
        walk->SetFollow(false);
        walk->SetTargetPosition(request->GetPosition());
    }
    this->TurnThenWalk(walk, pathGoal, request->GetFast());
}

//------------------------------------------------------------------------------
//  The item is taken at the hot spots of its anim-set object's animation:
//  the hot-spot data the state names is rewritten so that the first takes
//  the item (and puts the pick-up graphics in the hand) and the second lets
//  go of the graphics and runs the pick-up's own actions.
//------------------------------------------------------------------------------
void BehaviourProperty::OnDoPickUp(Actions::DoPickUp* request)
{
    if (this->IsBusy() || OffTextShown())
    {
        return;
    }
    Ptr<Game::Entity> item = request->GetItemEntity();
    bool hasSet = false;
    bool hasState = false;
    const zString animSetName = WorldString(item, "AnimSetObject", &hasSet);
    const zString scriptState = WorldString(item, "ScriptState", &hasState);
    if (!hasSet || !hasState || !item->HasAttr(Attr::Name) || animSetName.IsEmpty() || scriptState.IsEmpty())
    {
        return;
    }
    const zString itemName = item->GetString(Attr::Name);
    bool hasGraphics = false;
    const zString pickUpGraphics = WorldString(item, "PickUpGraphics", &hasGraphics);
    if (!hasGraphics)
    {
        LogPrintf("BehaviourProperty: The Item has no Graphics ('%s' has no 'PickUpGraphics'): not picked up\n",
                  itemName.Get());
        return;
    }
    Ptr<Game::Entity> animSetObj = Actions::VekAction::FindLiveEntityByName(animSetName);
    if (!animSetObj.isvalid())
    {
        LogPrintf("BehaviourProperty: No Valid AnimSetObject !!! ('%s' of '%s'): not picked up\n", animSetName.Get(),
                  itemName.Get());
        return;
    }
    Ptr<Message::GetAnimSetData> ask = Message::GetAnimSetData::Create();
    ask->SetState(scriptState);
    animSetObj->HandleMessage(ask);
    if (ask->GetNotFound())
    {
        LogPrintf("BehaviourProperty: the anim-set object '%s' has no state '%s' for '%s': not picked up\n",
                  animSetName.Get(), scriptState.Get(), itemName.Get());
        return;
    }
    const zString scriptId = ask->GetScriptId();
    if (!HasScriptState(scriptId, scriptState, itemName.Get()))
    {
        return;
    }
    AnimScripts* scripts = AnimScripts::Instance();
    const zArray<zString> hotSpots = scripts->GetScriptState(scriptId, scriptState).hotSpotDataIDs;
    for (int i = 0; i < hotSpots.Size(); i++)
    {
        if (!scripts->HasHotSpotActionID(hotSpots[i]))
        {
            LogPrintf("BehaviourProperty: the hot-spot data '%s' of '%s' is missing: not picked up\n",
                      hotSpots[i].Get(), scriptId.Get());
            return;
        }
    }
    // the name quoted, as item names hold spaces ("Oil Can"): the hot spot keeps text, which a
    // save holds
    zString takeIt("PickUp");
    if (!Story::CommandText::AppendArg(takeIt, "item", itemName))
    {
        LogPrintf("BehaviourProperty: the name '%s' cannot be written in a command text: not picked up\n",
                  itemName.Get());
        return;
    }
    if (hotSpots.Size() == 2)
    {
        AnimScripts::HotSpotData take = scripts->GetHotSpotAction(hotSpots[0]);
        take.actions.Clear();
        take.actions.Append(takeIt);
        AnimScripts::HotSpotData release = scripts->GetHotSpotAction(hotSpots[1]);
        release.actions.Clear();
        if (!request->GetActionString().IsEmpty())
        {
            release.actions.Append(request->GetActionString());
        }
        const bool plug[2] = {true, false};
        AnimScripts::HotSpotData* both[2] = {&take, &release};
        for (int i = 0; i < 2; i++)
        {
            if (both[i]->hardPoints.Size() > 0)
            {
                AnimScripts::HardPointEntry first = both[i]->hardPoints[0];
                first.plug = plug[i];
                first.unplug = !plug[i];
                first.item = pickUpGraphics;
                both[i]->hardPoints.Clear();
                both[i]->hardPoints.Append(first);
            }
        }
        scripts->SetHotSpotAction(hotSpots[0], take);
        scripts->SetHotSpotAction(hotSpots[1], release);
    }
    else if (hotSpots.Size() == 1)
    {
        AnimScripts::HotSpotData take = scripts->GetHotSpotAction(hotSpots[0]);
        take.actions.Clear();
        take.actions.Append(takeIt);
        take.hardPoints.Clear();
        scripts->SetHotSpotAction(hotSpots[0], take);
    }
    else
    {
        return;
    }
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::AnimPlays, false);
    }
    Ptr<Actions::DoAnimSetEx> play = Actions::DoAnimSetEx::Create();
    play->SetEntity(this->GetEntity());
    play->SetAnimSet(animSetName);
    play->SetState(scriptState);
    Ptr<Actions::SetNewGameState> back = Actions::SetNewGameState::Create();
    back->SetGameState("Normal");
    back->SetGameStateToReset("AnimPlays");
    back->SetReset(true);
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    Game::Entity* pc = Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    sequence->SetEntity(pc ? pc : this->GetEntity());
    sequence->AppendAction(play, true);
    sequence->AppendAction(back, true);
    if (Managers::VekCombineManager::HasInstance())
    {
        Managers::VekCombineManager::Instance()->SetPickupState(true);
    }
    sequence->Execute();
}

//------------------------------------------------------------------------------
void BehaviourProperty::OnDoAnimSet(Actions::DoAnimSet* request)
{
    Ptr<Game::Entity> marker = request->HasMarkerEntity() ? request->GetMarkerEntity()
                               : request->HasMarkerName()
                                   ? Actions::VekAction::FindLiveEntityByName(request->GetMarkerName())
                                   : 0;
    if (!marker.isvalid())
    {
        LogPrintf("BehaviourProperty: DoAnimSet for '%s' names no marker: dropped\n",
                  EntityName(this->GetEntity()).Get());
        return;
    }
    const zString stopName = WorldString(marker, "StopMarkerName");
    Ptr<Game::Entity> target = stopName.IsEmpty() ? 0 : Actions::VekAction::FindLiveEntityByName(stopName);
    if (!target.isvalid())
    {
        LogPrintf("BehaviourProperty: the stop marker '%s' of '%s' is nobody: dropped\n", stopName.Get(),
                  EntityName(marker).Get());
        return;
    }
    this->SendToSelf(Message::MoveStop::Create());
    Ptr<Actions::PlayAnimation> anim = Actions::PlayAnimation::Create();
    anim->SetAnimation(WorldString(marker, "AnimName"));
    anim->SetFadeIn(request->GetFadeIn());
    anim->SetOverlay(true);
    Ptr<Actions::DoTransform> place = Actions::DoTransform::Create();
    place->SetTargetEntity(target);
    place->SetWhoEntity(this->GetEntity());
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->AppendAction(place, true);
    sequence->AppendAction(anim, true);
    this->Send(sequence);
}

//------------------------------------------------------------------------------
void BehaviourProperty::OnDoAnimSetEx(Actions::DoAnimSetEx* request)
{
    Game::Entity* entity = this->GetEntity();
    const zString who = EntityName(entity);
    const int loop = request->GetLoop();
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    Ptr<Game::Entity> animSetObj = request->GetAnimSetObjEntity();
    if (!animSetObj.isvalid())
    {
        const zString& id = request->GetAnimScriptID();
        const zString state = request->GetState();
        if (!HasScriptState(id, state, who.Get()))
        {
            return;
        }
        this->SendToSelf(Message::MoveStop::Create());
        Ptr<Actions::PlayAnimationEx> play = PlayState(id, state);
        for (int pass = 0; pass < loop; pass++)
        {
            sequence->AppendAction(play, true);
            if (!AppendFollowingStates(sequence, id, state, who.Get()))
            {
                return;
            }
        }
        this->Send(sequence);
        return;
    }

    const zString state = request->GetState();
    Ptr<Message::GetAnimSetData> ask = Message::GetAnimSetData::Create();
    ask->SetState(state);
    animSetObj->HandleMessage(ask);
    if (ask->GetNotFound())
    {
        LogPrintf("BehaviourProperty: the anim-set object '%s' has no state '%s' for '%s': dropped\n",
                  EntityName(animSetObj).Get(), state.Get(), who.Get());
        return;
    }
    const zString scriptId = ask->GetScriptId();
    if (!HasScriptState(scriptId, state, who.Get()))
    {
        return;
    }
    const AnimScripts::ScriptState record = AnimScripts::Instance()->GetScriptState(scriptId, state);
    this->SendToSelf(Message::MoveStop::Create());

    const matrix44& start = ask->GetStartTransform();
    const matrix44& stop = ask->GetStopTransform();
    const vector3 markerPos = start.translation();
    const vector3 position = entity->GetMatrix44(Attr::Transform).translation();
    const bool alreadyThere = GroundPlane::Distance(position, markerPos) <= AlreadyThereDistance;
    vector3 turnPoint;
    if (!FindTurnPoint(position, markerPos, turnPoint))
    {
        return;
    }
    Ptr<Actions::PerformMoveAndTurnTo> turn = Actions::PerformMoveAndTurnTo::Create();
    turn->SetModal(true);
    turn->SetTargetPosition(turnPoint);
    Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
    walk->SetTargetPosition(markerPos);
    walk->SetDistance(request->GetDist());
    walk->SetRun(request->GetFast());
    // facing along the marker: small steps onto it while turning, or the turn alone
    Ptr<Actions::PerformMoveAndTurnTo> face = Actions::PerformMoveAndTurnTo::Create();
    face->SetModal(true);
    const vector3 lookAt = markerPos - start.z_axis();
    if (request->GetMoveSmall())
    {
        face->SetMove(true);
        face->SetTargetPosition(markerPos);
        face->SetMovePoint(lookAt);
    }
    else
    {
        face->SetTargetPosition(lookAt);
    }
    const bool pivot = !ask->GetSingleMarker() && record.pivotInterpolation;
    Ptr<Actions::DoTransform> place = Actions::DoTransform::Create();
    place->SetWhoEntity(entity);
    place->SetTransform((ask->GetSingleMarker() || record.pivotInterpolation) ? start : stop);
    Ptr<Actions::PlayAnimationEx> play = PlayState(scriptId, state);
    if (pivot)
    {
        play->SetMoveToTarget(true);
        play->SetStartTransform(start);
        play->SetTargetTransform(stop);
    }
    const bool skinned = entity->GetCategory() == "SkinedMeshes";
    for (int pass = 0; pass < loop; pass++)
    {
        if (request->GetGoto() && !alreadyThere)
        {
            sequence->AppendAction(turn, true);
            sequence->AppendAction(walk, true);
        }
        if (request->GetTurnTo())
        {
            sequence->AppendAction(face, true);
        }
        if (!skinned)
        {
            sequence->AppendAction(place, true);
        }
        sequence->AppendAction(play, true);
        if (!AppendFollowingStates(sequence, scriptId, state, who.Get()))
        {
            return;
        }
    }
    this->Send(sequence);
}

//------------------------------------------------------------------------------
//  One transfer at a time: a second order to the entry already pending is
//  the same order again.
//------------------------------------------------------------------------------
void BehaviourProperty::OnDoTransfer(Actions::DoTransfer* request)
{
    Ptr<Game::Entity> exit = request->GetExitEntity();
    if (!exit.isvalid() || this->targetEntry.IsEmpty() || OffTextShown())
    {
        return;
    }
    const zString entry = WorldString(exit, "TargetEntry");
    if (entry == this->targetEntry)
    {
        return;
    }
    this->targetLevel = WorldString(exit, "TargetLevel");
    this->targetEntry = entry;
    this->transferPending = true;
    this->transferFadeStarted = false;
}

void BehaviourProperty::OnDoQuit()
{
    this->quitPending = true;
    this->SendToSelf(Message::MoveStop::Create());
    if (Managers::VekCameraManager::HasInstance())
    {
        Managers::VekCameraManager::Instance()->DoFadeOut(QuitFadeOut, false);
    }
}
}
