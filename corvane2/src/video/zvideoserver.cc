/*
 * Keeps the single video server and its open and playing flags; no movie is decoded or shown here.
 * PlayFile raises the playing flag, Trigger reports it and Stop clears it. Open and Close must
 * alternate, as must PlayFile and Stop, and both flags must be down before destruction.
 */
#include "video/zvideoserver.h"

#include "kernel/zassert.h"
#include "kernel/zmodule.h"

void zvideoserver_initcmds(zClass* cl);
z_implement_class(zvideoserver, zVideoServer, "zroot", zvideoserver_initcmds)

zVideoServer* zVideoServer::Singleton = nullptr;

//------------------------------------------------------------------------------
zVideoServer::zVideoServer() :
    players(4, 4),
    isOpen(false),
    isPlaying(false),
    enableScaling(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zVideoServer::~zVideoServer()
{
    z_assert(!this->isOpen);
    z_assert(!this->isPlaying);
    Singleton = nullptr;
}

zVideoServer* zVideoServer::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool zVideoServer::Open()
{
    z_assert(!this->isOpen);
    this->isOpen = true;
    return true;
}

void zVideoServer::Close()
{
    z_assert(this->isOpen);
    this->isOpen = false;
}

bool zVideoServer::PlayFile(const char* filename)
{
    z_assert(filename);
    // Another file needs a Stop first; the open flag is not checked here, but Trigger asserts it.
    z_assert(!this->isPlaying);
    this->isPlaying = true;
    return true;
}

void zVideoServer::Stop()
{
    z_assert(this->isPlaying);
    this->isPlaying = false;
}

bool zVideoServer::Trigger()
{
    z_assert(this->isOpen);
    return this->isPlaying;
}

zVideoPlayer* zVideoServer::NewVideoPlayer(const char*)
{
    // No player is made here, so callers must handle null.
    return nullptr;
}

void zVideoServer::DeleteVideoPlayer(zVideoPlayer*)
{
}
