#pragma once
//------------------------------------------------------------------------------
//  Audio::Listener: the ear. It holds one engine listener record; whoever
//  places the listener (the camera properties) writes the record's transform
//  and velocity directly, and the audio server hands the record to the engine
//  at the end of every audio frame.
//------------------------------------------------------------------------------
#include "audio3/zlistener3d.h"
#include "foundation/refcounted.h"

namespace Audio
{
class Listener : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Listener);

public:
    Listener();
    ~Listener() override;

    // the record callers place the ear with
    zAudioListener& GetListener();
    const zAudioListener& GetListener() const;
    // hands the record to the engine audio server (which must exist)
    void Update();

private:
    zAudioListener listener;
};

//------------------------------------------------------------------------------
inline zAudioListener& Listener::GetListener()
{
    return this->listener;
}

inline const zAudioListener& Listener::GetListener() const
{
    return this->listener;
}
}
