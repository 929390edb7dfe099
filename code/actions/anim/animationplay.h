#pragma once
//------------------------------------------------------------------------------
//  Actions::AnimationPlay: what the animation actions share: the random pick
//  value of the graphics, the game state AnimPlays of the player character,
//  and the animation message itself. Static functions only. Main thread only.
//------------------------------------------------------------------------------
#include "game/entity.h"
#include "util/zstring.h"

namespace Actions
{
class AnimationPlay
{
public:
    // 0.1 + 0.9 r, r = the engine's 0..32767 generator / 32767: a value in [0.1, 1.0]
    static float RandomPick();
    // the being is the player character and the game states are kept
    static bool IsOnPlayer(const Game::Entity* being);
    // the player character enters AnimPlays; others change nothing
    static void EnterAnimPlays(const Game::Entity* being);
    // the player character leaves AnimPlays back to Normal; others change nothing
    static void LeaveAnimPlays(const Game::Entity* being);
    // Message::GfxSetAnimation: the overlay with its play time, or the base animation; the fade
    // time and a fresh random pick value. The being is held while it handles the message
    static void Send(Game::Entity* being, const zString& animation, bool overlay, double overlayTime, float fadeTime);
};
}
