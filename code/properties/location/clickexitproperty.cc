/*
 * Lets the player leave a location by clicking its exit. A single click runs the exit's blending
 * script or sends the player character walking there and then through; a double click sends the
 * transfer without the walk. Both first pass IsActive and MayLeave and end in a cool-down that
 * OnBeginFrame counts off. Where the exit lock is taken, before the actions are sent,
 * WatchExitLock follows the player character each frame and gives the mouse back if he stops
 * without leaving.
 */
#include "properties/location/clickexitproperty.h"

#include "actions/behaviour/performgoto.h"
#include "actions/character/dotransfer.h"
#include "actions/interaction/setnewgamestate.h"
#include "actions/script/runactionscript.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "input2/inputserver.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/dialogmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/player/vekexitmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
#include "message/movestop.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "properties/behaviour/behaviourproperty.h"
#include "properties/interaction/lookproperty.h"
#include "properties/location/exitproperty.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ClickExitProperty, "Properties::ClickExitProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition LocationBlendingScript("LocationBlendingScript", ReadOnly, zString());
}

namespace
{
using Managers::UserInteraction;

// the two passages whose blending script leads on board without the stairs
const char* const BoardingScripts[] = {"pre_tamsin_passagier.xml", "pre_passagier_tamsin.xml"};

void ResetToNormal()
{
    if (UserInteraction::HasInstance())
    {
        // Asks for the change to Normal with the state in force at this moment as the one being
        // left, so it works from whichever state the click found.
        UserInteraction::Instance()->ResetGameState(UserInteraction::Normal, UserInteraction::CurrentGameState());
    }
}

// the camera cuts no path change in while the player character is led out: the fade-out and
// the next level's fade-in let transitions run again
void HoldCameraTransitions(bool hold)
{
    if (Managers::VekCameraManager::HasInstance())
    {
        // The flag is turned round on the way: hold true switches transitions off, hold false
        // switches them on.
        Managers::VekCameraManager::Instance()->SetTransitionsEnabled(!hold);
    }
}

void Say(const char* text)
{
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Print(text);
    }
}
}

namespace Properties
{
//------------------------------------------------------------------------------
ClickExitProperty::ClickExitProperty() :
    coolDown(0.0),
    clickState(Idle),
    leading(false),
    idleFrames(0)
{
}

ClickExitProperty::~ClickExitProperty()
{
}

//------------------------------------------------------------------------------
void ClickExitProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetActive::Id);
    this->RegisterMessage(Message::IsClicked::Id);
    this->RegisterMessage(Message::IsDoubleClicked::Id);
    Game::Property::SetupAcceptedMessages();
}

void ClickExitProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::PickingRange);
    entity->AddAttr(Attr::TargetEntry);
    entity->AddAttr(Attr::LocationBlendingScript);
    entity->AddAttr(Attr::TargetLevel);
    entity->AddAttr(Attr::Active);
}

