/*
 * Turns a being on the spot by playing a turn clip as an overlay and rotating the being's
 * transform over the length of that clip, moving it to the target as well when asked. Execute
 * measures the signed angle to the target, chooses the clip and derives the speeds; Start runs it
 * and lets the action begin only if needTurn is still set. Trigger then advances the turn from the
 * frame time and ends it by the clock, not by the angle. The clip names in turnAnims, clipDuration
 * and the angles are the state these methods share, so the preparation has to come before the
 * steps. Write and Read carry a half-finished turn through a save.
 */
#include "actions/behaviour/performmoveandturnto.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "game/entitymessage.h"
#include "game/gametimesource.h"
#include "game/groundplane.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/zrandom.h"
#include "managers/input/vekinputmanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/gfxgetanimationinfo.h"
#include "message/gfxsetanimation.h"
#include "message/settransform.h"
#include "msg/behaviour/getcurrentanimstateof.h"
#include "msg/behaviour/playstepsound.h"
#include "msg/behaviour/setstartbaseblending.h"
#include "msg/behaviour/setstopbaseblending.h"
#include "properties/character/vekactoranimationproperty.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PerformMoveAndTurnTo, "Actions::PerformMoveAndTurnTo", Actions::ContinuousAction);

namespace Actions
{
namespace
{
// below this nothing needs turning (27 degrees)
const float NoTurnAngle = 0.47123894f;
// from here on the 180-degree clip (126 degrees)
const float HalfTurnAngle = 2.1991148f;
// above this a turn clip, below it small steps (36 degrees)
const float TurnClipAngle = 0.62831855f;
// the base animation blends in again this long before the clip ends
const double BlendBackTime = 0.2;

// the actor's movement state of each entry of the anims array, whose names the actor animation
// property keeps; the chosen clip starts as the right half turn
typedef Properties::VekActorAnimationProperty ActorAnim;
// The order must match AnimIndex, because one index is used for this table and for turnAnims. A
// state inserted in only one of them would play the wrong clip.
const ActorAnim::State MoveAnimStates[PerformMoveAndTurnTo::NumAnims] = {
    ActorAnim::TurnLeft180, ActorAnim::TurnRight180, ActorAnim::TurnLeft90,  ActorAnim::TurnRight90,
    ActorAnim::TurnLeft45,  ActorAnim::TurnRight45,  ActorAnim::SmallSteps, ActorAnim::TurnRight180};

const char* MoveStateName(int index)
{
    // The index is not checked; it has to lie between 0 and NumAnims - 1.
    return ActorAnim::StateNames[MoveAnimStates[index]];
}

// the order in which the preparation asks for the states
const PerformMoveAndTurnTo::AnimIndex AskOrder[] = {
    PerformMoveAndTurnTo::Turn45Right, PerformMoveAndTurnTo::Turn45Left, PerformMoveAndTurnTo::Turn90Right,
    PerformMoveAndTurnTo::Turn90Left,  PerformMoveAndTurnTo::Turn180Right, PerformMoveAndTurnTo::Turn180Left,
    PerformMoveAndTurnTo::SmallSteps};

// turns the transform about the vertical axis through its own position
void TurnInPlace(matrix44& m, float angle)
{
    // The position is taken out before the rotation and put back after it, so rotating the matrix
    // cannot shift the being from its place.
    const vector3 pos = m.translation();
    m.set_translation(vector3(0.0f, 0.0f, 0.0f));
    m.rotate_y(angle);
    m.set_translation(pos);
}

}

//------------------------------------------------------------------------------
PerformMoveAndTurnTo::PerformMoveAndTurnTo() :
    reserved(false),
    move(false),
    modal(false),
    needTurn(true),
    turnOnly(false),
    run(false),
    targetPositionGiven(false),
    matrixGiven(false),
    targetEntity(Game::Entity::Create()),
    moveSpeed(0.0f),
    turnSpeed(0.0f),
    clipDuration(0.0),
    turnStartTime(0.0),
    targetAngle(0.0f),
    currentAngle(0.0f),
    useMovePoint(false),
    reservedFloat(0.0f)
{
    // The state names stand in for clip names until RefreshTurnAnims has asked the being, so
    // GetChosenClip has a name to return even before the first Execute.
    for (int i = 0; i < NumAnims; i++)
    {
        this->turnAnims[i] = MoveStateName(i);
    }
}

PerformMoveAndTurnTo::~PerformMoveAndTurnTo()
{
}

//------------------------------------------------------------------------------
void PerformMoveAndTurnTo::ParseArgs(const Util::CmdLineArgs& args)
{
    // An argument that is absent leaves the field as it was. "who" goes through SetWho, so an
    // invalid name given here stops at its assert.
    if (args.HasArg("who"))
    {
        this->SetWho(args.GetStringArg("who"));
    }
    if (args.HasArg("target"))
    {
        this->target = args.GetStringArg("target");
    }
    if (args.HasArg("move"))
    {
        this->move = args.GetBoolArg("move");
    }
    if (args.HasArg("modal"))
    {
        this->modal = args.GetBoolArg("modal");
    }
    ContinuousAction::ParseArgs(args);
}

void PerformMoveAndTurnTo::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

//------------------------------------------------------------------------------
//  A being whose animation property does not answer (none is attached, or
//  it knows no clips) has no turn clips: it stays idle and is turned at
//  once, and its graphics are not asked for clips it may not have (their
//  table stops the program on an unknown name). Reported once.
//------------------------------------------------------------------------------
void PerformMoveAndTurnTo::RefreshTurnAnims(Game::Entity* being)
{
    // Static, so it is shared by the actions of this class: after the first report, other beings
    // and other states are no longer logged.
    static bool unansweredReported = false;
    this->clipsAnswered = true;
    // One unanswered state is enough to clear clipsAnswered, and then no clip is played or
    // measured for this being, not even one that was answered. The loop still goes on, so that the
    // remaining entries get a name.
    for (AnimIndex index : AskOrder)
    {
        Ptr<Message::GetCurrentAnimStateOf> ask = Message::GetCurrentAnimStateOf::Create();
        ask->SetState(MoveStateName(index));
        being->HandleMessage(ask);
        if (ask->HasCurrent())
        {
            this->turnAnims[index] = ask->GetCurrent();
            continue;
        }
        // The bare state name replaces whatever clip an earlier preparation left in this entry.
        this->turnAnims[index] = MoveStateName(index);
        this->clipsAnswered = false;
        if (!unansweredReported)
        {
            unansweredReported = true;
            LogPrintf("PerformMoveAndTurnTo: '%s' has no animation property answering '%s': turned without a clip\n",
                      being->HasAttr(Attr::Name) ? being->GetString(Attr::Name).Get() : "?", MoveStateName(index));
        }
    }
    // Chosen is not in AskOrder and so is set by hand; Execute overwrites it once the side and
    // size of the turn are known.
    this->turnAnims[Chosen] = this->turnAnims[Turn180Right];
}

//------------------------------------------------------------------------------
//  Only the being's actor graphics answer this, with the length of the clip
//  that the animation table picks for its character and animation set.
//------------------------------------------------------------------------------
void PerformMoveAndTurnTo::TakeClipDuration(Game::Entity* being, const zString& clip)
{
    if (!this->clipsAnswered)
    {
        // The zero is what makes Execute put the being into its end pose at once instead of
        // dividing by a length it does not have.
        this->clipDuration = 0.0;
        return;
    }
    Ptr<Message::GfxGetAnimationInfo> ask = Message::GfxGetAnimationInfo::Create();
    ask->SetAnimName(clip);
    // The negative time marks the question as unanswered. If it is still negative afterwards,
    // clipDuration keeps its earlier value: 0.2 in the small steps branch, or 0 in the turn branch
    // of a newly made action.
    ask->SetTime0(-1.0);
    being->HandleMessage(ask);
    if (ask->GetTime0() >= 0.0)
    {
        this->clipDuration = ask->GetTime0();
    }
}

void PerformMoveAndTurnTo::PlayOverlay(Game::Entity* being, const zString& clip)
{
    if (!this->clipsAnswered)
    {
        return;
    }
    // The random value below is squeezed upwards from zero: a Unit() of 0 gives 0.1, 0.5 gives
    // 0.55 and 1 gives 1.0.
    Ptr<Message::GfxSetAnimation> play = Message::GfxSetAnimation::Create();
    play->SetOverlayAnimation(clip);
    play->SetFadeTime(-1.0);
    // the engine's generator: the C library's rand() may range far beyond 32767 here
    play->SetAnimRandomValue(zRandom::Unit() * 0.9f + 0.1f);
    being->HandleMessage(play);
}

//------------------------------------------------------------------------------
void PerformMoveAndTurnTo::Execute()
{
    // A name that finds nobody keeps the entity set before, so the assert below fails only if
    // there was none either.
    if (this->who.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->who);
        if (found)
        {
            this->SetEntity(found);
        }
    }
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();

