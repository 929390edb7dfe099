/*
 * Plays an animation on a being as a stepped action that can loop, slide the being and fire timed
 * side effects. The first Trigger goes through Start to Execute, which settles animation, cycle
 * length, fade-in and loops, sends the animation off and decides whether the run is modal; a run
 * that is not ends in that same step. Later Triggers compare game time with startTime, fire due
 * hot spots, move the being, and at a cycle's end begin the next cycle or call Finish. Execute
 * lowers loopCount for the cycle it starts, so from then on the field holds the cycles still to
 * come, and that is what gets saved.
 */
#include "actions/anim/playanimationex.h"

#include <cmath>

#include "actions/anim/animationplay.h"

#include "actions/character/doplugitem.h"
#include "actions/character/dounplugitem.h"
#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "graphics/animtable.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/settransform.h"
#include "message/updatetransform.h"
#include "msg/behaviour/setstartbaseblending.h"
#include "msg/behaviour/setstopbaseblending.h"
#include "msg/behaviour/stopstepsound.h"
#include "properties/actorgraphicsproperty.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PlayAnimationEx, "Actions::PlayAnimationEx", Actions::ContinuousAction);
MESSAGE_IMPLEMENT_ID(Actions::PlayAnimationEx);

namespace Actions
{
namespace
{
// frames of the designers' hot-spot numbers per second
const double AnimationFramesPerSecond = 25.0;
// the hard point's item that is never plugged by data without actions: the
// ladle's animation hangs it on by its own hot spot
const char* const UnpluggedLadle = "animobjects/wasserkelle";

}

//------------------------------------------------------------------------------
PlayAnimationEx::PlayAnimationEx() :
    overlay(false),
    modal(false),
    keepBaseBlending(false),
    fadeIn(-1.0f),
    loopCount(0),
    moveToTarget(false),
    moveSpeed(0.0f),
    stateSet(false)
{
}

PlayAnimationEx::~PlayAnimationEx()
{
}

//------------------------------------------------------------------------------
void PlayAnimationEx::ParseArgs(const Util::CmdLineArgs& args)
{
    // An optional argument that is absent leaves its field alone, so constructor defaults and
    // values set in code survive; "animation" is read without asking first.
    if (args.HasArg("id"))
    {
        this->animScriptID = args.GetStringArg("id");
    }
    if (args.HasArg("state"))
    {
        this->scriptStateName = args.GetStringArg("state");
    }
    this->animation = args.GetStringArg("animation");
    if (args.HasArg("overlay"))
    {
        this->overlay = args.GetBoolArg("overlay");
    }
    if (args.HasArg("modal"))
    {
        this->modal = args.GetBoolArg("modal");
    }
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("fadein"))
    {
        this->fadeIn = args.GetFloatArg("fadein");
    }
    if (args.HasArg("loopCount"))
    {
        this->loopCount = args.GetIntArg("loopCount");
    }
    if (args.HasArg("duration"))
    {
        this->duration = args.GetFloatArg("duration");
    }
    ContinuousAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PlayAnimationEx::LeaveAnimPlays()
{
    // stateSet is cleared even without an entity, so a second call does nothing to the game state.
    if (this->stateSet && this->HasEntity())
    {
        AnimationPlay::LeaveAnimPlays(this->GetEntity());
    }
    this->stateSet = false;
}

//------------------------------------------------------------------------------
//  The being is held: an answer to one of the messages may remove it from
//  the world.
//------------------------------------------------------------------------------
void PlayAnimationEx::Execute()
{
    // A being that was given wins over "who"; the name is looked up only when there is none, and
    // the result stays in the action for the later steps.
    if (!this->HasEntity() && this->who.IsValid())
    {
        Game::Entity* named = FindLiveEntityByName(this->who);
        if (named)
        {
            this->SetEntity(named);
        }
    }
    if (!this->HasEntity())
    {
        AssertFailed("this->GetEntity() != 0", __FILE__, __LINE__);
    }
    Ptr<Game::Entity> being = this->GetEntity();
    // only a run leaves AnimPlays again: executed on its own the action must not enter it
    if (this->stateSet)
    {
        AnimationPlay::EnterAnimPlays(being);
    }
    being->HandleMessage(Ptr<Message::StopStepSound>(Message::StopStepSound::Create()));

    // Both names must be set, and the manager must exist and know the state; otherwise the run
    // goes on with the values from the text or the setters.
    const bool hasState = this->animScriptID.IsValid() && this->scriptStateName.IsValid() &&
                          Managers::VekAnimScriptManager::HasInstance() &&
                          Managers::VekAnimScriptManager::Instance()->HasScriptState(this->animScriptID,
                                                                                     this->scriptStateName);
    if (hasState)
    {
        this->scriptState =
            Managers::VekAnimScriptManager::Instance()->GetScriptState(this->animScriptID, this->scriptStateName);
        // Copied into the fields the rest of the run reads, so Write and the getters show the
        // state's values. This has to stand before the table lookup, which searches by the
        // animation name set here.
        this->animation = this->scriptState.animation;
        this->loopCount = this->scriptState.loops;
        this->overlay = true;
        this->fadeIn = this->scriptState.fadeIn;
        this->keepBaseBlending = this->scriptState.baseBlending;
    }

    // The clip's length replaces duration, and its fade-in replaces even the one just taken from
    // the state. A being without an active graphics property keeps both values as they were.
    if (being->HasActiveProperty(Properties::ActorGraphicsProperty::RTTI))
    {
        auto* gfx = static_cast<Properties::ActorGraphicsProperty*>(
            being->FindProperty(Properties::ActorGraphicsProperty::RTTI));
        // A being without the AnimSet attribute is looked up with an empty category.
        const zString category = being->HasAttr(Attr::AnimSet) ? being->GetString(Attr::AnimSet) : zString();
        const Graphics::AnimTable::Entry entry = Graphics::AnimTable::Instance()->GetRandomAnimInfo(
            gfx->GetCharEntity(), category, this->animation, AnimationPlay::RandomPick());
        this->duration = entry.duration;
        this->fadeIn = float(entry.fadeInTime);
    }
    // the state's hot spots, afresh: a restored run that starts again must not fire them twice
    if (hasState)
    {
        this->hotSpots.Clear();
        // The three lists share one index, so the IDs and data IDs need at least as many entries
        // as the frames.
        for (int i = 0; i < this->scriptState.hotSpotFrames.Size(); i++)
        {
            HotSpotTrigger hotSpot;
            const double frame = this->scriptState.hotSpotFrames[i].AsFloat();
            // Frame 50 becomes 50 / 25 = 2 seconds. Zero and negative frames stay as they are and
            // are due at the first check of a cycle.
            hotSpot.time = (frame > 0.0) ? frame / AnimationFramesPerSecond : frame;
            hotSpot.hotSpotID = this->scriptState.hotSpotIDs[i];
            hotSpot.hotSpotDataID = this->scriptState.hotSpotDataIDs[i];
            this->hotSpots.Append(hotSpot);
        }
    }

    if (this->moveToTarget)
    {
        // The speed covers the whole way in one cycle: 3 units in a 2 second cycle give 1.5 units
        // per second. It needs the final duration, so it comes after the table lookup. A cycle
        // without length gives speed 0, and the being then gets to the target through the snap in
        // Trigger.
        vector3 toTarget = this->targetTransform.translation() - being->GetMatrix44(Attr::Transform).translation();
        this->moveSpeed = (this->duration > 0.0) ? float(toTarget.len() / this->duration) : 0.0f;
        // The slide is done in Trigger's later steps, which a non-modal run does not reach.
        this->modal = true;
    }

    if (this->overlay)
    {
        this->modal = true;
    }
    // The time sent covers all loops: 3 loops of 1.5 seconds give 4.5. A loopCount of 0 sends 0,
    // although Trigger still times one cycle of a modal run by duration. This must come before
    // loopCount is lowered below.
    AnimationPlay::Send(being, this->animation, this->overlay, this->loopCount * this->duration, this->fadeIn);

    // Finish sends the matching start message under the same test of keepBaseBlending.
    if (!this->keepBaseBlending)
    {
        being->HandleMessage(Ptr<Message::SetStopBaseBlending>(Message::SetStopBaseBlending::Create()));
    }
    // loopCount is tested before it is lowered, so a single loop with hot spots still counts.
    if (this->loopCount >= 1 && this->scriptState.hotSpotIDs.Size() > 0)
    {
        this->modal = true;
    }
    // The cycle just started is taken off: 3 becomes 2, while 0 stays 0. Hence 0 and 1 both play
    // one cycle.
    if (this->loopCount > 0)
    {
        this->loopCount--;
    }
}

//------------------------------------------------------------------------------
bool PlayAnimationEx::Start()
{
    // Set before Execute, which enters AnimPlays only when it finds this flag.
    this->stateSet = true;
    this->Execute();
    // Tested after Execute, because Execute may have raised modal itself.
    if (this->modal)
    {
        return ContinuousAction::Start();
    }
    return false;
}

//------------------------------------------------------------------------------
//  Hot-spot actions may stop this run or remove the being: both are held for
//  the step.
//------------------------------------------------------------------------------
bool PlayAnimationEx::Trigger()
{
    Ptr<PlayAnimationEx> self = this;
    // This step only starts the run; hot spots, slide and the cycle's end are looked at in later
    // steps. A non-modal run ends here without a call of Finish, so AnimPlays is left directly.
    if (!this->running)
    {
        const bool runs = this->Start();
        if (!runs)
        {
            this->LeaveAnimPlays();
        }
        return runs;
    }
    Ptr<Game::Entity> being = this->GetEntity();
    const double elapsed = Game::GameTimeSource::Instance()->GetTime() - this->startTime;
    // The modulo brings a late step back into the cycle: 2.1 seconds into a 2 second cycle give
    // 0.1, and what that leaves unfired is caught by the HUGE_VAL call below. A duration of 0
    // skips it, since fmod by zero yields no number.
    this->FireDueHotSpots((this->duration > 0.0) ? std::fmod(elapsed, this->duration) : elapsed);
    if (this->moveToTarget)
    {
        this->MoveTowardsTarget();
    }
    if (elapsed < this->duration)
    {
        return true;
    }
    // The frame steps may add up to less than the whole way, so the end of the cycle places the
    // being exactly.
    if (this->moveToTarget)
    {
        this->SnapToTarget();
    }
    // HUGE_VAL lies beyond every finite hot-spot time, so a hot spot whose frame is past the
    // clip's length, or which a long frame jumped over, still fires before the cycle closes.
    this->FireDueHotSpots(HUGE_VAL);
    // With 3 loops Execute left 2; the ends of the first two cycles lower that to 1 and 0, and the
    // end of the third finds 0 and finishes.
    if (this->loopCount < 1)
    {
        this->Finish();
        return false;
    }
    // Moved on by the cycle's length and not to the current time, so the overshoot carries over: a
    // 2 second cycle that ends at 2.1 leaves the next one 0.1 in. One step closes at most one
    // cycle; after a very long frame the rest follow in the next steps.
    this->startTime += this->duration;
    for (int i = 0; i < this->hotSpots.Size(); i++)
    {
        // Without this the hot spots would fire in the first cycle only.
        this->hotSpots[i].triggered = false;
    }
    this->loopCount--;
    return true;
}

//------------------------------------------------------------------------------
void PlayAnimationEx::Finish()
{
    this->LeaveAnimPlays();
    // Without a being there is nobody to tell, but running is cleared all the same.
    if (!this->keepBaseBlending && this->HasEntity())
    {
        Ptr<Game::Entity> being = this->GetEntity();
        being->HandleMessage(Ptr<Message::SetStartBaseBlending>(Message::SetStartBaseBlending::Create()));
    }
    // the cycle's length lives in the framework's numeric member itself, so it holds it still
    this->running = false;
}

//------------------------------------------------------------------------------
//  Marked before firing: a hot-spot action that steps this run again must not
//  fire the same hot spot twice.
//------------------------------------------------------------------------------
void PlayAnimationEx::FireDueHotSpots(double cycleTime)
{
    for (int i = 0; i < this->hotSpots.Size(); i++)
    {
        if (!this->hotSpots[i].triggered && this->hotSpots[i].time <= cycleTime)
        {
            this->hotSpots[i].triggered = true;
            // Copied out of the array because a fired action may execute this one again, which
            // clears and refills hotSpots; a reference into it would then dangle.
            const zString dataID = this->hotSpots[i].hotSpotDataID;
            this->FireHotSpot(dataID);
        }
    }
}

void PlayAnimationEx::FireHotSpot(const zString& hotSpotDataID)
{
    // Data the manager does not know makes the hot spot do nothing; it still counts as fired,
    // since the caller has already marked it.
    if (!Managers::VekAnimScriptManager::HasInstance() ||
        !Managers::VekAnimScriptManager::Instance()->HasHotSpotActionID(hotSpotDataID))
    {
        return;
    }
    // a copy: an action may replace the data while it runs
    const Managers::VekAnimScriptManager::HotSpotData data =
        Managers::VekAnimScriptManager::Instance()->GetHotSpotAction(hotSpotDataID);
    z_assert(this->GetEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    for (int i = 0; i < data.actions.Size(); i++)
    {
        if (data.actions[i].IsEmpty())
        {
            continue;
        }
        // the hot spot's text may come from a save: a text that makes no action is skipped
        Ptr<Action> action = Action::CreatePlayedAction(data.actions[i], "PlayAnimationEx hot spot");
        if (!action.isvalid())
        {
            continue;
        }
        action->SetEntity(being);
        action->AssertValid();
        // Executed once on the spot and not stepped by this run afterwards.
        action->Execute();
    }
    // Items come after all the actions. An entry with both flags is plugged, and one with neither
    // is passed over.
    for (int i = 0; i < data.hardPoints.Size(); i++)
    {
        const Managers::VekAnimScriptManager::HardPointEntry& entry = data.hardPoints[i];
        // The test asks for an empty list: a list holding just an empty text runs nothing, yet the
        // ladle is then handled like any other item.
        if (data.actions.IsEmpty() && entry.item == UnpluggedLadle)
        {
            continue;
        }
        if (entry.plug)
        {
            Ptr<DoPlugItem> plug = DoPlugItem::Create();
            plug->SetWhoEntity(being);
            plug->SetEntity(being);
            plug->SetHardpointName(entry.hardPoint);
            plug->SetItemName(entry.item);
            plug->Execute();
        }
        else if (entry.unplug)
        {
            // built with its setters: names from the tables never become command text
            if (entry.hardPoint.IsEmpty() || entry.item.IsEmpty())
            {
                LogPrintf("PlayAnimationEx: hot-spot data '%s' unplugs without a hard point or an item\n",
                          hotSpotDataID.Get());
                continue;
            }
            Ptr<DoUnplugItem> unplug = DoUnplugItem::Create();
            unplug->SetWhoEntity(being);
            unplug->SetEntity(being);
            unplug->SetHardpointName(entry.hardPoint);
            unplug->SetItemName(entry.item);
            unplug->Execute();
        }
    }
}

//------------------------------------------------------------------------------
//  Game time paces the slide: a paused game clock has a frame time of 0.
//------------------------------------------------------------------------------
void PlayAnimationEx::MoveTowardsTarget()
{
    Ptr<Game::Entity> being = this->GetEntity();
    const Game::GameTimeSource* clock = Game::GameTimeSource::Instance();
    const double frameTime = clock->IsPaused() ? 0.0 : clock->GetFrameTime();
    // At 1.5 units per second a frame of 0.04 seconds gives a step of 0.06 units.
    const float step = float(frameTime) * this->moveSpeed;
    matrix44 m = being->GetMatrix44(Attr::Transform);
    vector3 toTarget = this->targetTransform.translation() - m.translation();
    const float distance = toTarget.len();
    // With a step of zero or more, passing this test means the distance is above zero, so the
    // division below is defined. A step of 0 sends the being its present place again; a rest no
    // longer than the step goes to the snap, so the target is not overshot.
    if (distance > step)
    {
        toTarget *= step / distance;
        // Only the position changes on the way; the target's rotation arrives with the snap.
        m.set_translation(m.translation() + toTarget);
        Ptr<Message::SetTransform> set = Message::SetTransform::Create();
        set->SetMatrix(m);
        being->HandleMessage(set);
    }
    else
    {
        this->SnapToTarget();
    }
}

// Sends the whole target matrix, then UpdateTransform, which the steps in between do not send. In
// later cycles the distance is already 0, so each step of the slide ends up here again. The being
// is held across both messages.
void PlayAnimationEx::SnapToTarget()
{
    Ptr<Game::Entity> being = this->GetEntity();
    Ptr<Message::SetTransform> set = Message::SetTransform::Create();
    set->SetMatrix(this->targetTransform);
    being->HandleMessage(set);
    Ptr<Message::UpdateTransform> update = Message::UpdateTransform::Create();
    update->SetMatrix(this->targetTransform);
    being->HandleMessage(update);
}

//------------------------------------------------------------------------------
//  After the fields every saved run has, the target transform's four rows
//  and the slide's speed: without them a restored slide would head for the
//  world's origin.
//------------------------------------------------------------------------------
void PlayAnimationEx::Write(Story::ActionReader& reader)
{
    // Read takes the values back in exactly this order, so a field added to one must be added to
    // the other at the same place. During a run loopCount goes out as the cycles left after the
    // current one.
    ContinuousAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteString(this->animation);
    reader.WriteFloat(this->fadeIn);
    reader.WriteBool(this->modal);
    reader.WriteInt(this->loopCount);
    reader.WriteBool(this->moveToTarget);
    reader.WriteBool(this->overlay);
    reader.WriteFloat(float(this->duration));
    reader.WriteString(this->scriptStateName);
    reader.WriteString(this->animScriptID);
    reader.WriteInt(this->hotSpots.Size());
    for (int i = 0; i < this->hotSpots.Size(); i++)
    {
        reader.WriteBool(this->hotSpots[i].triggered);
        reader.WriteString(this->hotSpots[i].hotSpotID);
        reader.WriteString(this->hotSpots[i].hotSpotDataID);
        reader.WriteFloat(float(this->hotSpots[i].time));
    }
    WriteMatrixRows(reader, this->targetTransform);
    reader.WriteFloat(this->moveSpeed);
}

//------------------------------------------------------------------------------
//  A restored run counts its cycle from the time of loading.
//------------------------------------------------------------------------------
void PlayAnimationEx::Read(Story::ActionReader& reader)
{
    ContinuousAction::Read(reader);
    this->who = reader.ReadString();
    this->animation = reader.ReadString();
    this->fadeIn = reader.ReadFloat();
    this->modal = reader.ReadBool();
    this->loopCount = reader.ReadInt();
    this->moveToTarget = reader.ReadBool();
    this->overlay = reader.ReadBool();
    this->duration = reader.ReadFloat();
    this->scriptStateName = reader.ReadString();
    this->animScriptID = reader.ReadString();
    const int count = reader.ReadInt();
    // Cleared so that reading into an action already used does not add to its old hot spots.
    this->hotSpots.Clear();
    for (int i = 0; i < count; i++)
    {
        HotSpotTrigger hotSpot;
        hotSpot.triggered = reader.ReadBool();
        hotSpot.hotSpotID = reader.ReadString();
        hotSpot.hotSpotDataID = reader.ReadString();
        hotSpot.time = reader.ReadFloat();
        this->hotSpots.Append(hotSpot);
    }
    this->targetTransform = ReadMatrixRows(reader);
    this->moveSpeed = reader.ReadFloat();
    // Saved 1.5 seconds into a 2 second cycle, the run takes the full 2 seconds again, but hot
    // spots read back as triggered stay silent until the next cycle.
    this->startTime = Game::GameTimeSource::Instance()->GetTime();
}

//------------------------------------------------------------------------------
void PlayAnimationEx::SetAnimScriptID(const zString& s)
{
    this->animScriptID = s;
}

// Works only together with the script ID; if either is not set, Execute plays the plain animation.
void PlayAnimationEx::SetScriptStateName(const zString& s)
{
    this->scriptStateName = s;
}

// Execute replaces this name when it finds a script state.
void PlayAnimationEx::SetAnimation(const zString& s)
{
    this->animation = s;
}

// The name matters only while the action has no being.
void PlayAnimationEx::SetWho(const zString& s)
{
    z_assert(s.IsValid());
    this->who = s;
}

void PlayAnimationEx::SetOverlay(bool b)
{
    this->overlay = b;
}

// False is not final: Execute turns modal on for an overlay, a slide, or loops with hot spots.
void PlayAnimationEx::SetModal(bool b)
{
    this->modal = b;
}

void PlayAnimationEx::SetFadeIn(float seconds)
{
    this->fadeIn = seconds;
}

// To be set before the run, as the total number of cycles; a modal run with zero or a negative
// number still lasts one cycle.
void PlayAnimationEx::SetLoopCount(int n)
{
    this->loopCount = n;
}

// Lasts only for a being without active actor graphics; otherwise Execute takes the clip's length.
void PlayAnimationEx::SetDuration(double seconds)
{
    this->duration = seconds;
}

void PlayAnimationEx::SetStartTransform(const matrix44& m)
{
    this->startTransform = m;
}

void PlayAnimationEx::SetTargetTransform(const matrix44& m)
{
    this->targetTransform = m;
}

// Must be set, with the target, before Execute, which works out the slide's speed only then.
void PlayAnimationEx::SetMoveToTarget(bool b)
{
    this->moveToTarget = b;
}
}
