#pragma once
//------------------------------------------------------------------------------
//  Properties::TriggerVolume: the volume and the entity filter that the
//  trigger properties share. A trigger entity gives its volume by "Shape"
//  ("box" or "sphere") and its "Transform", whose axis rows carry the size
//  (their lengths, whatever the rotation) and whose fourth row is the
//  position; "EntityFilter" lists the conditions (command texts separated by
//  ";") an entity must all pass to count.
//
//  The query asks the environment query manager for the live entities whose
//  bodies touch the volume: a box of the scales as edges, centred on the
//  position and turned with the transform; a sphere of the z scale as
//  radius. An entity without physics is never found.
//
//  DrawDebug shows the volume to the level designer in the debug render pass,
//  of the size the query uses: a sphere centred on the position, a box
//  standing on it (raised by half its height).
//
//  Level data that gives no usable shape or a filter entry that builds no
//  condition is logged with the entity's name once, at reading; the volume
//  then stays unusable and finds nothing, so the trigger stays quiet instead
//  of stopping the game.
//
//  Held by value by its trigger property. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Conditions
{
class Condition;
}

namespace Properties
{
class TriggerVolume
{
public:
    TriggerVolume();
    ~TriggerVolume();

    // reads "Shape" and "EntityFilter" of the entity, the filter rebuilt from scratch; false
    // (logged with the owner's and the entity's names) when the volume cannot be used
    bool Read(Game::Entity* entity, const char* owner);
    // Read succeeded
    bool IsUsable() const;
    const zString& GetShape() const;
    int GetNumConditions() const;

    // the live entities touching the volume placed by the transform, each once, in the order
    // the physics reports them; none while unusable. raiseSphere: a sphere's centre lies half
    // the absolute y scale above the position (the camera trigger's sphere stands on it)
    zArray<Ptr<Game::Entity>> Query(const matrix44& transform, bool raiseSphere) const;
    // every condition of the filter, in list order, passes for the entity; the first failing
    // one ends the test; an empty filter passes everyone
    bool Passes(Game::Entity* entity) const;

    // the lengths of the transform's x, y and z rows
    static vector3 ScaleOf(const matrix44& transform);

    // the colours of a volume in the debug render pass: while its trigger reacts, and while not
    static const vector4 ReactingColor;
    static const vector4 QuietColor;
    // the volume placed by the transform as a translucent debug shape of the graphics server, a
    // box standing on the position or a sphere around it, of the transform's scale; nothing
    // while unusable
    void DrawDebug(const matrix44& transform, bool reacting) const;

private:
    // the entity's "Name" for log lines, "(unnamed)" without one
    static zString NameOf(Game::Entity* entity);

    zString shape;
    zArray<Ptr<Conditions::Condition>> conditions;
    bool usable;
};

//------------------------------------------------------------------------------
inline bool TriggerVolume::IsUsable() const
{
    return this->usable;
}

inline const zString& TriggerVolume::GetShape() const
{
    return this->shape;
}

inline int TriggerVolume::GetNumConditions() const
{
    return this->conditions.Size();
}
}

namespace Attr
{
// a trigger's volume: "box" or "sphere"
extern const StringAttributeDefinition Shape;
// the conditions, separated by ";", an entity must pass to count for a trigger
extern const StringAttributeDefinition EntityFilter;
// the trigger switches itself off after it has fired once
extern const BoolAttributeDefinition OneWayTrigger;
}
