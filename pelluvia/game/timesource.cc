#include "game/timesource.h"

#include "db2/reader.h"
#include "db2/writer.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/server.h"

FOUNDATION_IMPLEMENT_CLASS(Game::TimeSource, "Game::TimeSource", Foundation::RefCounted);

namespace Attr
{
const StringAttributeDefinition TimeSourceId("TimeSourceId", ReadOnly, zString());
const IntAttributeDefinition TimeSourceFrameId("TimeSourceFrameId", ReadWrite, 0);
const FloatAttributeDefinition TimeSourceTime("TimeSourceTime", ReadWrite, 0.0f);
const FloatAttributeDefinition TimeSourceFactor("TimeSourceFactor", ReadWrite, 1.0f);
}

namespace Game
{
//------------------------------------------------------------------------------
TimeSource::TimeSource() :
    frameTime(0.001),
    time(0.0),
    pauseCounter(0),
    timeFactor(1.0f)
{
}

//------------------------------------------------------------------------------
TimeSource::~TimeSource()
{
}

//------------------------------------------------------------------------------
void TimeSource::OnActivate()
{
    this->time = 0.0;
    this->pauseCounter = 0;
}

//------------------------------------------------------------------------------
void TimeSource::OnDeactivate()
{
}

//------------------------------------------------------------------------------
//  A loaded game starts running: a pause belonged to the moment of saving
//  (the menu that saved it), not to the game. The frame time is 0 until the
//  next update, so nothing moves by a frame that happened before the load.
//------------------------------------------------------------------------------
void TimeSource::OnLoad(Db2::Reader* dbReader)
{
    z_assert(0 != dbReader);
    this->time = dbReader->GetFloat(Attr::TimeSourceTime);
    this->timeFactor = dbReader->GetFloat(Attr::TimeSourceFactor);
    this->pauseCounter = 0;
    this->frameTime = 0.0;
}

//------------------------------------------------------------------------------
void TimeSource::OnSave(Db2::Writer* dbWriter)
{
    z_assert(0 != dbWriter);
    dbWriter->BeginRow();
    dbWriter->SetString(Attr::TimeSourceId, this->GetRtti()->GetName());
    dbWriter->SetFloat(Attr::TimeSourceTime, float(this->time));
    dbWriter->SetFloat(Attr::TimeSourceFactor, this->timeFactor);
    dbWriter->EndRow();
}

//------------------------------------------------------------------------------
void TimeSource::Reset()
{
    this->time = 0.0;
    this->pauseCounter = 0;
}

//------------------------------------------------------------------------------
void TimeSource::Pause()
{
    this->pauseCounter++;
}

//------------------------------------------------------------------------------
void TimeSource::Continue()
{
    if (this->pauseCounter > 0)
    {
        this->pauseCounter--;
    }
}

//------------------------------------------------------------------------------
void TimeSource::UpdateTime(double frameTime)
{
    this->frameTime = frameTime;
    if (!this->IsPaused())
    {
        this->time += frameTime * this->timeFactor;
    }
}

//------------------------------------------------------------------------------
//  The framework's graphics server copies the engine graphics server's frame
//  counter once per frame; before one exists the engine's counter stands in.
//------------------------------------------------------------------------------
int TimeSource::GetFrameId() const
{
    if (Graphics::Server::HasInstance())
    {
        return Graphics::Server::Instance()->GetFrameId();
    }
    return zGfxServer2::Instance()->GetFrameId();
}
}
