/*
 * Chooses a name for log lines, checking that the attribute exists before reading it; an entity
 * with unique id 42 and no valid Id becomes "#42".
 */
#include "properties/entitylogname.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "kernel/zassert.h"

namespace Properties
{
zString EntityLogName(const Game::Entity* entity)
{
    z_assert(0 != entity);
    if (entity->HasAttr(Attr::Id) && entity->GetString(Attr::Id).IsValid())
    {
        return entity->GetString(Attr::Id);
    }
    zString name;
    name.Format("#%d", entity->GetUniqueId());
    return name;
}
}
