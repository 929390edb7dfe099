#include "db2/sqlite3database.h"

#include <sqlite3.h>

#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Sqlite3Database, "Db2::Sqlite3Database", Db2::Database);

namespace Attr
{
const StringAttributeDefinition SchemaName("name", ReadOnly, zString());
const StringAttributeDefinition SchemaType("type", ReadOnly, zString());
const BoolAttributeDefinition SchemaPk("pk", ReadOnly, false);
const BoolAttributeDefinition SchemaUnique("unique", ReadOnly, false);
const IntAttributeDefinition SchemaCid("cid", ReadOnly, 0);
const IntAttributeDefinition SchemaNotNull("notnull", ReadOnly, 0);
const IntAttributeDefinition SchemaSeq("seq", ReadOnly, 0);
const IntAttributeDefinition SchemaSeqNo("seqno", ReadOnly, 0);
const BlobAttributeDefinition SchemaDefaultValue("dflt_value", ReadOnly, zBlob());
}

namespace Db2
{
Sqlite3Database::Sqlite3Database() :
    cacheSize(2000),
    tempStore(1),
    // NORMAL rather than OFF: with OFF a power loss during a commit can leave a
    // corrupt world or save file; NORMAL keeps the file consistent
    synchronous(true),
    busyTimeout(100),
    sqliteHandle(0)
{
}

Sqlite3Database::~Sqlite3Database()
{
}

//------------------------------------------------------------------------------
bool Sqlite3Database::FailOpen(const zString& error)
{
    this->SetError(error);
    Database::Close();
    return false;
}

bool Sqlite3Database::Open()
{
    z_assert(!this->IsOpen());
    z_assert(0 == this->sqliteHandle);
    z_assert(!this->GetFilename().IsEmpty());
    Database::Open();

    zFileServer2* fileServer = zFileServer2::Instance();
    const zString& filename = this->GetFilename();
    zString error;
    if (!fileServer->FileExists(filename))
    {
        if (ReadWriteCreate != this->GetAccessMode())
        {
            error.Format("Sqlite3Database::Open(): DB file '%s' doesn't exist!\n", filename.Get());
            return this->FailOpen(error);
        }
        if (!fileServer->MakePath(filename.ExtractDirName()))
        {
            error.Format("Sqlite3Database::Open(): Failed to create path for DB file '%s'!\n", filename.Get());
            return this->FailOpen(error);
        }
    }

    zString nativePath = fileServer->ManglePath(filename);
    nativePath.AnsiToUtf8();
    if (SQLITE_OK != sqlite3_open(nativePath.Get(), &this->sqliteHandle))
    {
        error = sqlite3_errmsg(this->sqliteHandle);
        sqlite3_close(this->sqliteHandle);
        this->sqliteHandle = 0;
        return this->FailOpen(error);
    }
    if (SQLITE_OK != sqlite3_busy_timeout(this->sqliteHandle, this->busyTimeout))
    {
        error = sqlite3_errmsg(this->sqliteHandle);
        sqlite3_close(this->sqliteHandle);
        this->sqliteHandle = 0;
        return this->FailOpen(error);
    }

    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    zString sql;
    sql.Format("PRAGMA cache_size=%d", this->cacheSize);
    cmd->CompileAndExecute(this, sql, 0);
    cmd->CompileAndExecute(this, this->synchronous ? "PRAGMA synchronous=ON" : "PRAGMA synchronous=OFF", 0);
    cmd->CompileAndExecute(this, (1 == this->tempStore) ? "PRAGMA temp_store=MEMORY" : "PRAGMA temp_store=FILE", 0);

    this->beginTransactionCommand = Sqlite3Command::Create();
    this->beginTransactionCommand->Compile(this, "BEGIN DEFERRED", 0);
    this->endTransactionCommand = Sqlite3Command::Create();
    this->endTransactionCommand->Compile(this, "COMMIT", 0);

    this->ReadAttributes();
    return true;
}

void Sqlite3Database::ReadAttributes()
{
    // the attributes of the catalogue's rows must be known before any table's
    // layout is read, since a column is only accepted when it names an attribute
    Ptr<ValueTable> tables = ValueTable::Create();
    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    if (!cmd->CompileAndExecute(this, "SELECT name FROM sqlite_master WHERE type='table' AND name='_Attributes'", tables))
    {
        LogPrintf("Sqlite3Database: cannot list the tables of '%s': %s\n", this->GetFilename().Get(),
                  cmd->GetError().Get());
        return;
    }
    if (0 == tables->GetNumRows())
    {
        return;
    }
    Ptr<ValueTable> rows = ValueTable::Create();
    rows->AddColumn(Attr::AttrName, false);
    rows->AddColumn(Attr::AttrType, false);
    rows->AddColumn(Attr::AttrReadWrite, false);
    if (!cmd->CompileAndExecute(this, "SELECT \"AttrName\",\"AttrType\",\"AttrReadWrite\" FROM \"_Attributes\"", rows))
    {
        LogPrintf("Sqlite3Database: cannot read the \"_Attributes\" table of '%s': %s\n", this->GetFilename().Get(),
                  cmd->GetError().Get());
        return;
    }
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        DefineCatalogueAttribute(rows->GetString(0, row), rows->GetString(1, row), rows->GetBool(2, row));
    }
}

