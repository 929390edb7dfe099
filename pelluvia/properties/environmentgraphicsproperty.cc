/*
 * Keeps static graphics entities grouped by object id from the moment they are added until the
 * whole property is deactivated. AddGraphics stores an entry with two parallel arrays, the
 * entities and their transforms relative to the object, then passes the entities to the grass
 * renderer and the graphics level. The getters hand out references into those entries. A single id
 * cannot be taken back: OnDeactivate removes the entities from the level and empties the
 * dictionary, which the destructor insists on.
 */
#include "properties/environmentgraphicsproperty.h"

#include "game/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::EnvironmentGraphicsProperty, "Properties::EnvironmentGraphicsProperty",
                           Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
EnvironmentGraphicsProperty::EnvironmentGraphicsProperty()
{
}

//------------------------------------------------------------------------------
EnvironmentGraphicsProperty::~EnvironmentGraphicsProperty()
{
    // OnDeactivate does the clearing; an entry left here would mean its entities were never taken
    // out of the level.
    z_assert(this->entries.Size() == 0);
}

//------------------------------------------------------------------------------
int EnvironmentGraphicsProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void EnvironmentGraphicsProperty::OnDeactivate()
{
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    // The level must still exist here, even when there are no entries, so the property has to be
    // deactivated before the graphics level goes away.
    z_assert(graphicsLevel);
    for (int entryIndex = 0; entryIndex < this->entries.Size(); entryIndex++)
    {
        const zArray<Ptr<Graphics::Entity>>& graphicsEntities = this->entries.ValueAtIndex(entryIndex).graphicsEntities;
        for (int i = 0; i < graphicsEntities.Size(); i++)
        {
            // the level passes over an entity it has taken out already
            graphicsLevel->RemoveEntity(graphicsEntities[i]);
        }
    }
    this->entries.Clear();
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The relative transforms are taken before the entities join the level,
//  while they still carry exactly the transform they were created with.
//------------------------------------------------------------------------------
void EnvironmentGraphicsProperty::AddGraphics(const zString& id, const matrix44& objectTransform,
                                              const zArray<Ptr<Graphics::Entity>>& graphicsEntities)
{
    z_assert(id.IsValid());
    Entry entry;
    entry.graphicsEntities = graphicsEntities;
    matrix44 inverseObject = objectTransform;
    inverseObject.invert();
    for (int i = 0; i < graphicsEntities.Size(); i++)
    {
        // Multiplying by the inverse takes the object's placement out, so the relative transform
        // times objectTransform gives the entity's transform back. With pure translations, an
        // object at x = 10 and an entity at x = 12 give a relative x of 2. Appending in loop order
        // keeps index i matched between both arrays.
        entry.relativeTransforms.Append(graphicsEntities[i]->GetTransform() * inverseObject);
    }
    this->entries.Add(id, entry);

    // a level's grass layers are named in its ground's resource, so the renderer looks at each one
    if (Vegetation::GrassRenderer::HasInstance())
    {
        for (int i = 0; i < graphicsEntities.Size(); i++)
        {
            Vegetation::GrassRenderer::Instance()->AddGrassFromEntity(graphicsEntities[i]);
        }
    }

    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    z_assert(graphicsLevel);
    for (int i = 0; i < graphicsEntities.Size(); i++)
    {
        graphicsLevel->AttachEntity(graphicsEntities[i]);
    }
}

//------------------------------------------------------------------------------
bool EnvironmentGraphicsProperty::HasGraphics(const zString& id) const
{
    z_assert(id.IsValid());
    return this->entries.Contains(id);
}

//------------------------------------------------------------------------------
const zArray<Ptr<Graphics::Entity>>& EnvironmentGraphicsProperty::GetGraphics(const zString& id) const
{
    z_assert(id.IsValid());
    z_assert(this->entries.Contains(id));
    // The reference leads into the stored entry, so callers must not keep it past OnDeactivate,
    // which clears the entries.
    return this->entries[id].graphicsEntities;
}

//------------------------------------------------------------------------------
const zArray<matrix44>& EnvironmentGraphicsProperty::GetRelativeTransforms(const zString& id) const
{
    z_assert(id.IsValid());
    z_assert(this->entries.Contains(id));
    return this->entries[id].relativeTransforms;
}
}
