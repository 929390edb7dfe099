/*
 * Keeps one current cursor kind and shows it as the operating system's pointer, as the GUI's
 * cursor widget or not at all. Loading a level fills the records from the world database and then
 * draws the current kind from them; after that SetCursor decides whether a requested kind is
 * taken, and UpdateCursor turns it into a visibility mode, brush and hot spot. The item at the
 * cursor is a second picture, a label that OnFrame moves along with the mouse, and its active flag
 * also limits what SetCursor accepts. The label has to be handed over before an item can be seen.
 */
#include "managers/interaction/mousecursormanager.h"

#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "gfx2/zgfxserver2.h"
#include "gui/zguimousecursor.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::MouseCursorManager, "Managers::MouseCursorManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition BrushName("BrushName", ReadOnly, zString());
const StringAttributeDefinition BrushName800("BrushName800", ReadOnly, zString());
const FloatAttributeDefinition OffsetX("OffsetX", ReadOnly, 0.0f);
const FloatAttributeDefinition OffsetY("OffsetY", ReadOnly, 0.0f);
}

namespace
{
// the names in the order CursorKindFromName compares them
struct CursorName
{
    const char* name;
    int kind;
};
// Each name is paired with its kind explicitly, so the order here need not follow the enum: "Grab"
// stands before "LookGrab" although their values are 5 and 4. CombineWithItem, SystemCursor and
// NoCursor have no entry, so no name selects them directly; NoCursor is what an unmatched name
// yields.
const CursorName CursorNames[] = {
    {"Standard", Managers::MouseCursorManager::Standard}, {"Walk", Managers::MouseCursorManager::Walk},
    {"Look", Managers::MouseCursorManager::Look},         {"Talk", Managers::MouseCursorManager::Talk},
    {"Grab", Managers::MouseCursorManager::Grab},         {"LookGrab", Managers::MouseCursorManager::LookGrab},
    {"Combine", Managers::MouseCursorManager::Combine},   {"Turn", Managers::MouseCursorManager::Turn},
    {"Exit", Managers::MouseCursorManager::Exit},         {"System", Managers::MouseCursorManager::System},
    {"Stairs", Managers::MouseCursorManager::Stairs},
};

// Without a graphics server the request is dropped, while the manager's cursor kind stays as it
// was set.
void SetCursorVisibility(zGfxServer2::CursorVisibility visibility)
{
    // looked up: the game's managers also run without graphics (tools, tests)
    zGfxServer2* gfx = static_cast<zGfxServer2*>(zKernelServer::Instance()->Lookup("/sys/servers/gfx"));
    if (gfx)
    {
        gfx->SetCursorVisibility(visibility);
    }
}
}

