/*
 * Loads a keyed animation, samples it at a private clock and hands the entity the result as a
 * transform message. Activation stores the start transform, loads, rewinds and only then raises
 * AnimPlaying; from there OnMoveBefore runs UpdateStep while that attribute is true. LoadPath
 * turns away animations that UpdateStep could not sample, so a loaded path has at least one group
 * and three curves in each. The clock and the duration live outside the animation object and
 * survive an unload. An old path has to be unloaded before another is loaded and before
 * destruction; both are asserted.
 */
#include "properties/pathanimproperty.h"

#include <cmath>

#include "anim2/zanimation.h"
#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/animplay.h"
#include "message/animrewind.h"
#include "message/animstop.h"
#include "message/animupdate.h"
#include "message/updatetransform.h"
#include "properties/entitylogname.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::PathAnimProperty, "Properties::PathAnimProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition AnimRelative("AnimRelative", ReadOnly, false);
const BoolAttributeDefinition AnimLoop("AnimLoop", ReadOnly, true);
const BoolAttributeDefinition AnimPlaying("AnimPlaying", ReadOnly, false);
}

namespace Properties
{
namespace
{
// a path keys translation, rotation and scale
const int NumPathCurves = 3;
}

//------------------------------------------------------------------------------
PathAnimProperty::PathAnimProperty() :
    time(0.0),
    duration(0.0)
{
}

//------------------------------------------------------------------------------
PathAnimProperty::~PathAnimProperty()
{
    z_assert(!this->IsLoaded());
}

//------------------------------------------------------------------------------
void PathAnimProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::AnimPlay::Id);
    this->RegisterMessage(Message::AnimStop::Id);
    this->RegisterMessage(Message::AnimRewind::Id);
    this->RegisterMessage(Message::AnimUpdate::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void PathAnimProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    // This also holds after an AnimUpdate whose path failed to load: later messages, another
    // AnimUpdate included, then end here until an activation loads a path.
    if (!this->IsLoaded())
    {
        return;
    }
    if (msg->CheckId(Message::AnimPlay::Id))
    {
        this->GetEntity()->SetBool(Attr::AnimPlaying, true);
    }
    else if (msg->CheckId(Message::AnimStop::Id))
    {
        this->GetEntity()->SetBool(Attr::AnimPlaying, false);
    }
    else if (msg->CheckId(Message::AnimRewind::Id))
    {
        // Works on a stopped path too: the entity goes to the start and AnimPlaying keeps its
        // value.
        this->Rewind();
    }
    else if (msg->CheckId(Message::AnimUpdate::Id))
    {
        // copied: unloading may let go of what the message names
        const zString name = static_cast<Message::AnimUpdate*>(msg)->GetAnimation();
        // The unload comes first because LoadPath asserts that nothing is loaded. The clock is not
        // reset: at 3 s on the old path the new one goes on at 3 s, and if it is shorter than that
        // the next step wraps or stops it.
        this->UnloadPath();
        this->LoadPath(name);
    }
}

//------------------------------------------------------------------------------
int PathAnimProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void PathAnimProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::AnimPath);
    entity->AddAttr(Attr::AnimRelative);
    entity->AddAttr(Attr::AnimLoop);
    entity->AddAttr(Attr::AnimPlaying);
}

//------------------------------------------------------------------------------
void PathAnimProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::MoveBefore);
}

//------------------------------------------------------------------------------
void PathAnimProperty::OnActivate()
{
    Game::Property::OnActivate();
    Game::Entity* entity = this->GetEntity();
    // Read once, before the first update is sent. The updates move the entity, so a relative path
    // measured from its current place would add its offset again at every step.
    this->initialTransform = entity->HasAttr(Attr::Transform) ? entity->GetMatrix44(Attr::Transform) : matrix44();
    const zString path = entity->GetString(Attr::AnimPath);
    if (path.IsValid())
    {
        this->LoadPath(path);
        if (this->IsLoaded())
        {
            this->Rewind();
            // a handler of the first place may have ended the entity's life
            if (this->IsActive())
            {
                entity->SetBool(Attr::AnimPlaying, true);
            }
        }
    }
}

