#pragma once
//------------------------------------------------------------------------------
//  Properties::AreaLists: what the area triggers do with their volume: the
//  three action lists ("EnterActions", "InsideActions", "LeaveActions",
//  command texts separated by ";"), the entities inside after the last test
//  and the number the last query found before filtering.
//
//  A test queries the volume once, sorts the entities found into those that
//  came in, those that stayed and those that left (only entities passing the
//  filter count as inside; every entity found counts for "found"), and runs
//  the enter list for the first, the inside list for the second and the
//  leave list for the third, each entity in turn running the whole list.
//  An action without an entity of its own acts on the entity of the list.
//  Pieces of a list that are only blanks are no commands and are skipped.
//
//  Held by value by the plain and the timed trigger. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "mathlib/matrix44.h"
#include "properties/trigger/triggervolume.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Properties
{
class AreaLists
{
public:
    AreaLists();
    ~AreaLists();

    // reads the three lists, then the volume ("Shape", "EntityFilter"); false (logged) when
    // the volume cannot be used
    bool Read(Game::Entity* entity, const char* owner);
    // one test of the volume at the transform; true when a list with at least one action ran
    // for at least one entity
    bool Test(const matrix44& transform);
    // the entities inside are forgotten: each runs the enter list again at the next test
    void ForgetInside();
    // the volume in the debug render pass at the entity's "Transform", shown as reacting while
    // its "TriggerActive" is true and the trigger is in an on phase; nothing for an entity
    // without "TriggerActive"
    void DrawDebug(const Game::Entity* entity, bool inOnPhase) const;

    int GetNumFound() const;
    const zArray<Ptr<Game::Entity>>& GetInside() const;
    const TriggerVolume& GetVolume() const;
    const zArray<zString>& GetEnterActions() const;
    const zArray<zString>& GetInsideActions() const;
    const zArray<zString>& GetLeaveActions() const;

    // runs the list for each entity in turn; true when both were not empty
    static bool Run(const zArray<zString>& actions, const zArray<Ptr<Game::Entity>>& entities);

private:
    static bool Contains(const zArray<Ptr<Game::Entity>>& entities, Game::Entity* entity);

    TriggerVolume volume;
    zArray<zString> enterActions;
    zArray<zString> insideActions;
    zArray<zString> leaveActions;
    zArray<Ptr<Game::Entity>> inside;
    int found;
};

//------------------------------------------------------------------------------
inline int AreaLists::GetNumFound() const
{
    return this->found;
}

inline const zArray<Ptr<Game::Entity>>& AreaLists::GetInside() const
{
    return this->inside;
}

inline const TriggerVolume& AreaLists::GetVolume() const
{
    return this->volume;
}

inline const zArray<zString>& AreaLists::GetEnterActions() const
{
    return this->enterActions;
}

inline const zArray<zString>& AreaLists::GetInsideActions() const
{
    return this->insideActions;
}

inline const zArray<zString>& AreaLists::GetLeaveActions() const
{
    return this->leaveActions;
}
}

namespace Attr
{
// the actions, separated by ";", run for each entity that enters a trigger
extern const StringAttributeDefinition EnterActions;
// ... for each entity that stays inside, every frame
extern const StringAttributeDefinition InsideActions;
// ... for each entity that leaves
extern const StringAttributeDefinition LeaveActions;
}
