/*
 * Walks a being by sending movement commands and watching its position, one small step per
 * Trigger. The first Trigger sets the stuck limit and reference and starts the walk; later ones
 * test arrival, then IsStuck, and resend the command when its interval is over. Arrival and being
 * stuck both end in Finish, which stops the being. UpdateTargetPosition supplies the shared
 * targetPosition from a name or entity, unless one was given directly. Execute places the being
 * there without a walk.
 */
#include "actions/behaviour/performgoto.h"

#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "attr/frameworkattributes.h"
#include "game/entityattrs.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/input/vekinputmanager.h"
#include "message/movegoto.h"
#include "message/movestop.h"
#include "message/settransform.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PerformGoto, "Actions::PerformGoto", Actions::ContinuousAction);

namespace Actions
{
//------------------------------------------------------------------------------
PerformGoto::PerformGoto() :
    dist(0.5f),
    lastSendTime(-1000.0),
    resendInterval(2.0),
    distGiven(false),
    stuckDistFixed(false),
    follow(false),
    targetPositionGiven(false),
    reserved(false),
    targetEntity(Game::Entity::Create()),
    defaultDist(0.2f),
    run(false),
    stuckCheckInterval(0.5),
    stuckDist(0.25f),
    lastCheckTime(0.0),
    targetName(),
    startingUp(false)
{
}

PerformGoto::~PerformGoto()
{
}

//------------------------------------------------------------------------------
void PerformGoto::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("target"))
    {
        this->targetName = args.GetStringArg("target");
    }
    if (args.HasArg("follow"))
    {
        this->follow = args.GetBoolArg("follow");
    }
    if (args.HasArg("run"))
    {
        this->run = args.GetBoolArg("run");
    }
    if (args.HasArg("dist"))
    {
        // Going through SetDistance also sets distGiven, so Start does not replace the value with
        // 0.2.
        this->SetDistance(args.GetFloatArg("dist"));
    }
    ContinuousAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PerformGoto::UpdateTargetPosition()
{
    if (this->targetPositionGiven)
    {
        return;
    }
    if (this->targetName.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->targetName);
        if (!found)
        {
            // targetPosition keeps its last value, so a being following someone who has gone walks
            // on to where that one was last seen.
            return;
        }
        this->targetEntity = found;
    }
    if (!this->targetEntity.isvalid() || !this->targetEntity->HasAttr(Attr::Transform))
    {
        return;
    }
    this->targetPosition = EntityAttrs::PositionOf(this->targetEntity);
}

bool PerformGoto::IsTargetMissing() const
{
    return !this->targetPositionGiven && this->targetName.IsValid() && !FindLiveEntityByName(this->targetName);
}

//------------------------------------------------------------------------------
//  Only the horizontal distance counts; the target keeps the being's height
//  from here on.
//------------------------------------------------------------------------------
bool PerformGoto::HasArrived()
{
    const vector3 pos = EntityAttrs::PositionOf(this->GetEntity());
    // Overwriting the height makes the length below horizontal: a being at (0, 5, 0) and a target
    // at (0.3, 0, 0) are 0.3 apart, within a dist of 0.5.
    this->targetPosition.y = pos.y;
    vector3 d = this->targetPosition - pos;
    return d.len() <= this->dist;
}

//------------------------------------------------------------------------------
void PerformGoto::TakeStuckReference()
{
    this->lastCheckTime = Game::SystemTimeSource::Instance()->GetTime();
    this->lastPos = EntityAttrs::PositionOf(this->GetEntity());
    this->startingUp = true;
}

bool PerformGoto::IsStuck()
{
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    if (now - this->lastCheckTime < this->stuckCheckInterval)
    {
        return false;
    }
    const vector3 pos = EntityAttrs::PositionOf(this->GetEntity());
    // Measured since the last check, not since the start, so a being that gets blocked halfway is
    // noticed within about two intervals.
    vector3 d = pos - this->lastPos;
    const float moved = d.len();
    bool stuck = false;
    if (this->startingUp)
    {
        // the first half second is not judged: the path search, turning into the way and
        // getting up to speed take part of it, and a being that needed a quarter of it for that
        // fell just short of the distance and had its walk ended after a few centimetres, at
        // every click again
        this->startingUp = false;
    }
    else if (moved < this->stuckDist)
    {
        UI::Console::Instance()->Printf("The being who=%s stucks. CurDist=%f StuckDist=%f",
                                        this->GetEntity()->GetString(Attr::Name).Get(), moved, this->stuckDist);
        stuck = true;
    }
    this->lastCheckTime = now;
    this->lastPos = pos;
    return stuck;
}

//------------------------------------------------------------------------------
bool PerformGoto::Start()
{
    if (!this->targetPositionGiven)
    {
        this->UpdateTargetPosition();
        // Only entity targets take 0.2; a walk to a given position without a distance keeps the
        // constructor's 0.5.
        if (!this->distGiven)
        {
            this->dist = this->defaultDist;
            this->distGiven = true;
        }
    }
    return ContinuousAction::Start();
}

void PerformGoto::Reset()
{
}

