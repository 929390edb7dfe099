/*
 * Sends the player character to a clicked spot and runs the spot's script there, as a state
 * machine fed by messages and stepped once a frame. HandleMessage only sets Clicked or Entering
 * for a click; OnBeginFrame does the work of the state it finds, through StartWalk, StepWalk and
 * RunScript. The walk itself belongs to the player character: the spot sends it to him as an
 * action and then watches which action he runs and how far away he is. One counter, frames, serves
 * both the click delay and the walk.
 */
#include "properties/trigger/labyrinthtriggerproperty.h"

#include "actions/behaviour/performgoto.h"
#include "actions/script/runactionscript.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/movestop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "properties/location/exitproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::LabyrinthTriggerProperty, "Properties::LabyrinthTriggerProperty",
                           Game::Property);

namespace Attr
{
const FloatAttributeDefinition EnterRadius("EnterRadius", ReadOnly, 0.0f);
const StringAttributeDefinition OnEnterScript("OnEnterScript", ReadOnly, zString());
const BoolAttributeDefinition UseBlending("UseBlending", ReadOnly, false);
}

namespace
{
// the screen fades of an arrival with blending
const double FadeOutTime = 2.0;
const double FadeInTime = 1.5;

// Null when there is no camera manager. Callers test for that, and a spot then runs its script
// without fades.
Managers::VekCameraManager* Cameras()
{
    return Managers::VekCameraManager::HasInstance() ? Managers::VekCameraManager::Instance() : 0;
}
}

namespace Properties
{
//------------------------------------------------------------------------------
LabyrinthTriggerProperty::LabyrinthTriggerProperty() :
    state(Idle),
    frames(0)
{
}

LabyrinthTriggerProperty::~LabyrinthTriggerProperty()
{
}

//------------------------------------------------------------------------------
void LabyrinthTriggerProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetTriggerActive::Id);
    this->RegisterMessage(Message::IsClicked::Id);
    this->RegisterMessage(Message::IsDoubleClicked::Id);
    Game::Property::SetupAcceptedMessages();
}

namespace
{
// an item hung at the cursor is used on the stone, not walked to: the click's answer is the
// refusal of the item
bool IsItemHung()
{
    return Managers::VekCombineManager::HasInstance() && Managers::VekCombineManager::Instance()->IsCombineActive();
}
}

void LabyrinthTriggerProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

bool LabyrinthTriggerProperty::IsTriggerActive() const
{
    const Game::Entity* entity = this->GetEntity();
    // Read from the entity at each click, with no copy in a member. A missing attribute counts as
    // off, so both kinds of click are ignored.
    return entity->HasAttr(Attr::TriggerActive) && entity->GetBool(Attr::TriggerActive);
}

