/*
 * Runs the single interface clock and pushes its time into both GUI servers after every advance
 * and reset, so that they follow this source.
 */
#include "game/guitimesource.h"

#include "gui/zguiserver.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(Game::GuiTimeSource, "Game::GuiTimeSource", Game::TimeSource);

namespace Game
{
GuiTimeSource* GuiTimeSource::Singleton = 0;

//------------------------------------------------------------------------------
GuiTimeSource::GuiTimeSource()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
GuiTimeSource::~GuiTimeSource()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
GuiTimeSource* GuiTimeSource::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool GuiTimeSource::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void GuiTimeSource::Pause()
{
}

//------------------------------------------------------------------------------
void GuiTimeSource::Continue()
{
}

//------------------------------------------------------------------------------
void GuiTimeSource::UpdateTime(double frameTime)
{
    // The base goes first because the calls below pass on its results: this->time and
    // this->frameTime are the members, not the parameter of the same name.
    TimeSource::UpdateTime(frameTime);
    UI::Server* uiServer = UI::Server::Instance();
    uiServer->SetTime(this->time);
    uiServer->SetFrameTime(this->frameTime);
    zGuiServer::Instance()->SetTime(this->time);
}

//------------------------------------------------------------------------------
void GuiTimeSource::Reset()
{
    TimeSource::Reset();
    // Each server is tested by itself, so a reset works with both, one or none of them present,
    // unlike UpdateTime. Only the time is written; the UI server gets its frame time with the next
    // UpdateTime.
    if (UI::Server::HasInstance())
    {
        UI::Server::Instance()->SetTime(this->time);
    }
    if (zGuiServer* gui = zGuiServer::InstanceOrNull())
    {
        gui->SetTime(this->time);
    }
}
}
