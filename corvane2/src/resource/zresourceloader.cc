/*
 * Supplies the default loader, whose InitResource and Load do nothing and return false until a
 * derived loader replaces them.
 */
#include "resource/zresourceloader.h"

#include "kernel/zmodule.h"

z_implement_class(zresourceloader, zResourceLoader, "zroot", nullptr)

//------------------------------------------------------------------------------
bool zResourceLoader::InitResource(const char*, zResource*)
{
    return false;
}

bool zResourceLoader::Load(const char*, zResource*)
{
    return false;
}
