#pragma once
//------------------------------------------------------------------------------
//  The base of every object a Device makes (buffers, declarations, textures,
//  surfaces, queries, programs).
//
//  The maker of an object owns it and ends it with Release (or delete). The
//  device counts its living objects in the default pool: Reset fails while
//  any is left, as on the device the engine was written for, so a forgotten
//  release shows at once.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"

namespace platform::gfx
{
class Device;

class Resource
{
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource();

    // ends the object (the same as delete)
    void Release() { delete this; }
    Device* GetDevice() const { return this->device; }
    Pool GetPool() const { return this->pool; }
    // bytes the object takes on the device
    virtual int GetByteSize() const = 0;

protected:
    // counted: the device counts the object among its own (a texture's surfaces are not)
    Resource(Device* device, Pool pool, bool counted = true);

    Device* device;   // not owned; outlives the object
    Pool pool;
    bool counted;
};
}
