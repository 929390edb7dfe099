#pragma once
//------------------------------------------------------------------------------
//  Managers::ScriptTemplateManager: a registry of script tables, world-
//  database tables whose rows are grouped into script blocks keyed by a GUID
//  attribute. Story code asks it for the block of a GUID in a named table.
//
//  Rules:
//  - The framework registers no table itself: game managers call AddTable
//    when they are activated, and a derived manager may do so in
//    SetupTables, which runs at every activation.
//  - A name is registered once; adding it again changes nothing and does not
//    read the rows again.
//  - Tables keep their rows in memory until deactivation or a reload; the
//    game state reloads them all when it is entered from the menus, so that
//    they follow the world database opened then.
//  - Asking for a block of an unregistered table, or a block the table does
//    not have, is the caller's error.
//
//  A singleton attached to the game server at start-up. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attrid.h"
#include "foundation/ptr.h"
#include "game/manager.h"
#include "story/scripttable.h"
#include "util/zdictionary.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Db2
{
class Reader;
}

namespace Managers
{
class ScriptTemplateManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(ScriptTemplateManager);

public:
    // fatal when one exists already
    ScriptTemplateManager();
    ~ScriptTemplateManager() override;
    // fatal when none exists
    static ScriptTemplateManager* Instance();
    static bool HasInstance();

    // SetupTables, then the base's
    void OnActivate() override;
    // closes every table, then the base's
    void OnDeactivate() override;

    //--- virtual operations after the manager's ------------------------------------------
    // the table must be registered; whether it has a block for the GUID
    virtual bool HasBlock(const zString& tableName, const zGuid& guid) const;
    // the table must be registered and have the block: the block's row indices in its reader
    virtual const Story::ScriptTable::Block& GetBlock(const zString& tableName, const zGuid& guid) const;
    // the table's reader, or null when the name is not registered
    virtual Db2::Reader* GetReader(const zString& tableName) const;
    virtual bool HasTable(const zString& tableName) const;
    // registers and opens the world database's table of that name, its rows grouped by the
    // block attribute; nothing when the name is registered already; fatal when the database
    // has no such table
    virtual void AddTable(const zString& tableName, const Attr::AttrId& blockAttrId);
    // the table must be registered; re-reads its rows
    virtual void ReloadTable(const zString& tableName);
    // empty; derived managers register their tables here
    virtual void SetupTables();

    // closes every table and empties the registry
    void CloseAllTables();
    // CloseAllTables, then SetupTables
    void ReloadAllTables();

private:
    static ScriptTemplateManager* Singleton;

    // by table name
    zDictionary<zString, Ptr<Story::ScriptTable>> reader;
};
}
