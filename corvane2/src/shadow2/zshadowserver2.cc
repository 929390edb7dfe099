#include "shadow2/zshadowserver2.h"

#include "kernel/zassert.h"
#include "kernel/zmodule.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "shadow2/zshadowcaster2.h"

z_implement_class(zshadowserver2, zShadowServer2, "zroot", nullptr)

zShadowServer2* zShadowServer2::Singleton = nullptr;

//------------------------------------------------------------------------------
zShadowServer2::zShadowServer2() :
    useZFail(true),
    enableShadows(true),
    shadowDistance(30.0f)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zShadowServer2::~zShadowServer2()
{
    Singleton = nullptr;
}

zShadowServer2* zShadowServer2::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

zShadowServer2* zShadowServer2::InstanceIfAny()
{
    return Singleton;
}

//------------------------------------------------------------------------------
zShadowCaster2* zShadowServer2::NewShadowCaster(int kind, const char* rsrcName)
{
    const char* className = nullptr;
    if (Static == kind)
    {
        className = "zstaticshadowcaster2";
    }
    else if (Skinned == kind)
    {
        className = "zskinnedshadowcaster2";
    }
    zShadowCaster2* newCaster = nullptr;
    if (className)
    {
        newCaster = static_cast<zShadowCaster2*>(
            zResourceServer::Instance()->NewResource(className, rsrcName, zResource::Mesh));
    }
    z_assert(newCaster);
    return newCaster;
}
