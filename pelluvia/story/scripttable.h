#pragma once
//------------------------------------------------------------------------------
//  Story::ScriptTable: one world-database table whose rows are grouped into
//  script blocks. Every row names its block by a GUID in the block
//  attribute; a block is the list of row indices, in the table's reader, of
//  the rows holding that GUID, in reader order.
//
//  Rules:
//  - SetTableName and SetBlockAttrId come before Open; the table must exist
//    (callers ask the database's HasTable first) and have a column for the
//    block attribute.
//  - Open reads every row into memory; the rows do not follow later changes
//    of the database until Close and Open again.
//  - Asking for a block that does not exist is the caller's error (HasBlock
//    first).
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attrid.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Db2
{
class Reader;
}

namespace Managers
{
class ScriptTemplateManager;
}

namespace Story
{
class ScriptTable : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(ScriptTable);

public:
    // a block: the row indices, in the reader, of the rows that hold one GUID
    typedef zArray<int> Block;

    // empty, with a reader of its own, closed
    ScriptTable();
    // closes an open table
    ~ScriptTable() override;

    // fatal while open
    void SetTableName(const zString& name);
    const zString& GetTableName() const;
    void SetBlockAttrId(const Attr::AttrId& attrId);
    const Attr::AttrId& GetBlockAttrId() const;

    // reads every row and groups them into blocks; fatal when the table is open already, the
    // reader does not open or the rows have no column for the block attribute
    void Open();
    // drops the rows and the blocks; nothing to do when closed
    void Close();
    bool IsOpen() const;

    bool HasBlock(const zGuid& guid) const;
    // fatal for a GUID without a block
    const Block& GetBlock(const zGuid& guid) const;
    // the table's reader; its rows are readable while the table is open
    Db2::Reader* GetReader() const;

private:
    // the manager checks a block's presence with the registry's own assertion
    friend class Managers::ScriptTemplateManager;

    // groups the reader's rows by the block attribute
    void ReadBlocks();

    zString tableName;
    Attr::AttrId blockAttrId;
    Ptr<Db2::Reader> reader;
    zDictionary<zGuid, Block> blocks;
};

//------------------------------------------------------------------------------
inline const zString& ScriptTable::GetTableName() const
{
    return this->tableName;
}

inline const Attr::AttrId& ScriptTable::GetBlockAttrId() const
{
    return this->blockAttrId;
}
}