    // This has to run before the clip is chosen, since the choice copies names out of turnAnims.
    this->RefreshTurnAnims(being);

    // A given position wins over a given matrix, and a matrix over the target name or entity. A
    // position found here also sets targetPositionGiven, so a later Execute reuses it and does not
    // look where the target has gone.
    if (!this->matrixGiven && !this->targetPositionGiven)
    {
        if (this->target.IsValid())
        {
            Game::Entity* found = FindLiveEntityByName(this->target);
            if (found)
            {
                this->targetEntity = found;
            }
        }
        z_assert(this->targetEntity.isvalid());
        if (this->targetEntity->HasAttr(Attr::Transform))
        {
            this->targetPosition = this->targetEntity->GetMatrix44(Attr::Transform).translation();
            this->targetPositionGiven = true;
        }
    }
    else if (!this->targetPositionGiven && this->matrixGiven)
    {
        // Only the position of the matrix is used; its rotation has no part in the turn.
        this->targetPosition = this->targetMatrix.translation();
        this->targetPositionGiven = true;
    }

    const matrix44 transform = being->GetMatrix44(Attr::Transform);
    const vector3 position = transform.translation();
    vector3 forward = transform.z_axis() * -1.0f;   // the being looks along its negative z
    // The inverse brings the target into the being's own space, where the sign of x tells the
    // side. The arc cosine below cannot tell it, as it gives the same value for left and right.
    matrix44 inv = transform;
    inv.invert();
    // With a move point the being turns towards that point but still moves to targetPosition, so
    // the facing and the walking direction can differ.
    const vector3 facing = (this->move && this->useMovePoint) ? this->movePoint : this->targetPosition;
    vector3 d = facing - position;
    vector3 local;
    inv.transform_coord(local, facing);
    this->moveDir = this->targetPosition - position;

