/*
 * Steers a being along a numbered path by state kept between Trigger calls: currentWaypoint,
 * currentDirection and, while one runs, waypointScript. The first Trigger only starts the walk;
 * later ones either step the script, or compare the being's position with the waypoint and send a
 * paced movement command. On arrival TakeWaypointScript may put a script in between, and Advance
 * then picks the next index or ends the walk. Execute skips all this and places the being on the
 * last waypoint. Write and Read carry the state, so a walk can resume in the middle, even inside a
 * script.
 */
#include "actions/behaviour/performfollowpath.h"

#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/player/waypointmanager.h"
#include "message/movegoto.h"
#include "message/movestop.h"
#include "message/settransform.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PerformFollowPath, "Actions::PerformFollowPath", Actions::ContinuousAction);

namespace Actions
{
namespace
{
// the path's waypoint, or null
Game::Entity* WaypointOf(const zString& path, int index)
{
    // Without a manager the path counts as having no waypoints: null here and -1 from
    // NumWaypointsOf. Trigger turns the null into a fatal error, while the count > 0 test in
    // Execute skips the placement.
    if (!Managers::WaypointManager::HasInstance())
    {
        return nullptr;
    }
    return Managers::WaypointManager::Instance()->GetWaypoint(path, index);
}

int NumWaypointsOf(const zString& path)
{
    return Managers::WaypointManager::HasInstance() ? Managers::WaypointManager::Instance()->GetNumWaypoints(path)
                                                    : -1;
}
}

//------------------------------------------------------------------------------
PerformFollowPath::PerformFollowPath() :
    startPoint(0),
    direction(Forward),
    currentWaypoint(0),
    currentDirection(Forward),
    mode(Stop),
    arrivalRadius(1.0f),
    lastGotoTime(-1000.0),
    gotoInterval(2.0),
    fast(false)
{
}

PerformFollowPath::~PerformFollowPath()
{
}

//------------------------------------------------------------------------------
void PerformFollowPath::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("script"))
    {
        this->scriptName = args.GetStringArg("script");
    }
    if (args.HasArg("startPoint"))
    {
        this->startPoint = args.GetIntArg("startPoint");
        if (this->startPoint < 0)
        {
            // Logged before the clamp, so the message shows the value given. The path is taken
            // from args because pathName is set only further down.
            LogPrintf("PerformFollowPath: path [%s]: start point %d is below 0; starting at waypoint 0\n",
                      args.HasArg("path") ? args.GetStringArg("path").Get() : "", this->startPoint);
            this->startPoint = 0;
        }
    }
    if (args.HasArg("path"))
    {
        this->pathName = args.GetStringArg("path");
    }
    if (args.HasArg("mode"))
    {
        const zString text = args.GetStringArg("mode");
        if (text == "Circle")
        {
            this->mode = Circle;
        }
        else if (text == "Bounce")
        {
            this->mode = Bounce;
        }
        else if (text == "Stop")
        {
            this->mode = Stop;
        }
        else
        {
            FatalError("unknown path mode: [%s]", text.Get());
        }
    }
    if (args.HasArg("direction"))
    {
        const zString text = args.GetStringArg("direction");
        if (text == "Forward")
        {
            this->direction = Forward;
        }
        else if (text == "Backwards")
        {
            this->direction = Backward;
        }
        else
        {
            FatalError("unknown path direction: [%s]", text.Get());
        }
    }
    if (args.HasArg("fast"))
    {
        this->fast = args.GetBoolArg("fast");
    }
    ContinuousAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool PerformFollowPath::Start()
{
    // The configured start values are copied, not used up: Advance changes only the current ones,
    // so a later Start walks the path from its beginning again.
    this->currentWaypoint = this->startPoint;
    this->currentDirection = this->direction;
    ContinuousAction::Start();
    return true;
}