namespace Managers
{
MouseCursorManager* MouseCursorManager::Singleton = 0;
const char* const MouseCursorManager::CursorTable = "_Template_MouseCursor";

//------------------------------------------------------------------------------
MouseCursorManager::MouseCursorManager() :
    showHotspots(true),
    cursorKind(Standard),
    itemCursorActive(false),
    itemCursorName("notSet"),
    itemCursorOffset(0.03f, 0.02f)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
MouseCursorManager::~MouseCursorManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
MouseCursorManager* MouseCursorManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool MouseCursorManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void MouseCursorManager::OnDeactivate()
{
    // The kind itself is not reset, so the next OnLoad draws it again from the new records.
    SetCursorVisibility(zGfxServer2::System);
    this->cursors.SetSize(0);
    this->itemCursorLabel = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//------------------------------------------------------------------------------
//  The journal, the quest log and a talk's bar take the mouse for their own
//  clicks, with the arrow: an item hung at the cursor stays hung, but is not
//  drawn over them, and comes back when they are gone.
//------------------------------------------------------------------------------
void MouseCursorManager::OnFrame()
{
    // Both tests are needed: SetItemCursor raises the flag even when no label has been handed
    // over.
    if (this->itemCursorActive && this->itemCursorLabel.isvalid())
    {
        const bool shown = !VekInventoryManager::IsWindowOfPlayOpen();
        // The label's own visibility is the state compared against, so this also hides a label
        // that SetItemCursor has just shown while a window of play is open.
        if (shown != this->itemCursorLabel->IsVisible())
        {
            this->itemCursorLabel->SetVisible(shown);
        }
        if (shown && UI::Server::HasInstance())
        {
            // With the constructor's offset of (0.03, 0.02), a mouse at (0.50, 0.40) puts the
            // label at (0.53, 0.42).
            this->itemCursorLabel->SetScreenPosition(UI::Server::Instance()->GetMousePos() + this->itemCursorOffset);
        }
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void MouseCursorManager::OnLoad()
{
    Game::Manager::OnLoad();
    // The table must be read before the cursor is drawn. UpdateCursor is called directly because
    // SetCursor returns early for an unchanged kind and would leave the previous level's brush on
    // the widget.
    this->ReadCursorTable();
    this->UpdateCursor();
    if (Application::VekApp::HasInstance())
    {
        this->SetShowHotspots(Application::VekApp::Instance()->GetShowHotspots());
    }
}

//------------------------------------------------------------------------------
//  A world without the table (a test world, an older export) keeps no
//  records: every GUI kind then shows the operating system's cursor.
//------------------------------------------------------------------------------
void MouseCursorManager::ReadCursorTable()
{
    // Emptied before the table test, so that a world without the table does not go on using the
    // records of the level before.
    this->cursors.SetSize(0);
    if (!Db2::Server::HasInstance() || !Db2::Server::Instance()->GetDatabase() ||
        !Db2::Server::Instance()->GetDatabase()->HasTable(CursorTable))
    {
        LogPrintf("MouseCursorManager: the world has no table '%s': the system cursor is shown\n", CursorTable);
        return;
    }
    // Sized to the full eleven whatever the table holds: with nine rows, kinds 9 and 10 keep an
    // empty brush name and fall back to the system cursor.
    this->cursors.SetSize(NumCursorRecords);
    // Only a width of exactly 800 counts; any other width, smaller ones included, takes
    // "BrushName".
    const bool narrow = Application::VekApp::HasInstance() &&
                        (800 == Application::VekApp::Instance()->GetDisplayMode().GetWidth());
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(CursorTable);
    dbReader->Open();
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        // Guards the index into the records: of 13 rows, rows 0 to 10 are read, and row 11 logs
        // the message and ends the loop.
        if (row >= NumCursorRecords)
        {
            LogPrintf("MouseCursorManager: '%s' has %d rows; the rows past the %dth are left out\n", CursorTable,
                      dbReader->GetNumRows(), int(NumCursorRecords));
            break;
        }
        dbReader->SetToRow(row);
        // "Id" must be present, but its value is not used: the position of the row decides the
        // kind, so the third row (row 2) is Look.
        z_assert(dbReader->HasAttr(Attr::Id));
        z_assert(dbReader->HasAttr(Attr::BrushName));
        z_assert(dbReader->HasAttr(Attr::OffsetX));
        z_assert(dbReader->HasAttr(Attr::OffsetY));
        CursorRecord& record = this->cursors[row];
        record.brushName = (narrow && dbReader->HasAttr(Attr::BrushName800)) ? dbReader->GetString(Attr::BrushName800)
                                                                             : dbReader->GetString(Attr::BrushName);
        record.offsetX = dbReader->GetFloat(Attr::OffsetX);
        record.offsetY = dbReader->GetFloat(Attr::OffsetY);
    }
}

//------------------------------------------------------------------------------
const MouseCursorManager::CursorRecord& MouseCursorManager::GetCursorRecord(int kind) const
{
    // Stands in for any kind without a record, which lets callers use the result without a check.
    // A reference to a real record holds only until the records are resized, by the next table
    // read or by OnDeactivate.
    static const CursorRecord empty;
    if ((kind < 0) || (kind >= this->cursors.Size()))
    {
        return empty;
    }
    return this->cursors[kind];
}

//------------------------------------------------------------------------------
void MouseCursorManager::SetCursor(int kind)
{
    if (kind == this->cursorKind)
    {
        return;
    }
    // With an item hung, a request for Walk (1) or Exit (8) leaves the cursor as it is, Combine
    // (6) is stored as 10, and Standard (0) goes through, which is how the combine cursor is left
    // again.
    if (this->itemCursorActive)
    {
        if (Combine == kind)
        {
            kind = CombineWithItem;
        }
        else if (Standard != kind)
        {
            return;
        }
    }
    this->cursorKind = kind;
    this->UpdateCursor();
}

//------------------------------------------------------------------------------
int MouseCursorManager::CursorKindFromName(const zString& name)
{
    for (const CursorName& entry : CursorNames)
    {
        if (name == entry.name)
        {
            return entry.kind;
        }
    }
    return NoCursor;
}

//------------------------------------------------------------------------------
void MouseCursorManager::UpdateCursor()
{
    // Has to come before the test against SystemCursor: NoCursor is 12 and would pass that test
    // too, showing the system pointer instead of none.
    if (NoCursor == this->cursorKind)
    {
        SetCursorVisibility(zGfxServer2::None);
        return;
    }
    const CursorRecord& record = this->GetCursorRecord(this->cursorKind);
    // Kinds 11 and 13 end here by their number; a negative kind, or one whose row was not read,
    // ends here by its empty brush name.
    if ((this->cursorKind >= SystemCursor) || record.brushName.IsEmpty())
    {
        SetCursorVisibility(zGfxServer2::System);
        return;
    }
    SetCursorVisibility(zGfxServer2::Gui);
    zGuiServer* gui = zGuiServer::InstanceOrNull();
    zGuiMouseCursor* widget = gui ? gui->ShowMouseCursor() : 0;
    // Without a GUI server or a widget nothing is set up, but the kind is kept, so a later
    // UpdateCursor can still draw it.
    if (widget)
    {
        widget->SetHotSpot(vector2(record.offsetX, record.offsetY));
        widget->UpdateRect();
        widget->SetBrush(record.brushName);
    }
}

//------------------------------------------------------------------------------
void MouseCursorManager::SetShowHotspots(bool b)
{
    // Only stores the flag; nothing is sent out from here, and users of the setting get it from
    // GetShowHotspots.
    this->showHotspots = b;
}

//------------------------------------------------------------------------------
void MouseCursorManager::SetItemCursor(const zString& name)
{
    // The name alone is not enough: the flag tells whether that item is still hung. Picking "a"
    // and then "b" swaps the texture, while picking "a" twice puts it back.
    if (this->itemCursorActive && (name == this->itemCursorName))
    {
        this->ClearItemCursor();
        return;
    }
    this->itemCursorName = name;
    if (this->itemCursorLabel.isvalid())
    {
        this->itemCursorLabel->SetTexture(name);
        this->itemCursorLabel->SetVisible(true);
        this->itemCursorLabel->OnRender();
    }
    this->itemCursorActive = true;
    // Drops a combine cursor left from the item before; Standard is accepted although the flag is
    // already up.
    this->SetCursor(Standard);
}

//------------------------------------------------------------------------------
void MouseCursorManager::ClearItemCursor()
{
    // The cursor kind is left alone: a combine cursor (10) stays until the next SetCursor, where
    // Combine is then taken as plain 6 again.
    this->itemCursorActive = false;
    if (this->itemCursorLabel.isvalid())
    {
        this->itemCursorLabel->SetVisible(false);
    }
    this->itemCursorName = "notSet";
}

//------------------------------------------------------------------------------
void MouseCursorManager::SetItemCursorLabel(UI::Label* label)
{
    z_assert(label);
    this->itemCursorLabel = label;
    this->itemCursorLabel->SetVisible(false);
    // If the flag stayed up, the next OnFrame could make the new label visible before
    // SetItemCursor had given it a texture.
    this->itemCursorActive = false;
}
}
