/*
 * Limits graphics properties to live entities and turns an entity attribute into the name of the
 * resource to show.
 */
#include "properties/abstractgraphicsproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::AbstractGraphicsProperty, "Properties::AbstractGraphicsProperty",
                          Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
int AbstractGraphicsProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
zString AbstractGraphicsProperty::GetGraphicsResource() const
{
    const Game::Entity* entity = this->GetEntity();
    // GetString is reached only once HasAttr has confirmed the attribute; without it a
    // default-constructed zString goes back.
    return entity->HasAttr(Attr::Graphics) ? entity->GetString(Attr::Graphics) : zString();
}
}