//------------------------------------------------------------------------------
//  The being and this action are held: a waypoint script or a movement
//  handler may stop the action or remove the being.
//------------------------------------------------------------------------------
bool PerformFollowPath::Trigger()
{
    Ptr<PerformFollowPath> self = this;
    if (!this->running)
    {
        return this->Start();
    }
    // While a script runs, the being's position is not looked at and no movement command is sent;
    // the path goes on once the script is done.
    if (this->waypointScript.isvalid())
    {
        return this->StepWaypointScript();
    }
    Ptr<Game::Entity> waypoint = WaypointOf(this->pathName, this->currentWaypoint);
    if (!waypoint.isvalid())
    {
        FatalError("PerformFollowPath: waypoint not found, path = [%s], waypoint index: [%d]", this->pathName.Get(),
                   this->currentWaypoint);
    }
    Ptr<Game::Entity> being = this->GetEntity();
    const vector3 at = being->GetMatrix44(Attr::Transform).translation();
    const vector3 to = waypoint->GetMatrix44(Attr::Transform).translation();
    const float dx = at.x - to.x;
    const float dz = at.z - to.z;
    // Squares are compared, which saves the root. With radius 1, offsets of 0.6 and 0.7 give 0.85
    // and count as arrived; exactly 1 does not.
    if (this->arrivalRadius * this->arrivalRadius > dx * dx + dz * dz)
    {
        if (this->TakeWaypointScript())
        {
            return this->StepWaypointScript();
        }
        if (this->Advance())
        {
            return true;
        }
        this->Finish();
        return false;
    }
    this->SendGoto(waypoint);
    return true;
}

//------------------------------------------------------------------------------
bool PerformFollowPath::TakeWaypointScript()
{
    if (this->scriptName.IsEmpty() || !Managers::BehaviourScriptManager::HasInstance())
    {
        return false;
    }
    zString name;
    name.Format("%s_%d", this->scriptName.Get(), this->currentWaypoint);
    Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
    // A waypoint without a script is normal, not an error: with stem "patrol" and waypoint 2 the
    // name is "patrol_2", and if it is unknown the walk just goes on.
    if (!scripts->HasActionScript(name))
    {
        return false;
    }
    zArray<zString> names;
    names.Append(name);
    const zArray<Ptr<Action>> actions = scripts->LoadActionScripts(names);
    z_assert(1 == actions.Size());
    Ptr<Action> pathAction = actions[0];
    z_assert(pathAction);
    Ptr<SequenceAction> sequence = SequenceAction::Create();
    sequence->AppendAction(pathAction);
    this->waypointScript = sequence.get();
    return true;
}

bool PerformFollowPath::StepWaypointScript()
{
    // The local reference keeps the script alive through its Trigger, even if a handler clears
    // waypointScript.
    Ptr<Action> script = this->waypointScript;
    script->SetEntity(this->GetEntity());
    if (script->Trigger())
    {
        return true;
    }
    // Must be cleared before the walk goes on, or the next Trigger would step the finished script
    // instead of heading for the waypoint.
    this->waypointScript = 0;
    if (this->Advance())
    {
        return true;
    }
    this->Finish();
    return false;
}