    // Height is dropped before normalising, so the dot product compares two horizontal unit
    // vectors and a target on a slope does not enlarge the angle.
    forward.y = 0.0f;
    d.y = 0.0f;
    forward.norm();
    d.norm();
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. With
    // the being at the origin looking along negative z and a target at (3, 0, -3), the dot product
    // is 0.707 and the angle 0.785, which is 45 degrees.
    float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dot(forward, d))));

    vector3 full = this->targetPosition - position;
    // With turnOnly the distance does not count. Otherwise both limits must hold: a target 20
    // degrees aside and 3 units away still goes on to the small steps branch.
    if ((this->turnOnly && angle < NoTurnAngle) || (!this->turnOnly && full.len() <= 0.05f && angle < NoTurnAngle))
    {
        this->needTurn = false;
        return;
    }
    // Positive x is the right side, and turning right is a negative rotation. The angle is
    // compared with HalfTurnAngle while it is still unsigned: 100 degrees (1.745) takes the
    // 90-degree clip, 130 degrees (2.269) the 180-degree one.
    if (local.x >= 0.0f)
    {
        this->turnAnims[Chosen] = (angle < HalfTurnAngle) ? this->turnAnims[Turn90Right] : this->turnAnims[Turn180Right];
        angle = -angle;
    }
    else
    {
        this->turnAnims[Chosen] = (angle < HalfTurnAngle) ? this->turnAnims[Turn90Left] : this->turnAnims[Turn180Left];
    }
    // The chosen clip is already set by now, but a running being leaves before the angles, speeds
    // and messages are touched.
    if (this->run)
    {
        this->needTurn = false;
        return;
    }
    this->targetAngle = angle;
    this->currentAngle = 0.0f;

    // The angle carries a sign by now, so its size is compared. A turnOnly action comes here even
    // between 27 and 36 degrees, where another would take small steps.
    if (std::fabs(angle) > TurnClipAngle || this->turnOnly)
    {
        this->needTurn = true;
        Ptr<Message::PlayStepSound> sound = Message::PlayStepSound::Create();
        sound->animation = this->turnAnims[Chosen];
        being->HandleMessage(sound);
        this->TakeClipDuration(being, this->turnAnims[Chosen]);
        // The check keeps the speeds from being divided by zero. A right turn of 0.785 with a clip
        // of 1.5 seconds gives a turnSpeed of about -0.52 radians per second.
        if (this->clipDuration > 0.0)
        {
            this->turnSpeed = float(this->targetAngle / this->clipDuration);
            if (this->move)
            {
                this->moveSpeed = float(GroundPlane::Distance(position, this->targetPosition) / this->clipDuration);
            }
        }
        // Trigger measures the elapsed time from here, so this must be renewed for every turn that
        // is prepared.
        this->turnStartTime = Game::GameTimeSource::Instance()->GetTime();
        this->PlayOverlay(being, this->turnAnims[Chosen]);
    }
    else
    {
        // Without move no steps follow, and this length serves only the speed below and the input
        // stifling. With move it is the fallback when the graphics do not answer.
        this->clipDuration = double(0.2f);
        this->needTurn = false;
        if (this->move)
        {
            Ptr<Message::PlayStepSound> sound = Message::PlayStepSound::Create();
            sound->animation = this->turnAnims[SmallSteps];
            being->HandleMessage(sound);
            this->turnAnims[Chosen] = this->turnAnims[SmallSteps];
            this->TakeClipDuration(being, this->turnAnims[Chosen]);
            if (this->clipDuration > 0.0)
            {
                this->moveSpeed = float(GroundPlane::Distance(position, this->targetPosition) / this->clipDuration);
            }
            this->PlayOverlay(being, this->turnAnims[Chosen]);
            // Small steps also run through Trigger, which rotates the being by the small remaining
            // angle while it moves.
            this->needTurn = true;
        }
        if (this->clipDuration > 0.0)
        {
            this->turnSpeed = float(this->targetAngle / this->clipDuration);
        }
        this->turnStartTime = Game::GameTimeSource::Instance()->GetTime();
    }

    // a clip of no length cannot pace the turn: the being takes the end pose at once
    if (this->needTurn && this->clipDuration <= 0.0)
    {
        // The whole angle is applied to the transform read at the beginning, and the height stays
        // the being's own when it is also moved. Clearing needTurn afterwards makes Start return
        // false, as nothing is left for Trigger to do.
        matrix44 m = transform;
        TurnInPlace(m, this->targetAngle);
        this->currentAngle = this->targetAngle;
        if (this->move)
        {
            vector3 to = this->targetPosition;
            to.y = position.y;
            m.set_translation(to);
        }
        Ptr<Message::SetTransform> place = Message::SetTransform::Create();
        place->SetMatrix(m);
        being->HandleMessage(place);
        this->needTurn = false;
    }

    if (Managers::VekPcManager::HasInstance() && Managers::VekPcManager::Instance()->IsPc(being) &&
        Managers::VekInputManager::HasInstance())
    {
        // This is 0 for a being that was turned at once, and 0.2 for a small angle without move.
        Managers::VekInputManager::Instance()->SetStifleTime(this->clipDuration);
    }
    // only a turn that plays blends its base animation back in at its end, so only such a
    // turn may stop the blending
    if (this->needTurn && this->clipDuration > 0.0 && !this->turnOnly)
    {
        EntityMessage::Deliver(being, Message::SetStopBaseBlending::Create());
    }
    // The angle is printed with its sign, and trigger is 0 for a being already placed in its end
    // pose.
    UI::Console::Instance()->Printf("%s:The Target is on %f point x:%f y:%f z:%f modal:%d trigger:%d",
                                    being->GetString(Attr::Name).Get(), angle, local.x, local.y, local.z, this->modal,
                                    this->needTurn);
}

