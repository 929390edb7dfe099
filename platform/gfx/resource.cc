/*
 * Reports a counted object's start and end to its device under the same pool, so the device's
 * counts balance.
 */
#include "platform/gfx/resource.h"

#include "platform/gfx/device.h"

namespace platform::gfx
{
Resource::Resource(Device* device, Pool pool, bool counted) :
    device(device),
    pool(pool),
    counted(counted)
{
    if (counted)
    {
        device->OnObjectCreated(pool);
    }
}

Resource::~Resource()
{
    if (this->counted)
    {
        this->device->OnObjectDestroyed(this->pool);
    }
}
}