//------------------------------------------------------------------------------
bool PerformFollowPath::Advance()
{
    z_assert2(WaypointOf(this->pathName, this->currentWaypoint), "PerformFollowPath: waypoint not found");
    // Puts the last send far in the past, so SendGoto does not hold back the command to the new
    // waypoint for the rest of the two seconds.
    this->lastGotoTime = -1000.0;
    const int count = NumWaypointsOf(this->pathName);
    // Only the end that lies ahead counts: a backward walk starting on the last waypoint is not at
    // its end.
    const bool atEnd = (Backward == this->currentDirection && 0 == this->currentWaypoint) ||
                       (Forward == this->currentDirection && count - 1 == this->currentWaypoint);
    if (atEnd)
    {
        // Circle needs no case, as the modulo below wraps it. Bounce flips the direction first:
        // with 4 waypoints, forward at 3 becomes backward and goes to 2.
        if (Stop == this->mode)
        {
            this->currentDirection = Stopped;
        }
        else if (Bounce == this->mode)
        {
            this->currentDirection = (Forward == this->currentDirection) ? Backward : Forward;
        }
    }
    if (Forward == this->currentDirection)
    {
        this->currentWaypoint = (this->currentWaypoint + 1) % count;
        return true;
    }
    if (Backward == this->currentDirection)
    {
        // Adding count before subtracting keeps the dividend from going negative: with 4
        // waypoints, 0 goes to (0 + 3) % 4 = 3, where -1 % 4 would be -1.
        this->currentWaypoint = (this->currentWaypoint + count - 1) % count;
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
void PerformFollowPath::SendGoto(Game::Entity* waypoint)
{
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    if (now - this->lastGotoTime < this->gotoInterval)
    {
        return;
    }
    this->lastGotoTime = now;
    Ptr<Game::Entity> being = this->GetEntity();
    Ptr<VekAction> speed;
    if (this->fast)
    {
        speed = SetRunning::Create();
    }
    else
    {
        speed = SetWalking::Create();
    }
    speed->SetEntity(being);
    speed->Execute();
    Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
    go->SetPosition(waypoint->GetMatrix44(Attr::Transform).translation());
    being->HandleMessage(go);
}

//------------------------------------------------------------------------------
void PerformFollowPath::Execute()
{
    Ptr<PerformFollowPath> self = this;
    if (!this->running)
    {
        this->Start();
    }
    Ptr<Game::Entity> being = this->GetEntity();
    being->HandleMessage(Ptr<Message::MoveStop>(Message::MoveStop::Create()));
    const int count = NumWaypointsOf(this->pathName);
    if (count > 0)
    {
        this->currentWaypoint = count - 1;
        // Starting from the being's own matrix keeps its rotation; only the translation comes from
        // the waypoint.
        matrix44 m = being->GetMatrix44(Attr::Transform);
        m.set_translation(WaypointOf(this->pathName, count - 1)->GetMatrix44(Attr::Transform).translation());
        Ptr<Message::SetTransform> set = Message::SetTransform::Create();
        set->SetMatrix(m);
        being->HandleMessage(set);
    }
    ContinuousAction::Execute();
}

//------------------------------------------------------------------------------
void PerformFollowPath::Write(Story::ActionReader& reader)
{
    ContinuousAction::Write(reader);
    reader.WriteInt(this->startPoint);
    reader.WriteInt(this->direction);
    reader.WriteInt(this->currentWaypoint);
    reader.WriteInt(this->currentDirection);
    reader.WriteInt(this->mode);
    reader.WriteString(this->pathName);
    reader.WriteBool(this->fast);
    // The flag tells Read whether an action follows. The values are written without names, so
    // their order and types here must match Read exactly.
    if (this->waypointScript.isvalid())
    {
        reader.WriteInt(1);
        this->waypointScript->Write(reader);
    }
    else
    {
        reader.WriteInt(0);
    }
    reader.WriteString(this->scriptName);
}

void PerformFollowPath::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    this->startPoint = reader.ReadInt();
    this->direction = reader.ReadInt();
    this->currentWaypoint = reader.ReadInt();
    this->currentDirection = reader.ReadInt();
    this->mode = reader.ReadInt();
    this->pathName = reader.ReadString();
    this->fast = reader.ReadBool();
    // lastGotoTime is not in the stream: a newly made action still has -1000, so a restored walk
    // sends its command on its first walking step.
    if (1 == reader.ReadInt())
    {
        this->waypointScript = reader.ReadAction();
    }
    this->scriptName = reader.ReadString();
}

//------------------------------------------------------------------------------
void PerformFollowPath::SetPathName(const zString& s)
{
    this->pathName = s;
}

void PerformFollowPath::SetScriptName(const zString& s)
{
    this->scriptName = s;
}

void PerformFollowPath::SetStartPoint(int i)
{
    // Same clamp as in ParseArgs, but silent: -3 becomes 0. An index past the end is caught only
    // when Trigger looks the waypoint up.
    this->startPoint = (i < 0) ? 0 : i;
}

void PerformFollowPath::SetMode(int m)
{
    this->mode = m;
}

void PerformFollowPath::SetDirection(int d)
{
    this->direction = d;
}

void PerformFollowPath::SetFast(bool b)
{
    this->fast = b;
}
}