void Sqlite3Database::Close()
{
    z_assert(this->IsOpen());
    z_assert(0 != this->sqliteHandle);
    Database::Close();
    this->beginTransactionCommand = 0;
    this->endTransactionCommand = 0;
    if (SQLITE_OK != sqlite3_close(this->sqliteHandle))
    {
        this->SetError(sqlite3_errmsg(this->sqliteHandle));
        FatalError("Sqlite3Database::Close(): Failed to close db '%s' with error '%s'\n", this->GetFilename().Get(),
                   this->GetError().Get());
    }
    this->sqliteHandle = 0;
}

//------------------------------------------------------------------------------
zString Sqlite3Database::QuoteIdentifier(const zString& name)
{
    zString quoted("\"");
    for (int i = 0; i < name.Length(); i++)
    {
        char c[3] = {name[i], 0, 0};
        if ('"' == name[i])
        {
            c[1] = '"';
        }
        quoted.Append(c);
    }
    quoted.Append("\"");
    return quoted;
}

zString Sqlite3Database::SqlIdentifier(const zString& name)
{
    bool plain = name.IsValid() && !((name[0] >= '0') && (name[0] <= '9'));
    for (int i = 0; plain && (i < name.Length()); i++)
    {
        char c = name[i];
        plain = ((c >= 'a') && (c <= 'z')) || ((c >= 'A') && (c <= 'Z')) || ((c >= '0') && (c <= '9')) || ('_' == c);
    }
    if (plain && !sqlite3_keyword_check(name.Get(), name.Length()))
    {
        return name;
    }
    return QuoteIdentifier(name);
}

bool Sqlite3Database::AttachDatabase(const zString& filePath, const zString& dbName)
{
    z_assert(this->IsOpen());
    z_assert(dbName.IsValid());
    zFileServer2* fileServer = zFileServer2::Instance();
    if (!fileServer->FileExists(filePath))
    {
        FatalError("Sqlite3Database::AttachDatabase: file '%s' doesn't exist!", filePath.Get());
    }
    zString nativePath = fileServer->ManglePath(filePath);
    nativePath.AnsiToUtf8();
    // the path is a value, the schema name an identifier: neither can change the statement
    zString sql("ATTACH DATABASE :path AS ");
    sql.Append(QuoteIdentifier(dbName));
    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    bool ok = cmd->Compile(this, sql, 0);
    if (ok)
    {
        cmd->BindString(zString("path"), nativePath);
        ok = cmd->Execute();
    }
    if (!ok)
    {
        FatalError("Sqlite3Database::AttachDatabase(%s, %s) failed with sqlite error: %s", filePath.Get(), dbName.Get(),
                   cmd->GetError().Get());
    }
    return true;
}

void Sqlite3Database::DetachDatabase(const zString& dbName)
{
    z_assert(this->IsOpen());
    z_assert(dbName.IsValid());
    zString sql("DETACH DATABASE ");
    sql.Append(QuoteIdentifier(dbName));
    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    if (!cmd->CompileAndExecute(this, sql, 0))
    {
        FatalError("Sqlite3Database::DetachDatabase(%s) failed with sqlite error: %s", dbName.Get(), cmd->GetError().Get());
    }
}

bool Sqlite3Database::BeginTransaction()
{
    if (!this->beginTransactionCommand->IsValid())
    {
        // a schema change expires prepared statements
        this->beginTransactionCommand->Compile(this, "BEGIN", 0);
    }
    bool beginTransactionExecuted = this->beginTransactionCommand->Execute();
    z_assert(beginTransactionExecuted);
    return true;
}

bool Sqlite3Database::EndTransaction()
{
    if (!this->endTransactionCommand->IsValid())
    {
        this->endTransactionCommand->Compile(this, "COMMIT", 0);
    }
    bool endTransactionExecuted = this->endTransactionCommand->Execute();
    z_assert(endTransactionExecuted);
    return true;
}

//------------------------------------------------------------------------------
void Sqlite3Database::SetCacheSize(int pages)
{
    this->cacheSize = pages;
}

void Sqlite3Database::SetTempStore(int store)
{
    this->tempStore = store;
}

void Sqlite3Database::SetSynchronous(bool b)
{
    this->synchronous = b;
}

bool Sqlite3Database::GetSynchronous() const
{
    return this->synchronous;
}

void Sqlite3Database::SetBusyTimeout(int ms)
{
    this->busyTimeout = ms;
}

sqlite3* Sqlite3Database::GetSqliteHandle() const
{
    return this->sqliteHandle;
}
}
