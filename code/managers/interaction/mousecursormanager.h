#pragma once
//------------------------------------------------------------------------------
//  Managers::MouseCursorManager: the mouse cursor. The user-interaction
//  manager chooses its kind each frame; windows, the safe minigame and the
//  combine manager set it or the item at the cursor directly.
//
//  Cursor kinds (CursorKind) and the names CursorKindFromName reads (exact;
//  any other name is 12, no cursor):
//    0 "Standard", 1 "Walk", 2 "Look", 3 "Talk", 4 "LookGrab", 5 "Grab",
//    6 "Combine", 7 "Turn", 8 "Exit", 9 "Stairs", 10 the combine cursor
//    while an item is at the cursor, 11 and 13 ("System") the operating
//    system's cursor, 12 none.
//  Kinds 0 to 10 are drawn by the engine GUI's "GuiMouseCursor" widget with
//  the brush and hot spot of their row of the world's "_Template_MouseCursor"
//  (row i is kind i; "BrushName", or "BrushName800" on a display 800 pixels
//  wide, "OffsetX", "OffsetY"; every row must have "Id", "BrushName",
//  "OffsetX" and "OffsetY"), read on every level load. A kind that has no
//  row with a brush shows the operating system's cursor instead, so that a
//  world without the table never leaves the player without a pointer; rows
//  past the eleventh are logged and left out.
//
//  The item cursor: SetItemCursor hangs an item's texture at the mouse (on
//  the label the main game window hands over with SetItemCursorLabel) and
//  switches to Standard; picking the same item again puts it back. While an
//  item is at the cursor only Standard and Combine (shown as 10) are taken.
//  Over the journal, the quest log and a talk's bar (a window of play open)
//  the item stays hung but is not drawn: the arrow shows alone there.
//
//  The hotspot switch: the player's global setting, which every hotspot
//  property reads as it would light up; an entity's own show flag (set by
//  the story) is its own and is never overwritten by it. OnLoad applies the
//  application's "ShowHotspots" setting, so a loaded level follows it.
//
//  Created once with the game's application and kept across games. A
//  singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/manager.h"
#include "mathlib/vector2.h"
#include "ui/label.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

namespace Managers
{
class MouseCursorManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(MouseCursorManager);

public:
    enum CursorKind
    {
        Standard = 0,
        Walk = 1,
        Look = 2,
        Talk = 3,
        LookGrab = 4,
        Grab = 5,
        Combine = 6,
        Turn = 7,
        Exit = 8,
        Stairs = 9,
        CombineWithItem = 10,
        SystemCursor = 11,
        NoCursor = 12,
        System = 13,

        NumCursorRecords = 11,   // the kinds drawn by the GUI, one table row each
    };

    // one row of the cursor table
    struct CursorRecord
    {
        zString brushName;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };

    // fatal when one exists already
    MouseCursorManager();
    ~MouseCursorManager() override;
    // fatal when none exists
    static MouseCursorManager* Instance();
    static bool HasInstance();

    //--- manager steps ----------------------------------------------------------------------
    // the operating system's cursor, no records, no label; then the base's
    void OnDeactivate() override;
    // the item label follows the mouse, hidden while a window of play is open; then the base's
    void OnFrame() override;
    // the cursor table, the cursor again, the application's show-hotspots setting
    void OnLoad() override;

    //--- the cursor ---------------------------------------------------------------------------
    void SetCursor(int kind);
    int GetCursor() const;
    // exact; 12 for a name it does not know
    static int CursorKindFromName(const zString& name);
    // shows the current kind
    void UpdateCursor();
    // the record of the kind (0 to 10) as read from the table; empty when not read
    const CursorRecord& GetCursorRecord(int kind) const;
    // records are loaded
    bool HasCursorRecords() const;

    //--- hotspots -----------------------------------------------------------------------------
    // on a change, the flag goes into every active hotspot property
    void SetShowHotspots(bool b);
    bool GetShowHotspots() const;

    //--- the item at the cursor ---------------------------------------------------------------
    // the item of the texture name hangs at the cursor; the one shown already goes back
    void SetItemCursor(const zString& name);
    void ClearItemCursor();
    bool IsItemCursorActive() const;
    // "notSet" while no item is at the cursor
    const zString& GetItemCursorName() const;
    // the label that shows the item; not null. It is hidden and no item is at the cursor.
    void SetItemCursorLabel(UI::Label* label);
    // the same operation under the name the main game window knows it by
    void SetItemLabel(UI::Label* label);
    UI::Label* GetItemCursorLabel() const;
    // from the mouse to the item's image, in screen units
    const vector2& GetItemCursorOffset() const;

    // the world database's cursor table
    static const char* const CursorTable;

private:
    // the table's rows into the records; logged and left empty without the table
    void ReadCursorTable();

    static MouseCursorManager* Singleton;

    bool showHotspots;
    int cursorKind;
    zFixedArray<CursorRecord> cursors;
    Ptr<UI::Label> itemCursorLabel;
    bool itemCursorActive;
    zString itemCursorName;
    vector2 itemCursorOffset;
};

//------------------------------------------------------------------------------
inline int MouseCursorManager::GetCursor() const
{
    return this->cursorKind;
}

inline bool MouseCursorManager::HasCursorRecords() const
{
    return this->cursors.Size() > 0;
}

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

inline void MouseCursorManager::SetItemLabel(UI::Label* label)
{
    this->SetItemCursorLabel(label);
}

inline UI::Label* MouseCursorManager::GetItemCursorLabel() const
{
    return this->itemCursorLabel.get_unsafe();
}

inline const vector2& MouseCursorManager::GetItemCursorOffset() const
{
    return this->itemCursorOffset;
}
}

namespace Attr
{
// the cursor table's columns
extern const StringAttributeDefinition BrushName;
extern const StringAttributeDefinition BrushName800;
extern const FloatAttributeDefinition OffsetX;
extern const FloatAttributeDefinition OffsetY;
}
