#pragma once
//------------------------------------------------------------------------------
//  Managers::LayerManager: the active layers of the current level.
//
//  Instance rows of the world database may belong to named layers (their
//  "_Layers" column); a level loads only the rows of its active layers. The
//  list lives in the level's own row of "_Instance_Levels" as one text, the
//  names joined by ";". The game uses layers for content that depends on the
//  graphics quality setting.
//
//  Rules:
//  - The list is read at every load pass of the game server and written back
//    at a save pass only when it changed since (dirty).
//  - Changing the list takes effect when it is applied: the game state is
//    entered again for the same level, which loads it anew. Applying outside
//    the game state does nothing and keeps the change pending.
//  - Activating a present name or deactivating an absent one changes nothing.
//  A singleton attached at application start. Main thread only.
//------------------------------------------------------------------------------
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
class LayerManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(LayerManager);

public:
    // asserts when a layer manager exists already
    LayerManager();
    ~LayerManager() override;
    // asserts when none exists
    static LayerManager* Instance();
    static bool HasInstance();

    // reads the current level's layer list (the game server's load pass)
    void OnLoad() override;
    // writes the list into the level's row when it changed (the game server's save pass)
    void OnSave() override;

    // the names must not be empty
    bool IsLayerActive(const zString& layerName) const;
    // appends the name unless present; marks the list changed when it appended
    void ActivateLayer(const zString& layerName);
    // removes the name when present and then marks the list changed
    void DeactivateLayer(const zString& layerName);
    // when changed and the game state runs: enters it again for the current level
    void ApplyLayers();

    // in activation order
    const zArray<zString>& GetActiveLayers() const;
    // changed since the list was last read or written (applying keeps it)
    bool IsDirty() const;

    // the layer list (names joined by ";") written into the level's row of the open database,
    // which is updated, not replaced; false (logged) when the level has no row or the table
    // cannot be written. Needs no layer manager.
    static bool WriteLevelLayers(const zString& levelName, const zString& layers);

private:
    static LayerManager* Singleton;

    zArray<zString> activeLayers;
    bool dirty;
};

//------------------------------------------------------------------------------
inline const zArray<zString>& LayerManager::GetActiveLayers() const
{
    return this->activeLayers;
}

inline bool LayerManager::IsDirty() const
{
    return this->dirty;
}
}
