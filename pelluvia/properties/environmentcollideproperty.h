#pragma once
//------------------------------------------------------------------------------
//  Properties::EnvironmentCollideProperty: the static collision shapes of
//  every environment object of a level, held by the one shared environment
//  entity.
//
//  The environment-entity manager hands it the static mesh shapes of each
//  object whose physics composite has some, under the object's environment id
//  (its "_ID"); an id may come only once. The shapes join the physics level as
//  static shapes at once and leave it when the property is deactivated. Each
//  entry also keeps every shape's transform relative to its object.
//
//  No messages, no attributes. Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/property.h"
#include "mathlib/matrix44.h"
#include "physics/shape.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Properties
{
class EnvironmentCollideProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(EnvironmentCollideProperty);

public:
    EnvironmentCollideProperty();
    // fatal while entries remain (deactivate first)
    ~EnvironmentCollideProperty() override;

    // the live pool only
    int GetActiveEntityPools() const override;
    // removes every shape of every entry from the physics level, forgets the entries,
    // then the base's
    void OnDeactivate() override;

    // records the object's shapes under its id (valid, and not given before) and attaches
    // them to the physics level as static shapes
    void AddShapes(const zString& id, const matrix44& objectTransform, const zArray<Ptr<Physics::Shape>>& shapes);
    bool HasShapes(const zString& id) const;
    // fatal when there is no entry for the id
    const zArray<Ptr<Physics::Shape>>& GetShapes(const zString& id) const;
    // each shape's transform relative to its object, in the order of GetShapes
    const zArray<matrix44>& GetRelativeTransforms(const zString& id) const;
    int GetNumEntries() const;

private:
    struct Entry
    {
        zArray<Ptr<Physics::Shape>> shapes;
        zArray<matrix44> relativeTransforms;
    };

    zDictionary<zString, Entry> entries;
};

//------------------------------------------------------------------------------
inline int EnvironmentCollideProperty::GetNumEntries() const
{
    return this->entries.Size();
}
}
FOUNDATION_REGISTER_CLASS(Properties::EnvironmentCollideProperty);
