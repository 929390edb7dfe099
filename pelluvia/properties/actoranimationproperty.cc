/*
 * Translates movement messages into animation requests. HandleMessage picks a clip name and
 * PlayAnimation wraps it in a GfxSetAnimation sent to the same entity, whose other properties
 * carry it out. Nothing here remembers which clip is playing, so a repeated movement message
 * simply sends the request again.
 */
#include "properties/actoranimationproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "mathlib/zrandom.h"
#include "message/gfxsetanimation.h"
#include "message/movedirection.h"
#include "message/movesetvelocity.h"
#include "message/movestop.h"
#include "message/moveturn.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ActorAnimationProperty, "Properties::ActorAnimationProperty", Game::Property);

namespace Properties
{
namespace
{
// Passed for "Gehen" and "Laufen" as well as "Idle", so a change here affects all three requests.
const float IdleFadeTime = 0.001f;
}

//------------------------------------------------------------------------------
void ActorAnimationProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::MoveDirection::Id);
    this->RegisterMessage(Message::MoveSetVelocity::Id);
    this->RegisterMessage(Message::MoveStop::Id);
    this->RegisterMessage(Message::MoveTurn::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
int ActorAnimationProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void ActorAnimationProperty::OnActivate()
{
    Game::Property::OnActivate();
    // The random offset lets characters activated together start at different points of the clip.
    this->PlayAnimation("Idle", zString(), zRandom::Unit(), false, IdleFadeTime);
}

//------------------------------------------------------------------------------
void ActorAnimationProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::MoveStop::Id))
    {
        this->PlayAnimation("Idle", zString(), zRandom::Unit(), false, IdleFadeTime);
    }
    else if (msg->CheckId(Message::MoveDirection::Id))
    {
        const Game::Entity* entity = this->GetEntity();
        // The comparison is strict: a "RelVelocity" of 0.75 still walks and 0.8 runs. An entity
        // without the attribute walks.
        const bool run = entity->HasAttr(Attr::RelVelocity) && entity->GetFloat(Attr::RelVelocity) > RunVelocity;
        this->PlayAnimation(run ? "Laufen" : "Gehen", zString(), zRandom::Unit(), false, IdleFadeTime);
    }
}

//------------------------------------------------------------------------------
void ActorAnimationProperty::PlayAnimation(const zString& baseAnim, const zString& overlayAnim, float timeOffset,
                                           bool stopOverlay, float fadeTime)
{
    Ptr<Message::GfxSetAnimation> msg = Message::GfxSetAnimation::Create();
    msg->SetBaseAnimation(baseAnim);
    msg->SetOverlayAnimation(overlayAnim);
    msg->SetStopOverlayAnimation(stopOverlay);
    msg->SetBaseAnimTimeOffset(double(timeOffset));
    msg->SetFadeTime(double(fadeTime));
    // A second draw, independent of the one the callers here pass as timeOffset.
    msg->SetAnimRandomValue(zRandom::Unit());
    // The Ptr holds a reference to the entity for the length of the dispatch, whatever its
    // handlers do.
    Ptr<Game::Entity> entity = this->GetEntity();
    entity->HandleMessage(msg);
}
}