//------------------------------------------------------------------------------
void LabyrinthTriggerProperty::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Message::IsClicked::Id))
    {
        // Taken only from Idle or Done, so a second click neither restarts the delay nor sends a
        // second walk. A right click ends in this branch too and does nothing.
        if (static_cast<Message::IsClicked*>(msg)->IsLeftButton() && this->IsTriggerActive() && !IsItemHung() &&
            ((Idle == this->state) || (Done == this->state)))
        {
            this->state = Clicked;
        }
    }
    else if (msg->CheckId(Message::IsDoubleClicked::Id))
    {
        if (this->IsTriggerActive() && !IsItemHung())
        {
            // Accepted in every state, also during the delay or a walk. The next begin-frame runs
            // the script, or a later one if the screen is fading.
            this->state = Entering;
        }
    }
    else if (msg->CheckId(Actions::SetTriggerActive::Id))
    {
        Ptr<Game::Entity> entity = this->GetEntity();
        const bool status = static_cast<Actions::SetTriggerActive*>(msg)->GetStatus();
        if (entity->HasAttr(Attr::TriggerActive))
        {
            entity->SetBool(Attr::TriggerActive, status);
        }
        // the switch goes to this entity itself: Actions::SetActive addresses its target, not
        // the action's own entity
        Ptr<Actions::SetActive> follow = Actions::SetActive::Create();
        follow->SetStatus(status);
        follow->SetTarget(entity);
        follow->Execute();
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
//  The script may end this spot's level: entity and property are held.
//------------------------------------------------------------------------------
void LabyrinthTriggerProperty::OnBeginFrame()
{
    Ptr<LabyrinthTriggerProperty> self(this);
    Ptr<Game::Entity> entity = this->GetEntity();
    switch (this->state)
    {
        case Clicked:
            this->frames++;
            // The delay gives a double click time to arrive: it replaces Clicked with Entering,
            // and no walk is sent. Counting from 0, frames 1 to 10 wait and the eleventh, 11 > 10,
            // starts the walk.
            if (this->frames > ClickDelayFrames)
            {
                this->frames = 0;
                this->StartWalk();
            }
            break;
        case Walking:
            this->StepWalk();
            break;
        case Entering:
            // Waits, frame by frame, until no fade is running, so that after StepWalk's fade-out
            // the script does its work behind the black screen.
            if (Cameras() && Cameras()->IsFading())
            {
                break;
            }
            this->RunScript();
            if (Cameras())
            {
                Cameras()->DoFadeIn(FadeInTime);
            }
            this->state = Done;
            break;
        default:
            break;
    }
}

//------------------------------------------------------------------------------
void LabyrinthTriggerProperty::StartWalk()
{
    Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
    if (!pc.isvalid())
    {
        this->state = Idle;
        return;
    }
    Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
    walk->SetTargetPosition(this->GetEntity()->GetMatrix44(Attr::Transform).translation());
    walk->SetDistance(StopDistance);
    walk->SetFollow(false);
    walk->SetRun(false);
    // StepWalk recognises the walk by the class name of the step inside this sequence; another
    // kind of walk here needs that test changed too.
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->AppendAction(walk);
    Ptr<Actions::SendAction> send = Actions::SendAction::Create();
    send->SetReceiver(pc);
    send->SetAction(sequence);
    send->Execute();
    this->state = Walking;
    this->frames = 0;
}

void LabyrinthTriggerProperty::StepWalk()
{
    Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
    if (!pc.isvalid())
    {
        this->state = Idle;
        this->frames = 0;
        return;
    }
    Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
    pc->HandleMessage(info);
    // The grace covers the frames before the walk shows up as his action. The counter takes in
    // every frame of the walk: calls 1 to 6 see 0 to 5 and tolerate another action; from call 7 on
    // (6 > 5) the first other action ends the walk.
    if ((info->GetActionClass() != "Actions::PerformGoto") && (this->frames > WalkGraceFrames))
    {
        // Not final: the distance test below still runs, so a walk that ended within the radius
        // counts as an arrival.
        this->state = Idle;
        this->frames = 0;
    }
    else
    {
        this->frames++;
    }
    Game::Entity* entity = this->GetEntity();
    const float radius = entity->HasAttr(Attr::EnterRadius) ? entity->GetFloat(Attr::EnterRadius) : 0.0f;
    if (radius < ExitProperty::DistanceBetween(entity, pc))
    {
        return;
    }
    const zString script = entity->HasAttr(Attr::OnEnterScript) ? entity->GetString(Attr::OnEnterScript) : zString();
    if (script.IsEmpty())
    {
        // a spot without a script is reached and done with: single clicks no longer send him
        // there, a double click still does
        this->state = ArrivedWithoutScript;
        this->frames = 0;
        return;
    }
    Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
    pc->HandleMessage(stop);
    if (entity->HasAttr(Attr::UseBlending) && entity->GetBool(Attr::UseBlending))
    {
        if (Cameras())
        {
            Cameras()->DoFadeOut(FadeOutTime, false);
        }
        // The script is left to OnBeginFrame, which waits for the fade; without a camera manager
        // it runs at the next frame.
        this->state = Entering;
    }
    else
    {
        this->RunScript();
        this->state = Done;
    }
}

void LabyrinthTriggerProperty::RunScript()
{
    Game::Entity* entity = this->GetEntity();
    const zString script = entity->HasAttr(Attr::OnEnterScript) ? entity->GetString(Attr::OnEnterScript) : zString();
    if (script.IsEmpty())
    {
        return;
    }
    Ptr<Actions::RunActionScript> run = Actions::RunActionScript::Create();
    run->SetScript(script);
    run->Execute();
}
}