void PerformGoto::Finish()
{
    if (this->HasEntity())
    {
        Ptr<Game::Entity> being = this->GetEntity();
        Ptr<Message::MoveStop> msg = Message::MoveStop::Create();
        being->HandleMessage(msg);
    }
    // The limit fixed by Read holds for the restored walk only; the next one takes it from
    // WalkSpeed again.
    this->stuckDistFixed = false;
    ContinuousAction::Finish();
}

//------------------------------------------------------------------------------
//  The being is held here: a message handler may remove it from the world.
//------------------------------------------------------------------------------
bool PerformGoto::Trigger()
{
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    if (being->GetCategory() == "PC" && Managers::VekInputManager::HasInstance() &&
        !Managers::VekInputManager::Instance()->IsWalkAllowed())
    {
        this->stuckDistFixed = false;
        return false;
    }
    if (!this->running)
    {
        if (this->IsTargetMissing())
        {
            LogPrintf("Actions::PerformGoto: no live entity named '%s' to walk '%s' to; the walk ends\n",
                      this->targetName.Get(), being->GetString(Attr::Name).Get());
            return false;
        }
        // A quarter of WalkSpeed is half of what the being covers in a 0.5 s check: at speed 2 it
        // should make 1.0 and is stuck below 0.5. Zero or no WalkSpeed keeps the previous limit,
        // as a limit of zero would never report a being stuck.
        if (being->HasAttr(Attr::WalkSpeed) && 0.0f != being->GetFloat(Attr::WalkSpeed) && !this->stuckDistFixed)
        {
            this->stuckDist = being->GetFloat(Attr::WalkSpeed) / 4.0f;
        }
        // Must come before the walk's first IsStuck, which would otherwise measure from an old
        // time and position.
        this->TakeStuckReference();
        return this->Start();
    }
    if (this->HasArrived())
    {
        // When following, targetPosition may be about one resend interval old, so it is refreshed
        // and tested again. If the target stood at 10 and is now at 13, the walk goes on; if it
        // has stayed, the walk ends.
        if (!this->follow)
        {
            this->Finish();
            return false;
        }
        this->UpdateTargetPosition();
        if (this->HasArrived())
        {
            this->Finish();
            return false;
        }
    }
    // Runs ahead of the resend test, so that its 0.5 s checks are not tied to the 2 s resends.
    if (this->IsStuck())
    {
        this->Finish();
        return false;
    }
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    if (now - this->lastSendTime < this->resendInterval)
    {
        return true;
    }
    this->lastSendTime = now;
    if (this->follow)
    {
        // Refreshing here rather than on each step keeps the name lookup to the resend rate until
        // the being arrives.
        this->UpdateTargetPosition();
    }
    Ptr<Message::MoveGoto> msg = Message::MoveGoto::Create();
    msg->SetDistance(this->dist);
    Ptr<VekAction> speed;
    if (this->run)
    {
        speed = SetRunning::Create();
    }
    else
    {
        speed = SetWalking::Create();
    }
    speed->SetEntity(being);
    speed->Execute();
    msg->SetPosition(this->targetPosition);
    being->HandleMessage(msg);
    return true;
}

//------------------------------------------------------------------------------
void PerformGoto::Execute()
{
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    this->UpdateTargetPosition();
    if (being->HasAttr(Attr::WalkSpeed) && 0.0f != being->GetFloat(Attr::WalkSpeed) && !this->stuckDistFixed)
    {
        this->stuckDist = being->GetFloat(Attr::WalkSpeed) / 4.0f;
    }
    // With the name not found, targetPosition is not this target's place, so the being stays where
    // it is; the action is still passed on to the base.
    if (!this->IsTargetMissing())
    {
        matrix44 m = being->GetMatrix44(Attr::Transform);
        m.set_translation(this->targetPosition);
        Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
        msg->SetMatrix(m);
        being->HandleMessage(msg);
    }
    ContinuousAction::Execute();
}

//------------------------------------------------------------------------------
void PerformGoto::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
    reader.WriteBool(this->targetPositionGiven);
    reader.WriteBool(this->reserved);
    WriteVector3(reader, this->targetPosition);
    reader.WriteBool(this->run);
    reader.WriteFloat(this->dist);
    // Name and follow go out only for a walk without a given position. Read branches on the same
    // flag, which is why it comes first among these fields.
    if (!this->targetPositionGiven)
    {
        reader.WriteString(this->targetName);
        reader.WriteBool(this->follow);
    }
}

void PerformGoto::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    this->targetPositionGiven = reader.ReadBool();
    this->reserved = reader.ReadBool();
    this->targetPosition = ReadVector3(reader);
    this->run = reader.ReadBool();
    this->dist = reader.ReadFloat();
    if (!this->targetPositionGiven)
    {
        this->targetName = reader.ReadString();
        this->follow = reader.ReadBool();
    }
    // The flag keeps Trigger and Execute from replacing 0.1 with a quarter of WalkSpeed, which at
    // speed 2 would be 0.5.
    this->stuckDistFixed = true;
    this->stuckDist = 0.1f;
}
}
