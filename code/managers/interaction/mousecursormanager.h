#pragma once
//------------------------------------------------------------------------------
//  Managers::MouseCursorManager: the mouse cursor, as far as the game needs
//  it yet: the item carried at the cursor while it is being combined, and
//  the hotspot highlighting of all entities.
//
//  - SetShowHotspots writes a changed setting into the show flag of the
//    active hotspot property of every active entity; the same value again
//    writes nothing. Its OnLoad applies the application's "ShowHotspots"
//    setting, so a loaded level follows it.
//  - SetItemCursor shows an item at the cursor; picking the same item again
//    puts it back (ClearItemCursor).
//
//  The cursor images of the cursor table and their drawing come with the
//  game's user interface. Created once with the game's application and
//  kept across games. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "game/manager.h"
#include "util/zstring.h"

namespace Managers
{
class MouseCursorManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(MouseCursorManager);

public:
    // fatal when one exists already
    MouseCursorManager();
    ~MouseCursorManager() override;
    // fatal when none exists
    static MouseCursorManager* Instance();
    static bool HasInstance();

    // the application's show-hotspots setting, when there is an application
    void OnLoad() override;

    // on a change, the flag goes into every active hotspot property
    void SetShowHotspots(bool b);
    bool GetShowHotspots() const;

    // the item of the texture name hangs at the cursor; the one shown already goes back
    void SetItemCursor(const zString& name);
    void ClearItemCursor();
    bool IsItemCursorActive() const;
    // "notSet" before the first item
    const zString& GetItemCursorName() const;

private:
    static MouseCursorManager* Singleton;

    bool showHotspots;
    bool itemCursorActive;
    zString itemCursorName;
};

//------------------------------------------------------------------------------
inline bool MouseCursorManager::GetShowHotspots() const
{
    return this->showHotspots;
}

inline bool MouseCursorManager::IsItemCursorActive() const
{
    return this->itemCursorActive;
}

inline const zString& MouseCursorManager::GetItemCursorName() const
{
    return this->itemCursorName;
}
}
FOUNDATION_REGISTER_CLASS(Managers::MouseCursorManager);
