/*
 * Keeps asking a being to turn until it faces its target, by sending turn messages and checking
 * the being's transform between them. Start finds the target's position and sends the first
 * message; each later Trigger tests the facing first and repeats the message when the interval has
 * passed. UpdateTargetPosition is the source of the position that both the facing test and
 * SendTurn rely on, so it has to run before them. Between refreshes that position stays fixed,
 * even if the target moves.
 */
#include "actions/behaviour/performturnto.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "managers/input/vekinputmanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/moveturn.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PerformTurnTo, "Actions::PerformTurnTo", Actions::ContinuousAction);

namespace Actions
{
namespace
{
// the one being the turn commands leave alone: her own behaviour turns her
const char* const UnturnedBeing = "Tamsin";
// closer than this the target is where the being stands
const float SameSpot = 0.0001f;

}

//------------------------------------------------------------------------------
PerformTurnTo::PerformTurnTo() :
    angleTolerance(0.0872665f),
    lastTurnTime(-1000.0),
    turnInterval(0.5),
    followTarget(false),
    targetPositionKnown(false),
    targetPosition(0.0f, 0.0f, 0.0f),
    targetEntity(Game::Entity::Create())
{
}

PerformTurnTo::~PerformTurnTo()
{
}

//------------------------------------------------------------------------------
void PerformTurnTo::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("target"))
    {
        this->targetName = args.GetStringArg("target");
    }
    ContinuousAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PerformTurnTo::UpdateTargetPosition()
{
    // A name takes precedence over an entity set in code, and the entity it finds replaces that
    // one. If nobody has the name, the old entity and position stay in use.
    if (this->targetName.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->targetName);
        if (!found)
        {
            return;
        }
        this->targetEntity = found;
    }
    // An entity without a transform changes neither the position nor targetPositionKnown, so
    // Trigger tries again on its next step if no position was known.
    if (this->targetEntity.isvalid() && this->targetEntity->HasAttr(Attr::Transform))
    {
        this->targetPosition = this->targetEntity->GetMatrix44(Attr::Transform).translation();
        this->targetPositionKnown = true;
    }
}

bool PerformTurnTo::IsFacingTarget()
{
    const matrix44 m = this->GetEntity()->GetMatrix44(Attr::Transform);
    vector3 forward = m.z_axis() * -1.0f;
    vector3 toTarget = this->targetPosition - m.translation();
    forward.y = 0.0f;
    toTarget.y = 0.0f;
    // At the same spot there is no direction to face, so this counts as facing; it also avoids
    // normalising a vector of almost no length.
    if (toTarget.len() <= SameSpot)
    {
        return true;
    }
    forward.norm();
    toTarget.norm();
    float cosine = forward.x * toTarget.x + forward.y * toTarget.y + forward.z * toTarget.z;
    // The clamp keeps rounding from giving acos a value outside its range. The tolerance is 5
    // degrees: a target 10 units ahead and 0.5 aside (0.05 radians) is faced, one 1 unit aside
    // (0.0997) is not.
    cosine = std::fmax(-1.0f, std::fmin(1.0f, cosine));
    return std::fabs(std::acos(cosine)) < this->angleTolerance;
}

//------------------------------------------------------------------------------
void PerformTurnTo::SendTurn()
{
    Ptr<Game::Entity> being = this->GetEntity();
    // The name is tested for first, so that it is read only from a being that has one.
    if (!being->HasAttr(Attr::Name) || being->GetString(Attr::Name) == UnturnedBeing)
    {
        return;
    }
    Ptr<Message::MoveTurn> turn = Message::MoveTurn::Create();
    // The direction is neither normalised nor flattened; its length is the distance to the target.
    turn->SetDirection(this->targetPosition - being->GetMatrix44(Attr::Transform).translation());
    being->HandleMessage(turn);
}

//------------------------------------------------------------------------------
bool PerformTurnTo::Start()
{
    this->UpdateTargetPosition();
    this->SendTurn();
    // The base's result is dropped: a being that already faces the target also starts, and its
    // next step ends the action.
    ContinuousAction::Start();
    return true;
}

void PerformTurnTo::Reset()
{
}

//------------------------------------------------------------------------------
//  This action is held: the turn's handler may stop it.
//------------------------------------------------------------------------------
bool PerformTurnTo::Trigger()
{
    Ptr<PerformTurnTo> self = this;
    Game::Entity* being = this->GetEntity();
    if (being->GetCategory() == Managers::VekPcManager::PcCategory && Managers::VekInputManager::HasInstance() &&
        !Managers::VekInputManager::Instance()->IsWalkAllowed())
    {
        return false;
    }
    if (!this->running)
    {
        return this->Start();
    }
    // a turn read from a save runs on without having started here: its target is found again
    if (!this->targetPositionKnown)
    {
        this->UpdateTargetPosition();
    }
    // Tested before the interval, so the action ends on the first step that finds the being facing
    // the target, without waiting for the next command to fall due.
    if (this->IsFacingTarget())
    {
        return false;
    }
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    // With a command sent at 10.0, a step at 10.3 only waits and one at 10.5 sends again. Start
    // does not set lastTurnTime, whose initial -1000 lets the first running step send without a
    // wait.
    if (now - this->lastTurnTime < this->turnInterval)
    {
        return true;
    }
    this->lastTurnTime = now;
    // Without followTarget the commands keep pointing to where the target was when last looked up.
    if (this->followTarget)
    {
        this->UpdateTargetPosition();
    }
    this->SendTurn();
    return true;
}

void PerformTurnTo::Execute()
{
    this->UpdateTargetPosition();
    this->SendTurn();
}

//------------------------------------------------------------------------------
//  A target given in code (a world entity, not a name) is saved by its "Guid"
//  after the older fields; saves without it read as before.
//------------------------------------------------------------------------------
void PerformTurnTo::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
    reader.WriteString(this->targetName);
    reader.WriteBool(this->followTarget);
    // An entity without a Guid is written as an empty reference, so after loading only the name
    // can lead back to it.
    const bool worldEntity = this->targetEntity.isvalid() && this->targetEntity->HasAttr(Attr::Guid);
    reader.WriteEntity(worldEntity ? this->targetEntity : Ptr<Game::Entity>());
}

void PerformTurnTo::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    this->targetName = reader.ReadString();
    this->followTarget = reader.ReadBool();
    // Older saves have no entity here, and reading one regardless would take the data that
    // follows. An empty reference keeps the entity the action already holds.
    if (reader.NextIsString())
    {
        Ptr<Game::Entity> target = reader.ReadEntity();
        if (target.isvalid())
        {
            this->targetEntity = target;
        }
    }
    // The position itself is not saved; clearing this makes Trigger look the target up before it
    // tests the facing.
    this->targetPositionKnown = false;
}

//------------------------------------------------------------------------------
void PerformTurnTo::SetTargetEntity(Game::Entity* e)
{
    z_assert(0 != e);
    // Takes effect at the next UpdateTargetPosition, and only if no target name is set.
    this->targetEntity = e;
}

void PerformTurnTo::SetTargetName(const zString& s)
{
    this->targetName = s;
}

void PerformTurnTo::SetFollowTarget(bool b)
{
    this->followTarget = b;
}
}
