#include "platform/sys/uuidgen.h"

#include <uuid/uuid.h>

#include <algorithm>

namespace platform
{
void CreateUuid(uint8_t bytes[16])
{
    // libuuid writes the RFC 4122 order, whose first three fields are big-endian
    uuid_t uuid;
    uuid_generate_random(uuid);
    std::reverse(uuid, uuid + 4);
    std::reverse(uuid + 4, uuid + 6);
    std::reverse(uuid + 6, uuid + 8);
    std::copy(uuid, uuid + 16, bytes);
}
}