void ClickExitProperty::SetupCallbacks()
{
    // The frame callback drives both the cool-down and the lock watch. Without it clickState would
    // stay at CoolingDown after the first click and the exit would take no further single click.
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

void ClickExitProperty::OnActivate()
{
    if (Managers::VekExitManager::HasInstance())
    {
        // Makes the exit known to the exit manager, where there is one, before the base's
        // activation runs.
        Managers::VekExitManager::Instance()->AddExit(this->GetEntity());
    }
    Game::Property::OnActivate();
}

//------------------------------------------------------------------------------
bool ClickExitProperty::IsActive() const
{
    const Game::Entity* entity = this->GetEntity();
    // Being switched on is not enough: the exit also needs a target, so an "Active" exit without
    // one ignores clicks.
    return entity->HasAttr(Attr::Active) && entity->GetBool(Attr::Active) && this->LeadsSomewhere();
}

//------------------------------------------------------------------------------
//  An exit whose level row names no target stays idle (its exit property
//  said so at loading): a click on it would hand the player character a
//  transfer to nowhere.
//------------------------------------------------------------------------------
bool ClickExitProperty::LeadsSomewhere() const
{
    Game::Entity* entity = this->GetEntity();
    // If the entity has an exit property, its verdict alone counts. The attributes are looked at
    // only without one, and then level and entry must both be filled in: a level without an entry
    // is refused.
    const ExitProperty* exit = static_cast<const ExitProperty*>(entity->FindProperty(ExitProperty::RTTI));
    if (exit)
    {
        return exit->IsUsable();
    }
    return entity->HasAttr(Attr::TargetLevel) && entity->GetString(Attr::TargetLevel).IsValid() &&
           entity->HasAttr(Attr::TargetEntry) && entity->GetString(Attr::TargetEntry).IsValid();
}

//------------------------------------------------------------------------------
//  The handlers may end this exit's level: entity and property are held.
//------------------------------------------------------------------------------
void ClickExitProperty::HandleMessage(Message::Msg* msg)
{
    if (0 == msg)
    {
        LogPrintf("Properties::ClickExitProperty: a null message; dropped\n");
        return;
    }
    Ptr<ClickExitProperty> self(this);
    Ptr<Game::Entity> entity = this->GetEntity();
    if (msg->CheckId(Message::IsClicked::Id))
    {
        // Another mouse button or an inactive exit ends the matter here; the click is not handed
        // to the base.
        if (!static_cast<Message::IsClicked*>(msg)->IsLeftButton() || !this->IsActive())
        {
            return;
        }
        // Stands before the state test, so even a click that comes during the cool-down calls off
        // a dialogue that is about to start.
        this->CancelDialogStart();
        if (Idle == this->clickState)
        {
            // Set before the handler runs: a further single click arriving while it works no
            // longer finds Idle and is dropped.
            this->clickState = SingleClick;
            this->OnSingleClick();
        }
        return;
    }
    if (msg->CheckId(Message::IsDoubleClicked::Id))
    {
        if (!this->IsActive())
        {
            return;
        }
        this->CancelDialogStart();
        // Unlike a single click this does not ask for Idle. The first click of a pair may already
        // have begun the walk and the cool-down, and the double click must still be able to
        // replace it with the direct transfer.
        this->clickState = DoubleClick;
        this->OnDoubleClick();
        return;
    }
    if (msg->CheckId(Actions::SetActive::Id))
    {
        if (entity->HasAttr(Attr::Active))
        {
            // The status is kept in the "Active" attribute alone, and IsActive reads it anew on
            // each click.
            entity->SetBool(Attr::Active, static_cast<Actions::SetActive*>(msg)->GetStatus());
        }
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
void ClickExitProperty::CancelDialogStart()
{
    // Acts only while a dialogue is starting, not yet running; one that is already active is left
    // alone here and makes MayLeave refuse.
    if (!Managers::VekDialogManager::HasInstance() || !Managers::VekDialogManager::Instance()->IsDialogStarting())
    {
        return;
    }
    Managers::VekDialogManager* dialogs = Managers::VekDialogManager::Instance();
    Ptr<Message::ActionStop> stopAction = Message::ActionStop::Create();
    this->GetEntity()->HandleMessage(stopAction);
    // Both flags are cleared together, so that neither a pending start nor a pending cancellation
    // is left over for the next dialogue.
    dialogs->SetDialogStarting(false);
    dialogs->SetDialogStartCancelled(false);
    Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
    if (pc.isvalid())
    {
        Ptr<Message::MoveStop> stopMove = Message::MoveStop::Create();
        pc->HandleMessage(stopMove);
    }
    ResetToNormal();
}

//------------------------------------------------------------------------------
bool ClickExitProperty::MayLeave() const
{
    const int state = UserInteraction::CurrentGameState();
    // On the stairs or during an animation the exit does not respond. This also stops a second
    // departure once OnSingleClick has set the "Stairs" state.
    if ((UserInteraction::Stairs == state) || (UserInteraction::AnimPlays == state))
    {
        return false;
    }
    if (Managers::VekOffManager::HasInstance() && Managers::VekOffManager::Instance()->IsOffTextShown())
    {
        return false;
    }
    if (Managers::DialogManager::HasInstance() && Managers::DialogManager::Instance()->IsDialogActive())
    {
        return false;
    }
    // This check is more than a question: it drops an item held on the cursor and cancels the
    // combination begun with it. It stands after the refusals above, so a click refused by them
    // leaves the item in hand.
    if (Managers::MouseCursorManager::HasInstance() && Managers::MouseCursorManager::Instance()->IsItemCursorActive())
    {
        if (Managers::VekCombineManager::HasInstance())
        {
            Managers::VekCombineManager* combine = Managers::VekCombineManager::Instance();
            combine->SetCombinePending(false);
            combine->CancelCombine();
        }
        Managers::MouseCursorManager::Instance()->ClearItemCursor();
    }
    // Both click handlers use the player character without a further test, so they rely on this
    // answer.
    return 0 != Managers::VekPcManager::CurrentPcEntity();
}

void ClickExitProperty::SetExitLock()
{
    if (Managers::VekInputManager::HasInstance())
    {
        Managers::VekInputManager::Instance()->SetExitLock(true);
        // Set only when the lock was really taken, so OnBeginFrame starts no watch without an
        // input manager. The idle count starts from zero for each new departure.
        this->leading = true;
        this->idleFrames = 0;
    }
}

//------------------------------------------------------------------------------
void ClickExitProperty::OnSingleClick()
{
    if (this->MayLeave())
    {
        Say("Exit single clicked");
        HoldCameraTransitions(true);
        Ptr<Game::Entity> entity = this->GetEntity();
        Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
        // The script decides the way out: with one, the script leads him; without one, he walks to
        // the exit and is transferred.
        const zString script =
            entity->HasAttr(Attr::LocationBlendingScript) ? entity->GetString(Attr::LocationBlendingScript) : zString();
        if (script.IsValid())
        {
            Ptr<Actions::RunActionScript> run = Actions::RunActionScript::Create();
            run->SetScript(script);
            run->Execute();
            // All scripts but the two boarding ones switch the game to "Stairs". This branch takes
            // no exit lock, so WatchExitLock is not started for it.
            if ((script != BoardingScripts[0]) && (script != BoardingScripts[1]))
            {
                Ptr<Actions::SetNewGameState> stairs = Actions::SetNewGameState::Create();
                stairs->SetGameState("Stairs");
                stairs->SetReset(false);
                stairs->Execute();
            }
        }
        else
        {
            // The lock is taken before the sequence is sent, so the mouse is already held when the
            // walk begins.
            this->SetExitLock();
            Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
            walk->SetTargetEntity(entity);
            // The walk ends within "PickingRange" of the exit; without that attribute the distance
            // is 0.
            walk->SetDistance(entity->HasAttr(Attr::PickingRange) ? entity->GetFloat(Attr::PickingRange) : 0.0f);
            walk->SetFollow(false);
            walk->SetRun(false);
            Ptr<Actions::DoTransfer> transfer = Actions::DoTransfer::Create();
            transfer->SetWhoEntity(pc);
            transfer->SetExitEntity(entity);
            Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
            // The order of appending is the order of acting: the transfer waits for the walk, so
            // he reaches the exit before he changes level.
            sequence->AppendAction(walk);
            sequence->AppendAction(transfer);
            Ptr<Actions::SendAction> send = Actions::SendAction::Create();
            send->SetReceiver(pc);
            send->SetAction(sequence);
            send->Execute();
        }
    }
    // Reached even when MayLeave refused, so a refused click also has to wait out the cool-down
    // before the next single click counts.
    this->clickState = CoolingDown;
}

void ClickExitProperty::OnDoubleClick()
{
    if (this->MayLeave())
    {
        Say("Exit double clicked");
        Ptr<Game::Entity> entity = this->GetEntity();
        Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
        this->SetExitLock();
        Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
        entity->HandleMessage(stop);
        Ptr<Actions::DoTransfer> transfer = Actions::DoTransfer::Create();
        transfer->SetWhoEntity(pc);
        transfer->SetExitEntity(entity);
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        // The sequence is bound to the player character and holds the transfer alone: he goes
        // through from where he stands.
        sequence->SetEntity(pc);
        sequence->AppendAction(transfer);
        Ptr<Actions::SendAction> send = Actions::SendAction::Create();
        send->SetReceiver(pc);
        send->SetAction(sequence);
        send->Execute();
        ResetToNormal();
        // Comes after the return to Normal, so transitions are held off as the last word on the
        // camera here.
        HoldCameraTransitions(true);
        if (Input2::InputServer::HasInstance())
        {
            Input2::InputServer::Instance()->Reset();
        }
    }
    this->clickState = CoolingDown;
}

//------------------------------------------------------------------------------
void ClickExitProperty::OnBeginFrame()
{
    if (CoolingDown == this->clickState)
    {
        // Counts frames, not seconds, so the pause is shorter at a higher frame rate. The test is
        // "greater than": with a limit of 10 the exit would be Idle again in the eleventh frame.
        this->coolDown += 1.0;
        if (this->coolDown > CoolDownFrames)
        {
            this->coolDown = 0.0;
            this->clickState = Idle;
        }
    }
    if (this->leading)
    {
        this->WatchExitLock();
    }
}

//------------------------------------------------------------------------------
//  The sequence reaches the player's action player a frame after it was
//  sent: a few idle frames in a row count, not one.
//------------------------------------------------------------------------------
void ClickExitProperty::WatchExitLock()
{
    // If the lock has already been released elsewhere there is nothing left to give back, and the
    // watch just ends without touching the camera.
    if (!Managers::VekInputManager::HasInstance() || !Managers::VekInputManager::Instance()->GetExitLock())
    {
        this->leading = false;
        return;
    }
    Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
    bool busy = false;
    if (pc.isvalid())
    {
        BehaviourProperty* behaviour = static_cast<BehaviourProperty*>(pc->FindProperty(BehaviourProperty::RTTI));
        Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
        pc->HandleMessage(info);
        // He counts as busy while an action is playing or a transfer is still pending, so the gap
        // between the two does not look like a stop. Without a player character busy stays false
        // and the idle frames add up.
        busy = info->GetActionClass().IsValid() || (behaviour && behaviour->IsTransferPending());
    }
    // One busy frame sets the count back to zero, so only an unbroken run counts. With a limit of
    // 3, idle, idle, busy gives 1, 2, 0, and four more idle frames are needed to unlock.
    this->idleFrames = busy ? 0 : this->idleFrames + 1;
    if (this->idleFrames > IdleFramesBeforeUnlock)
    {
        LogPrintf("Properties::ClickExitProperty: the player character stopped short of the exit; the mouse is his "
                  "again\n");
        Managers::VekInputManager::Instance()->SetExitLock(false);
        // no fade will let them run again; a cut-scene that took him over keeps its own say
        if (!Managers::VekCutsceneManager::HasInstance() ||
            !Managers::VekCutsceneManager::Instance()->IsCutscenePlaying())
        {
            HoldCameraTransitions(false);
        }
        // Ends the watch in any case, even when a cut-scene kept the transitions as they were; the
        // next departure starts a new one through SetExitLock.
        this->leading = false;
    }
}
}
