#pragma once
// What the tests of the placement, graphics and physics properties ask of an entity, the way
// the program's own code asks: graphics entities by message, never by a cast of a found
// graphics property.
#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "game/entity.h"
#include "graphics/entity.h"
#include "message/gfxgetgraphicsentities.h"
#include "properties/physicsproperty.h"
#include "util/zarray.h"

namespace propertytest
{
// the entity's graphics entities as its graphics property answers them
inline zArray<Ptr<Graphics::Entity>> GraphicsOf(Game::Entity* entity)
{
    Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
    entity->HandleMessage(ask);
    return ask->GetEntities();
}

// the entity's (state) physics property, null when it has none
inline Properties::PhysicsProperty* PhysicsOf(Game::Entity* entity)
{
    return static_cast<Properties::PhysicsProperty*>(entity->FindProperty(Properties::PhysicsProperty::RTTI));
}

// the resource names of those graphics entities that are in the graphics level, in order
inline std::vector<std::string> Attached(const zArray<Ptr<Graphics::Entity>>& gfx)
{
    std::vector<std::string> names;
    for (int i = 0; i < gfx.Size(); i++)
    {
        if (0 != gfx[i]->GetCell())
        {
            names.push_back(gfx[i]->GetResourceName().Get());
        }
    }
    return names;
}
}
