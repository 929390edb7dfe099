#pragma once
//------------------------------------------------------------------------------
//  Properties::EnvironmentGraphicsProperty: the graphics of every static
//  environment object of a level, held by the one shared environment entity.
//
//  The environment-entity manager hands it each static object's graphics
//  entities under the object's environment id (its "_ID"). They are attached
//  to the graphics level at once and stay there until the property is
//  deactivated; each entry also keeps every graphics entity's transform
//  relative to its object, so the object could be moved as a whole. When the
//  grass renderer exists it sees each graphics entity, because the grass
//  layers of a level live in the ground's resource.
//
//  No messages, no attributes. Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/property.h"
#include "graphics/entity.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Properties
{
class EnvironmentGraphicsProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(EnvironmentGraphicsProperty);

public:
    EnvironmentGraphicsProperty();
    // fatal while entries remain (deactivate first)
    ~EnvironmentGraphicsProperty() override;

    // the live pool only
    int GetActiveEntityPools() const override;
    // removes every graphics entity of every entry from the graphics level, forgets the
    // entries, then the base's
    void OnDeactivate() override;

    // records the object's graphics entities under its id (which must be valid), hands them
    // to the grass renderer when there is one and attaches them to the graphics level
    void AddGraphics(const zString& id, const matrix44& objectTransform,
                     const zArray<Ptr<Graphics::Entity>>& graphicsEntities);
    bool HasGraphics(const zString& id) const;
    // fatal when there is no entry for the id
    const zArray<Ptr<Graphics::Entity>>& GetGraphics(const zString& id) const;
    // each graphics entity's transform relative to its object, in the order of GetGraphics
    const zArray<matrix44>& GetRelativeTransforms(const zString& id) const;
    int GetNumEntries() const;

private:
    struct Entry
    {
        zArray<Ptr<Graphics::Entity>> graphicsEntities;
        zArray<matrix44> relativeTransforms;
    };

    zDictionary<zString, Entry> entries;
};

//------------------------------------------------------------------------------
inline int EnvironmentGraphicsProperty::GetNumEntries() const
{
    return this->entries.Size();
}
}
FOUNDATION_REGISTER_CLASS(Properties::EnvironmentGraphicsProperty);
