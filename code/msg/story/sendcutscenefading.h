#pragma once
//------------------------------------------------------------------------------
//  Message::SendCutsceneFading: a cut-scene shot by a camera is to fade, the
//  screen brightening over the fade-in time when the shot starts and
//  darkening over the fade-out time when it ends (seconds each). Sent to the
//  camera before it is told to play; the game's cut-scene camera keeps both.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class SendCutsceneFading : public Msg
{
    FOUNDATION_DECLARE_CLASS(SendCutsceneFading);
    MESSAGE_DECLARE_ID;

public:
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
};
}
