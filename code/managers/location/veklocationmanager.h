#pragma once
//------------------------------------------------------------------------------
//  VekLocationManager: the locations (levels) of the game world, one record
//  per row of "_Instance_Levels", and the two moves between them: switching
//  the running game to another level, and finding where an entry point of a
//  location lies (its row in "_Instance_Entry").
//
//  A level switch is only prepared here: the game state handler is told the
//  level and the application's state "Game" is requested, so the current
//  frame ends in the old level and the switch happens at the next state
//  change (the world is saved on leaving and the new level loaded on
//  entering). Until then the switch is pending: whoever darkened the screen
//  for it leaves it dark, and the new level fades in over ArrivalFadeIn
//  seconds once it is loaded (the game state does that).
//
//  OnSave writes the locations' explored and locked flags back into their
//  rows; the other columns of a row stay as the export wrote them.
//
//  Registered under its bare class name. A singleton the game state handler
//  creates for each game. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/manager.h"
#include "location/veklocation.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"

class VekLocationManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekLocationManager);

public:
    // "0 == Singleton"
    VekLocationManager();
    // "Singleton"
    ~VekLocationManager() override;
    static VekLocationManager* Instance();
    static bool HasInstance();

    // the base's, then the locations are read
    void OnActivate() override;
    // the locations are dropped (there must have been at least one), then the base's
    void OnDeactivate() override;
    void OnFrame() override;
    // the locations' flags into "_Instance_Levels"
    void OnSave() override;

    // the first location of that name, compared byte by byte; null when there is none
    Location::VekLocation* FindLocation(const zString& name) const;
    // the running game goes to the level at the next state change (name not empty)
    void ChangeLocation(const zString& locationName);
    // the level ChangeLocation sent the game to, empty before it was asked: the game leaves
    // this level at the end of the frame
    const zString& GetPendingLocation() const;
    // the "Transform" of the first "_Instance_Entry" row of the location and entry; the identity
    // for an empty entry name (no query) and, logged, for an entry no row names
    matrix44 GetEntryTransform(const zString& locationName, const zString& entryName) const;
    // the same, false (logged) when no row names the entry
    bool FindEntryTransform(const zString& locationName, const zString& entryName, matrix44& transform) const;
    // the locations in table order
    const zArray<Ptr<Location::VekLocation>>& GetLocations() const;

    // the seconds over which a level the game changed to comes out of the dark
    static constexpr double ArrivalFadeIn = 1.5;

private:
    void LoadLocations();
    void SaveLocations();
    void ClearLocations();

    static VekLocationManager* Singleton;

    zArray<Ptr<Location::VekLocation>> locations;
    zString pendingLocation;
};

//------------------------------------------------------------------------------
inline const zString& VekLocationManager::GetPendingLocation() const
{
    return this->pendingLocation;
}

inline const zArray<Ptr<Location::VekLocation>>& VekLocationManager::GetLocations() const
{
    return this->locations;
}
FOUNDATION_REGISTER_CLASS(VekLocationManager);

namespace Attr
{
// the rows of "_Instance_Entry": a named entry point of a level
extern const StringAttributeDefinition EntryName;
}
