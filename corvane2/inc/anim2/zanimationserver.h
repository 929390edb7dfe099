#pragma once
//------------------------------------------------------------------------------
//  zAnimationServer: hands out animation resources through the resource
//  server, so that every user of one animation file shares one resource.
//  A singleton, made by the framework at "/sys/servers/anim".
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "kernel/zroot.h"

class zAnimation;
class zResourceServer;

class zAnimationServer : public zRoot
{
public:
    zAnimationServer();
    // unloads every animation while the resource server is still there
    ~zAnimationServer() override;
    static zAnimationServer* Instance();

    // the shared "zmemoryanimation" of that name with one more reference, or a new unloaded
    // one (an empty name gives a new unique one); the caller releases its reference
    virtual zAnimation* NewMemoryAnimation(const char* rsrcName);
    // no class of streaming animations is registered here: logs that and gives null
    virtual zAnimation* NewStreamingAnimation();

private:
    static zAnimationServer* Singleton;

    zAutoRef<zResourceServer> refResourceServer;  // "/sys/servers/resource"
};
