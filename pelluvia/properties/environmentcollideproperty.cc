/*
 * Keeps groups of collision shapes under string ids and attaches them to the physics level for as
 * long as the property is active. Adding a group stores its shapes with their placement relative
 * to an object, then attaches them; deactivation removes every group from the level. The level
 * must therefore exist at both moments, and deactivation must precede destruction.
 */
#include "properties/environmentcollideproperty.h"

#include "game/entity.h"
#include "kernel/zassert.h"
#include "physics/level.h"
#include "physics/server.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::EnvironmentCollideProperty, "Properties::EnvironmentCollideProperty",
                           Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
EnvironmentCollideProperty::EnvironmentCollideProperty()
{
}

//------------------------------------------------------------------------------
EnvironmentCollideProperty::~EnvironmentCollideProperty()
{
    // Entries left here would mean shapes still attached to the level with no owner to remove
    // them.
    z_assert(this->entries.Size() == 0);
}

//------------------------------------------------------------------------------
int EnvironmentCollideProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void EnvironmentCollideProperty::OnDeactivate()
{
    Physics::Level* physicsLevel = Physics::Server::Instance()->GetLevel();
    z_assert(physicsLevel);
    for (int entryIndex = 0; entryIndex < this->entries.Size(); entryIndex++)
    {
        const zArray<Ptr<Physics::Shape>>& shapes = this->entries.ValueAtIndex(entryIndex).shapes;
        for (int i = 0; i < shapes.Size(); i++)
        {
            // Removal needs the stored pointers, so it comes before the entries are cleared.
            physicsLevel->RemoveShape(shapes[i]);
        }
    }
    this->entries.Clear();
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
//  An id given twice would attach a second set of shapes that the first
//  entry's removal never finds: the caller's fault, hence an assertion.
//------------------------------------------------------------------------------
void EnvironmentCollideProperty::AddShapes(const zString& id, const matrix44& objectTransform,
                                           const zArray<Ptr<Physics::Shape>>& shapes)
{
    z_assert(id.IsValid());
    z_assert(!this->entries.Contains(id));
    Entry entry;
    // Copies the array of pointers, not the shapes: the entry shares them with the caller and
    // keeps them alive.
    entry.shapes = shapes;
    matrix44 inverseObject = objectTransform;
    inverseObject.invert();
    for (int i = 0; i < shapes.Size(); i++)
    {
        // Expresses the shape in the object's own space, so that multiplying by a later object
        // transform gives the shape's new place. Unrotated, an object at x = 10 with a shape at x
        // = 12 yields 2; with the object at x = 20 the shape belongs at x = 22.
        entry.relativeTransforms.Append(shapes[i]->GetTransform() * inverseObject);
    }
    this->entries.Add(id, entry);

    Physics::Level* physicsLevel = Physics::Server::Instance()->GetLevel();
    z_assert(physicsLevel);
    for (int i = 0; i < shapes.Size(); i++)
    {
        physicsLevel->AttachShape(shapes[i]);
    }
}

//------------------------------------------------------------------------------
bool EnvironmentCollideProperty::HasShapes(const zString& id) const
{
    z_assert(id.IsValid());
    // Lets a caller test an id first, since AddShapes asserts that it is new and the getters
    // assert that it is known.
    return this->entries.Contains(id);
}

//------------------------------------------------------------------------------
const zArray<Ptr<Physics::Shape>>& EnvironmentCollideProperty::GetShapes(const zString& id) const
{
    z_assert(id.IsValid());
    z_assert(this->entries.Contains(id));
    // A reference into the entry, not a copy: it must not be kept beyond deactivation, which
    // clears the entries.
    return this->entries[id].shapes;
}

//------------------------------------------------------------------------------
const zArray<matrix44>& EnvironmentCollideProperty::GetRelativeTransforms(const zString& id) const
{
    z_assert(id.IsValid());
    z_assert(this->entries.Contains(id));
    // Runs parallel to GetShapes: the transform at index i belongs to the shape at index i.
    return this->entries[id].relativeTransforms;
}
}
