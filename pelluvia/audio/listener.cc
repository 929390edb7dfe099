/*
 * Passes the ear's record to the engine audio server as it stands, so changes written through
 * GetListener reach the engine only at the next Update.
 */
#include "audio/listener.h"

#include "audio3/zaudioserver3.h"

FOUNDATION_IMPLEMENT_CLASS(Audio::Listener, "Audio::Listener", Foundation::RefCounted);

namespace Audio
{
//------------------------------------------------------------------------------
Listener::Listener()
{
}

//------------------------------------------------------------------------------
Listener::~Listener()
{
}

//------------------------------------------------------------------------------
void Listener::Update()
{
    zAudioServer3::Instance()->UpdateListener(this->listener);
}
}
