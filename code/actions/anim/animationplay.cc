/*
 * Builds and delivers the animation message for a being and switches the game state around it.
 * Send leaves the game state alone: callers pair EnterAnimPlays with LeaveAnimPlays themselves,
 * and both go through IsOnPlayer, so other beings and a missing UserInteraction are ignored.
 */
#include "actions/anim/animationplay.h"

#include "managers/interaction/userinteraction.h"
#include "managers/player/vekpcmanager.h"
#include "mathlib/zrandom.h"
#include "message/gfxsetanimation.h"

namespace Actions
{
//------------------------------------------------------------------------------
float AnimationPlay::RandomPick()
{
    // The offset keeps the pick away from zero: a unit value of 0 gives 0.1, 0.5 gives 0.55 and 1
    // gives 1.0.
    return 0.1f + 0.9f * zRandom::Unit();
}

bool AnimationPlay::IsOnPlayer(const Game::Entity* being)
{
    // The null test comes first, so a null being simply yields false.
    return being && being->GetCategory() == Managers::VekPcManager::PcCategory &&
           Managers::UserInteraction::HasInstance();
}

void AnimationPlay::EnterAnimPlays(const Game::Entity* being)
{
    if (IsOnPlayer(being))
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::AnimPlays, false);
    }
}

void AnimationPlay::LeaveAnimPlays(const Game::Entity* being)
{
    if (IsOnPlayer(being))
    {
        Managers::UserInteraction::Instance()->ResetGameState(Managers::UserInteraction::Normal,
                                                              Managers::UserInteraction::AnimPlays);
    }
}

//------------------------------------------------------------------------------
void AnimationPlay::Send(Game::Entity* being, const zString& animation, bool overlay, double overlayTime, float fadeTime)
{
    Ptr<Game::Entity> held = being;
    Ptr<Message::GfxSetAnimation> anim = Message::GfxSetAnimation::Create();
    if (overlay)
    {
        anim->SetOverlayAnimation(animation);
        anim->SetOverlayAnimDuration(overlayTime);
    }
    else
    {
        // overlayTime goes unused for a base animation.
        anim->SetBaseAnimation(animation);
    }
    anim->SetFadeTime(fadeTime);
    anim->SetAnimRandomValue(RandomPick());
    being->HandleMessage(anim);
}
}
