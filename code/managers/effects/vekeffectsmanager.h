#pragma once
//------------------------------------------------------------------------------
//  Managers::VekEffectsManager: keeps the running visual effects across
//  saving and loading. A save writes every active effect of the effect
//  server into the game database's "EffectsTable", except the screen fades
//  and black screens (GUI effects), which the set-up of the loaded level
//  starts anew. Loading a save (or continuing the profile's game) reads the
//  table; a level change, which also saves and loads the world, drops it,
//  so that the effects of the level left do not follow the player. A load
//  of a save reads the table, and the first frame after it makes
//  each effect again from the effect bank by name, at its saved transform
//  and bound to its saved target entity; an effect whose target is not
//  loaded is dropped.
//
//  Rows are keyed by the effect's name and its position among the saved
//  effects, so two running effects of one name both come back.
//
//  A singleton the game state handler creates for each game. Main thread
//  only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
class VekEffectsManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekEffectsManager);

public:
    // one saved effect; the names in quotes are its columns in "EffectsTable"
    struct EffectRecord
    {
        zString effectName;  // "EffectsName": the template's name in the effect bank
        zString target;      // "EffectsTarget": the target's "Name", or "dummy" without one
        matrix44 transform;  // "Transform": the effect's own transform (an offset when bound)
    };
    using EffectRestoreEntry = EffectRecord;

    // "0 == Singleton"
    VekEffectsManager();
    // "Singleton"
    ~VekEffectsManager() override;
    static VekEffectsManager* Instance();
    static bool HasInstance();

    // the first frame makes the effects read by OnLoad; later frames do nothing
    void OnFrame() override;
    // reads "EffectsTable" when the game database has it
    void OnLoad() override;
    // writes "EffectsTable" anew, then the base's
    void OnSave() override;

    // the effects still to be made, in table order
    const zArray<EffectRestoreEntry>& GetRestoreEntries() const;
    bool IsRestorePending() const;

private:
    static VekEffectsManager* Singleton;

    // makes one saved effect and attaches it, or drops it when its target is not loaded
    static void Restore(const EffectRestoreEntry& entry);

    bool restorePending;
    zArray<EffectRestoreEntry> restoreEntries;
};

//------------------------------------------------------------------------------
inline const zArray<VekEffectsManager::EffectRestoreEntry>& VekEffectsManager::GetRestoreEntries() const
{
    return this->restoreEntries;
}

inline bool VekEffectsManager::IsRestorePending() const
{
    return this->restorePending;
}
}

namespace Attr
{
// the columns of "EffectsTable" besides "Id" and "Transform"
extern const StringAttributeDefinition EffectsName;
extern const StringAttributeDefinition EffectsTarget;
}
