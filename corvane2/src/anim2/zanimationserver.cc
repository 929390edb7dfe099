#include "anim2/zanimationserver.h"

#include "anim2/zanimation.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

z_implement_class(zanimationserver, zAnimationServer, "zroot", nullptr)

zAnimationServer* zAnimationServer::Singleton = nullptr;

zAnimationServer::zAnimationServer() :
    refResourceServer("/sys/servers/resource")
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zAnimationServer::~zAnimationServer()
{
    if (this->refResourceServer.check())
    {
        this->refResourceServer->UnloadResources(zResource::Animation);
    }
    Singleton = nullptr;
}

zAnimationServer* zAnimationServer::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

zAnimation* zAnimationServer::NewMemoryAnimation(const char* rsrcName)
{
    return static_cast<zAnimation*>(
        this->refResourceServer->NewResource("zmemoryanimation", rsrcName, zResource::Animation));
}

zAnimation* zAnimationServer::NewStreamingAnimation()
{
    // Streaming animations would read their keys on demand; nothing in the game needs them,
    // so no such class exists and asking for one is answered, not stopped.
    LogPrintf("zAnimationServer::NewStreamingAnimation(): streaming animations are not available\n");
    return nullptr;
}