//------------------------------------------------------------------------------
void PathAnimProperty::OnDeactivate()
{
    this->UnloadPath();
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void PathAnimProperty::OnMoveBefore()
{
    if (this->IsLoaded() && this->GetEntity()->GetBool(Attr::AnimPlaying))
    {
        this->UpdateStep();
    }
}

//------------------------------------------------------------------------------
bool PathAnimProperty::IsLoaded() const
{
    // Get only reads; the engine helper offers no const form
    return 0 != const_cast<zAnimatorAnimation&>(this->animation).Get();
}

//------------------------------------------------------------------------------
void PathAnimProperty::LoadPath(const zString& name)
{
    z_assert(!this->IsLoaded());
    const zString owner = zString("Properties::PathAnimProperty (entity '") + EntityLogName(this->GetEntity()) + "')";
    // the animation loader stops the program on a file it cannot open
    if (!zFileServer2::Instance()->FileExists(name))
    {
        LogPrintf("%s: no animation file '%s'; it stays idle\n", owner.Get(), name.Get());
        return;
    }
    this->animation.SetName(name.Get());
    if (!this->animation.Load(owner.Get()) || (0 == this->animation.Get()))
    {
        // the animation has logged what failed
        return;
    }
    zAnimation* anim = this->animation.Get();
    for (int i = 0; i < anim->GetNumGroups(); i++)
    {
        // UpdateStep samples three curves from whichever group the clock falls in, so each group
        // is checked, not just the first.
        if (anim->GetGroupAt(i).GetNumCurves() < NumPathCurves)
        {
            LogPrintf("%s: animation '%s' has a group of %d curves, a path needs %d; it stays idle\n", owner.Get(),
                      name.Get(), anim->GetGroupAt(i).GetNumCurves(), NumPathCurves);
            this->animation.Unload();
            return;
        }
    }
    // With no groups UpdateStep would pick group index -1. Unloading here makes IsLoaded false,
    // which keeps the step from running.
    if (0 == anim->GetNumGroups())
    {
        LogPrintf("%s: animation '%s' has no groups; it stays idle\n", owner.Get(), name.Get());
        this->animation.Unload();
        return;
    }
    anim->GetGroupAt(0).SetLoopType(this->GetEntity()->GetBool(Attr::AnimLoop) ? zAnimation::Repeat
                                                                                : zAnimation::Clamp);
    // Cleared before the search for the largest end, or a longer path loaded earlier would leave
    // its own length behind.
    this->duration = 0.0;
    for (int i = 0; i < anim->GetNumGroups(); i++)
    {
        const zAnimation::Group& group = anim->GetGroupAt(i);
        // Keys are counted from the start of the path, so a group ends at start key plus key
        // count. Start key 10 with 20 keys of 0.05 s ends at 30 * 0.05 = 1.5 s.
        const double end = double(group.GetStartKey() + group.GetNumKeys()) * group.GetKeyTime();
        if (end > this->duration)
        {
            this->duration = end;
        }
    }
}

//------------------------------------------------------------------------------
void PathAnimProperty::UnloadPath()
{
    this->animation.Unload();
}

//------------------------------------------------------------------------------
void PathAnimProperty::Rewind()
{
    this->time = 0.0;
    this->UpdateStep();
}

//------------------------------------------------------------------------------
//  The entity may lose this property while it handles the transform (an
//  action started by a handler): the clock advances only while it is active.
//------------------------------------------------------------------------------
void PathAnimProperty::UpdateStep()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    // Looping keeps the overshoot: with a duration of 1.5 s, a clock at 1.52 goes on at 0.02. A
    // path of zero length stops even when it loops, since fmod by zero gives no number.
    if (this->time > this->duration)
    {
        if (entity->GetBool(Attr::AnimLoop) && (this->duration > 0.0))
        {
            this->time = std::fmod(this->time, this->duration);
        }
        else
        {
            entity->SetBool(Attr::AnimPlaying, false);
            return;
        }
    }

    zAnimation* anim = this->animation.Get();
    const int numGroups = anim->GetNumGroups();
    // The last group is the fallback. It also serves a clock that lies in no earlier group, such
    // as one standing exactly on the end of the path.
    int groupIndex = numGroups - 1;
    for (int i = 0; i < numGroups - 1; i++)
    {
        const zAnimation::Group& group = anim->GetGroupAt(i);
        const double start = double(group.GetStartKey()) * group.GetKeyTime();
        const double end = double(group.GetStartKey() + group.GetNumKeys()) * group.GetKeyTime();
        // The start belongs to the group and the end does not, so a clock on the border of two
        // adjoining groups takes the later one.
        if ((start <= this->time) && (this->time < end))
        {
            groupIndex = i;
            break;
        }
    }
    // Filled in curve order: 0 is the translation, 1 the rotation as a quaternion, 2 the scale,
    // which is sampled but not read.
    vector4 values[NumPathCurves];
    anim->SampleCurves(float(this->time), groupIndex, 0, NumPathCurves, values);
    matrix44 m(quaternion(values[1].x, values[1].y, values[1].z, values[1].w));
    m.translate(vector3(values[0].x, values[0].y, values[0].z));
    if (entity->GetBool(Attr::AnimRelative))
    {
        // The path's matrix stands on the left, so it acts within the frame of the start
        // transform. From an unrotated start at (10, 0, 0), a key at (1, 0, 0) gives (11, 0, 0).
        m = m * this->initialTransform;
    }

    Ptr<Message::UpdateTransform> update = Message::UpdateTransform::Create();
    update->SetMatrix(m);
    entity->HandleMessage(update);

    // Without a game time source the clock stands still and the same place is sent again at each
    // step.
    if (this->IsActive() && Game::GameTimeSource::HasInstance())
    {
        const Game::GameTimeSource* gameTime = Game::GameTimeSource::Instance();
        this->time += gameTime->IsPaused() ? 0.0 : gameTime->GetFrameTime();
    }
}
}
