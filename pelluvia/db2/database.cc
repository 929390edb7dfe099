/*
 * Keeps the open flag, the settings and the ordered table list of a database, and turns catalogue
 * rows into run-time attributes. Tables enter through AddTable, or through Tables() when a back
 * end finds them in the file, and leave through DeleteTable or Close. Lookups by name all go
 * through FindTableIndex, which insists on an open database. Operations that need a storage engine
 * either stop with a fatal error or return false here.
 */
#include "db2/database.h"

#include "attr/attrid.h"
#include "db2/table.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Database, "Db2::Database", Foundation::RefCounted);

namespace Attr
{
// ReadOnly in these four lines is Attr's access value, not Database::ReadOnly, which is a file
// access mode.
const StringAttributeDefinition AttrName("AttrName", ReadOnly, zString());
const StringAttributeDefinition AttrType("AttrType", ReadOnly, zString());
const BoolAttributeDefinition AttrReadWrite("AttrReadWrite", ReadOnly, false);
const BoolAttributeDefinition AttrDynamic("AttrDynamic", ReadOnly, false);
}

namespace Db2
{
Database::Database() :
    ignoreUnknownColumns(false),
    accessMode(ReadWriteExisting),
    isOpen(false)
{
}

Database::~Database()
{
    // Close cannot be left to the destructor: it is virtual, and from here only the base version
    // would run, without the back end's file work.
    z_assert(!this->IsOpen());
}

//------------------------------------------------------------------------------
bool Database::Open()
{
    z_assert(!this->IsOpen());
    this->isOpen = true;
    return true;
}

void Database::Close()
{
    z_assert(this->IsOpen());
    // The open flag falls only after this loop, so table lookups, which assert an open database,
    // still work while the tables disconnect.
    for (int i = 0; i < this->tables.Size(); i++)
    {
        // A table that was disconnected earlier may still be in the list.
        if (this->tables[i]->IsConnected())
        {
            this->tables[i]->Disconnect(false);
        }
    }
    this->tables.Clear();
    this->isOpen = false;
}

bool Database::AttachDatabase(const zString& /*filePath*/, const zString& /*dbName*/)
{
    // No return value follows in the bool operations here, which rely on FatalError not coming
    // back.
    FatalError("Database::AttachDatabase called!");
}

void Database::DetachDatabase(const zString& /*dbName*/)
{
    FatalError("Database::DetachDatabase() called!");
}

bool Database::BeginTransaction()
{
    FatalError("Database::BeginTransaction() called!");
}

bool Database::EndTransaction()
{
    FatalError("Database::EndTransaction() called!");
}

bool Database::MoveIntoMemory()
{
    // An answer rather than a fatal error, so a caller may try this on any back end and carry on
    // with the file.
    return false;
}

bool Database::IsInMemory() const
{
    return false;
}

bool Database::WriteCopy(const zString& /*path*/)
{
    return false;
}

void Database::AddTable(Table* table)
{
    z_assert(this->IsOpen());
    z_assert(0 != table);
    // The comparison is exact, so "Items" and "items" pass as two different tables.
    z_assert(!this->HasTable(table->GetName()));
    // Listed before it is connected, so the list already holds a reference while Connect runs.
    this->tables.Append(table);
    table->Connect(this, Table::ForceCreate, false);
}

void Database::DeleteTable(const zString& tableName)
{
    int tableIndex = this->FindTableIndex(tableName);
    z_assert(InvalidIndex != tableIndex);
    // held here while it is dropped: the list may hold its last count
    Ptr<Table> table = this->tables[tableIndex];
    table->Disconnect(true);
    // The index was found before Disconnect ran, so Disconnect must not add, remove or reorder
    // tables in the list.
    this->tables.Erase(tableIndex);
}

//------------------------------------------------------------------------------
int Database::GetNumTables() const
{
    z_assert(this->IsOpen());
    return this->tables.Size();
}

Table* Database::GetTableAt(int index) const
{
    z_assert(this->IsOpen());
    return this->tables[index];
}

int Database::FindTableIndex(const zString& tableName) const
{
    z_assert(tableName.IsValid());
    z_assert(this->IsOpen());
    for (int i = 0; i < this->tables.Size(); i++)
    {
        if (this->tables[i]->GetName() == tableName)
        {
            return i;
        }
    }
    return InvalidIndex;
}

bool Database::HasTable(const zString& tableName) const
{
    // On a closed database or with an empty name this is fatal, not false.
    return InvalidIndex != this->FindTableIndex(tableName);
}

Table* Database::GetTable(const zString& tableName) const
{
    int tableIndex = this->FindTableIndex(tableName);
    z_assert(InvalidIndex != tableIndex);
    return this->tables[tableIndex];
}

//------------------------------------------------------------------------------
bool Database::IsOpen() const
{
    return this->isOpen;
}

void Database::SetFilename(const zString& name)
{
    this->filename = name;
}

const zString& Database::GetFilename() const
{
    return this->filename;
}

void Database::SetAccessMode(int mode)
{
    this->accessMode = mode;
}

int Database::GetAccessMode() const
{
    return this->accessMode;
}

void Database::SetIgnoreUnknownColumns(bool b)
{
    this->ignoreUnknownColumns = b;
}

bool Database::GetIgnoreUnknownColumns() const
{
    return this->ignoreUnknownColumns;
}

void Database::SetError(const zString& err)
{
    this->error = err;
}

const zString& Database::GetError() const
{
    return this->error;
}

//------------------------------------------------------------------------------
void Database::DefineCatalogueAttribute(const zString& attrName, const zString& typeText, bool readWrite)
{
    if (Attr::AttrId::IsValidName(attrName))
    {
        // A defined attribute keeps its own type, access and default whatever
        // the row says; a row that disagrees on the type is worth one line,
        // since its values will be read with the defined type.
        Attr::AttrId id(attrName);
        // Attr::ValueType and zVariant::Type are cast into each other by number, here and in the
        // registration below, so the two enums must keep matching values.
        zVariant::Type definedType = static_cast<zVariant::Type>(id.GetValueType());
        // "color" counts as another spelling of Vector4: a Vector4 attribute with a "color" row
        // passes silently, while a row naming a different type is logged.
        bool sameType = (typeText == zVariant::TypeToString(definedType)) ||
                        ((zVariant::Vector4 == definedType) && (typeText == "color"));
        if (!sameType)
        {
            LogPrintf("Db2: attribute '%s' is defined as '%s'; its \"_Attributes\" row says '%s' and is ignored\n",
                      attrName.Get(), zVariant::TypeToString(definedType), typeText.Get());
        }
        return;
    }
    // The row gives name, type and access but no default value.
    Attr::AttributeDefinitionBase::RegisterDynamicAttribute(
        attrName, static_cast<Attr::ValueType>(zVariant::StringToType(typeText.Get())),
        readWrite ? Attr::ReadWrite : Attr::ReadOnly);
}

zArray<Ptr<Table>>& Database::Tables()
{
    // This is the live list. A back end that appends here bypasses AddTable's checks and its
    // Connect call, so it must keep names unique and connect the tables itself.
    return this->tables;
}
}