//------------------------------------------------------------------------------
bool PerformMoveAndTurnTo::Start()
{
    // The outcome comes back in needTurn. When it is false, the base's Start is not called,
    // whether the being already faced the target, runs, or was turned at once.
    this->Execute();
    if (!this->needTurn)
    {
        return false;
    }
    return ContinuousAction::Start();
}

//------------------------------------------------------------------------------
//  The being is held here: a message handler may remove it from the world.
//------------------------------------------------------------------------------
bool PerformMoveAndTurnTo::Trigger()
{
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    // This stands before the check of running, so it refuses a new turn and also ends one under
    // way.
    if (being->GetCategory() == "PC" && Managers::VekInputManager::HasInstance() &&
        !Managers::VekInputManager::Instance()->IsWalkAllowed())
    {
        return false;
    }
    // The first call only prepares; the rotation begins with the next one.
    if (!this->running)
    {
        return this->Start();
    }
    Game::GameTimeSource* clock = Game::GameTimeSource::Instance();
    const double dt = clock->IsPaused() ? 0.0 : clock->GetFrameTime();
    float turnStep = float(dt) * this->turnSpeed;
    const float moveStep = float(dt) * this->moveSpeed;

    matrix44 m = being->GetMatrix44(Attr::Transform);
    vector3 delta = this->targetPosition - m.translation();
    delta.y = 0.0f;
    // Sizes are compared because right turns are negative. The last step is cut to what remains:
    // with a target of -0.785, -0.77 already turned and a step of -0.026, only -0.015 is applied.
    if (std::fabs(this->targetAngle) > std::fabs(this->currentAngle))
    {
        if (std::fabs(this->targetAngle) < std::fabs(this->currentAngle + turnStep))
        {
            turnStep = this->targetAngle - this->currentAngle;
        }
        // The counter and the matrix must advance by the same step, or the turn would stop at the
        // wrong angle.
        this->currentAngle += turnStep;
        TurnInPlace(m, turnStep);
    }
    if (this->move)
    {
        vector3 s = this->moveDir;
        s.norm();
        s *= moveStep;
        // A step longer than the remaining horizontal distance is replaced by that distance: with
        // 0.04 left and a step of 0.1 the being moves 0.04 and does not overshoot.
        m.set_translation(m.translation() + (s.len() < delta.len() ? s : delta));
    }
    Ptr<Message::SetTransform> place = Message::SetTransform::Create();
    place->SetMatrix(m);
    being->HandleMessage(place);

    const double elapsed = Game::GameTimeSource::Instance()->GetTime() - this->turnStartTime;
    // This is sent on each step in the closing stretch, so the handler can get it repeatedly. For
    // a 1.5 second clip it begins at 1.3 seconds; a clip shorter than BlendBackTime sends it from
    // its first step.
    if (this->clipDuration > 0.0 && elapsed >= this->clipDuration - BlendBackTime)
    {
        EntityMessage::Deliver(being, Message::SetStartBaseBlending::Create());
    }
    // A turn that reaches its angle early still waits here until the clip's time has passed.
    if (elapsed < this->clipDuration)
    {
        return true;
    }
    // the actor animation property stops a turn's footsteps on this blend
    if (this->clipDuration > 0.0 && !this->turnOnly)
    {
        EntityMessage::Deliver(being, Message::SetStartBaseBlending::Create());
    }
    return false;
}

//------------------------------------------------------------------------------
void PerformMoveAndTurnTo::Write(Story::ActionReader& reader)
{
    // Read takes the fields back in exactly this order, so a change here needs the same change
    // there. The position and the matrix are written only if their flags, stored just before them,
    // are true.
    ContinuousAction::Write(reader);
    reader.WriteString(this->target);
    reader.WriteBool(this->reserved);
    reader.WriteBool(this->move);
    reader.WriteBool(this->targetPositionGiven);
    if (this->targetPositionGiven)
    {
        WriteVector3(reader, this->targetPosition);
    }
    reader.WriteBool(this->matrixGiven);
    if (this->matrixGiven)
    {
        // Three values of each row are stored; the fourth column is left out and Read does not
        // touch it.
        for (int row = 0; row < 4; row++)
        {
            WriteVector3(reader, vector3(this->targetMatrix.m[row][0], this->targetMatrix.m[row][1],
                                         this->targetMatrix.m[row][2]));
        }
    }
    reader.WriteFloat(this->turnSpeed);
    reader.WriteFloat(float(this->clipDuration));
    reader.WriteBool(this->run);
    reader.WriteFloat(this->currentAngle);
    reader.WriteFloat(this->targetAngle);
    WriteVector3(reader, this->moveDir);
    reader.WriteFloat(this->reservedFloat);
    // The mark tells Read that who follows; a save without it leaves who unchanged.
    WriteLaterFieldsMark(reader);
    reader.WriteString(this->who);
}

void PerformMoveAndTurnTo::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    this->target = reader.ReadString();
    this->reserved = reader.ReadBool();
    this->move = reader.ReadBool();
    this->targetPositionGiven = reader.ReadBool();
    if (this->targetPositionGiven)
    {
        this->targetPosition = ReadVector3(reader);
    }
    this->matrixGiven = reader.ReadBool();
    if (this->matrixGiven)
    {
        for (int row = 0; row < 4; row++)
        {
            const vector3 v = ReadVector3(reader);
            this->targetMatrix.m[row][0] = v.x;
            this->targetMatrix.m[row][1] = v.y;
            this->targetMatrix.m[row][2] = v.z;
        }
    }
    this->turnSpeed = reader.ReadFloat();
    this->clipDuration = reader.ReadFloat();
    this->run = reader.ReadBool();
    this->currentAngle = reader.ReadFloat();
    this->targetAngle = reader.ReadFloat();
    this->moveDir = ReadVector3(reader);
    this->reservedFloat = reader.ReadFloat();
    if (ReadLaterFieldsMark(reader))
    {
        this->who = reader.ReadString();
    }
    // The start time is not saved, so the clip's full length is counted again from now. The angle
    // does not start over: a turn saved at -0.5 of -0.785 only turns the missing -0.285 and then
    // waits.
    this->turnStartTime = Game::GameTimeSource::Instance()->GetTime();
}
}
