#include "db2/sqlite3database.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "db2/dataset.h"
#include "db2/sqlite3factory.h"
#include "db2/sqlite3table.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "file/zwritefailure.h"
#include "kernel/zlog.h"
#include "platform/sys/fileio.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Sqlite3Database, "Db2::Sqlite3Database", Db2::Database);

namespace
{
// how long the writability check waits for another process to let go of the file
const int WritableBusyTimeoutMs = 200;

// The kind of the connection's last failure where the file could not take a write: full,
// read-only, a journal that cannot be made beside it, a lock, an I/O error. None for any other
// failure (a statement the database cannot run: the program's fault).
zWriteFailure::Kind WriteFailureOf(sqlite3* handle)
{
    switch (sqlite3_extended_errcode(handle) & 0xff)
    {
        case SQLITE_FULL:
            return zWriteFailure::DiskFull;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        {
            const int systemError = sqlite3_system_errno(handle);
            return systemError ? zWriteFailure::OfErrorNumber(systemError) : zWriteFailure::CannotWrite;
        }
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return zWriteFailure::CannotWrite;
        default:
            return zWriteFailure::None;
    }
}

// a connection of a check's own to the file; null with the reason when it cannot be opened
sqlite3* OpenForCheck(const zString& filename, int flags, zString& error)
{
    zString nativePath = zFileServer2::Instance()->ManglePath(filename);
    nativePath.AnsiToUtf8();
    sqlite3* handle = 0;
    if (SQLITE_OK != sqlite3_open_v2(nativePath.Get(), &handle, flags, 0))
    {
        error = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        return 0;
    }
    return handle;
}

// Reads that run one statement after another, each in a transaction of its own, take and give
// back the file's lock and look for a journal around every statement. Opening and checking a
// file run hundreds of them (every table's layout, every table's cells): one read transaction
// around them takes the lock once. Ended as it goes out of scope.
class ReadTransaction
{
public:
    explicit ReadTransaction(sqlite3* handle) :
        handle(handle),
        begun(SQLITE_OK == sqlite3_exec(handle, "BEGIN", 0, 0, 0))
    {
    }
    ~ReadTransaction()
    {
        if (this->begun)
        {
            sqlite3_exec(this->handle, "COMMIT", 0, 0, 0);
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* handle;
    bool begun;
};
}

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
    // FULL rather than OFF: with OFF a power loss during a commit can leave a corrupt world
    // or save file (see Open)
    synchronous(true),
    busyTimeout(100),
    sqliteHandle(0),
    transactionDepth(0),
    writeFailed(false),
    inMemory(false)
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
    // a connection that only reads cannot write either: whatever goes wrong above it, the file
    // (a save being looked at) stays as it is
    const int flags = (ReadOnly == this->GetAccessMode()) ? SQLITE_OPEN_READONLY
                                                          : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (SQLITE_OK != sqlite3_open_v2(nativePath.Get(), &this->sqliteHandle, flags, 0))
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
    // FULL, not the NORMAL that ON names: with the rollback journal, NORMAL leaves a window in
    // which a power cut during a commit can damage the file, and the current game is committed
    // at every door; FULL syncs the journal's header too, so the file holds the last whole save
    cmd->CompileAndExecute(this, this->synchronous ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", 0);
    cmd->CompileAndExecute(this, (1 == this->tempStore) ? "PRAGMA temp_store=MEMORY" : "PRAGMA temp_store=FILE", 0);
    // a statement still prepared would keep a failed open from closing the connection
    cmd = 0;

    this->beginTransactionCommand = Sqlite3Command::Create();
    this->beginTransactionCommand->Compile(this, "BEGIN DEFERRED", 0);
    this->endTransactionCommand = Sqlite3Command::Create();
    this->endTransactionCommand->Compile(this, "COMMIT", 0);

    bool tablesRead;
    {
        ReadTransaction reading(this->sqliteHandle);
        tablesRead = this->ReadTables(error);
    }
    if (!tablesRead)
    {
        this->beginTransactionCommand = 0;
        this->endTransactionCommand = 0;
        sqlite3_close(this->sqliteHandle);
        this->sqliteHandle = 0;
        return this->FailOpen(error);
    }
    return true;
}

bool Sqlite3Database::ReadTables(zString& error)
{
    z_assert(0 == this->GetNumTables());
    Ptr<ValueTable> names = ValueTable::Create();
    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    if (!cmd->CompileAndExecute(this, "SELECT name FROM sqlite_master WHERE type='table'", names))
    {
        // a file that is no database (or a damaged one) fails here first
        error = cmd->GetError();
        return false;
    }
    // the catalogue's attributes must be known before any other table's layout is
    // read, since a column is only accepted when it names an attribute
    int attributesRow = InvalidIndex;
    for (int row = 0; (row < names->GetNumRows()) && (InvalidIndex == attributesRow); row++)
    {
        if (names->GetString(0, row) == "_Attributes")
        {
            attributesRow = row;
        }
    }
    if (InvalidIndex != attributesRow)
    {
        this->ReadAttributes(this->ConnectTable(names->GetString(0, attributesRow)));
    }
    for (int row = 0; row < names->GetNumRows(); row++)
    {
        const zString& name = names->GetString(0, row);
        // SQLite's own tables (sequences, statistics) hold no attributes
        if ((row != attributesRow) && !zString::MatchPattern(name, "sqlite_*"))
        {
            this->ConnectTable(name);
        }
    }
    return true;
}

Table* Sqlite3Database::ConnectTable(const zString& name)
{
    Ptr<Table> table = Sqlite3Factory::Instance()->CreateTable();
    table->SetName(name);
    this->Tables().Append(table);
    table->Connect(this, Table::AssumeExists, this->GetIgnoreUnknownColumns());
    return table;
}

void Sqlite3Database::ReadAttributes(Table* attrTable)
{
    z_assert(0 != attrTable);
    if (!attrTable->HasColumn(Attr::AttrName) || !attrTable->HasColumn(Attr::AttrType))
    {
        LogPrintf("Sqlite3Database: the \"_Attributes\" table of '%s' has no \"AttrName\" or \"AttrType\" column\n",
                  this->GetFilename().Get());
        return;
    }
    Ptr<Dataset> dataset = attrTable->CreateDataset();
    dataset->AddAllTableColumns();
    dataset->PerformQuery(false);
    ValueTable* rows = dataset->GetValueTable();
    int nameCol = rows->GetColumnIndex(Attr::AttrName);
    int typeCol = rows->GetColumnIndex(Attr::AttrType);
    int readWriteCol = rows->HasColumn(Attr::AttrReadWrite) ? rows->GetColumnIndex(Attr::AttrReadWrite) : InvalidIndex;
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        bool readWrite = (InvalidIndex != readWriteCol) && rows->GetBool(readWriteCol, row);
        DefineCatalogueAttribute(rows->GetString(nameCol, row), rows->GetString(typeCol, row), readWrite);
    }
}

void Sqlite3Database::Close()
{
    z_assert(this->IsOpen());
    z_assert(0 != this->sqliteHandle);
    Database::Close();
    z_assert(0 == this->transactionDepth);
    this->resetAtCommit.Clear();
    this->writeFailed = false;
    this->inMemory = false;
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
namespace
{
// one checking query's rows as texts; false with SQLite's message
bool QueryTexts(sqlite3* handle, const zString& sql, const char* bound, std::vector<std::vector<std::string>>& rows,
                zString& error)
{
    rows.clear();
    sqlite3_stmt* stmt = 0;
    if (SQLITE_OK != sqlite3_prepare_v2(handle, sql.Get(), -1, &stmt, 0))
    {
        error = sqlite3_errmsg(handle);
        return false;
    }
    if (0 != bound)
    {
        sqlite3_bind_text(stmt, 1, bound, -1, SQLITE_TRANSIENT);
    }
    int err;
    while (SQLITE_ROW == (err = sqlite3_step(stmt)))
    {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); i++)
        {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            row.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(row);
    }
    if (SQLITE_DONE != err)
    {
        error = sqlite3_errmsg(handle);
    }
    sqlite3_finalize(stmt);
    return SQLITE_DONE == err;
}

// the value type of an "_Attributes" type text, or -1 for a text the variant does not know
int TypeOfText(const std::string& text)
{
    static const char* const names[] = {"void",   "int",    "float",    "bool", "vector3", "vector4",
                                        "color", "string", "matrix44", "blob", "guid"};
    for (const char* name : names)
    {
        if (text == name)
        {
            return zVariant::StringToType(name);
        }
    }
    return -1;
}

// How a column's cells must be stored for the attribute's type to read them: SQLite's storage
// class and, for the fixed-size values, the blob's length (0: any). NULL is always allowed.
struct CellType
{
    int storage;
    int blobSize;
};

bool CellTypeOf(Attr::ValueType type, CellType& cell)
{
    switch (type)
    {
        case Attr::IntType:
        case Attr::BoolType:
            cell = {SQLITE_INTEGER, 0};
            return true;
        case Attr::FloatType:
            cell = {SQLITE_FLOAT, 0};
            return true;
        case Attr::StringType:
            cell = {SQLITE_TEXT, 0};
            return true;
        case Attr::Vector3Type:
            cell = {SQLITE_BLOB, 12};
            return true;
        case Attr::Vector4Type:
        case Attr::GuidType:
            cell = {SQLITE_BLOB, 16};
            return true;
        case Attr::Matrix44Type:
            cell = {SQLITE_BLOB, 64};
            return true;
        case Attr::BlobType:
            cell = {SQLITE_BLOB, 0};
            return true;
        default:
            return false;
    }
}

// The number of the table's rows with a cell its column's type cannot read, -1 with SQLite's
// message. The cells are looked at here rather than by a condition in the query: a condition
// per column made the query's text long, and compiling it cost more than reading the rows.
long long CountWrongRows(sqlite3* handle, const zString& tableName, const std::vector<zString>& columns,
                         const std::vector<CellType>& cells, zString& error)
{
    zString sql("SELECT ");
    for (size_t i = 0; i < columns.size(); i++)
    {
        if (i > 0)
        {
            sql.Append(",");
        }
        sql.Append(Sqlite3Database::QuoteIdentifier(columns[i]));
    }
    sql.Append(" FROM ");
    sql.Append(Sqlite3Database::QuoteIdentifier(tableName));
    sqlite3_stmt* stmt = 0;
    if (SQLITE_OK != sqlite3_prepare_v2(handle, sql.Get(), -1, &stmt, 0))
    {
        error = sqlite3_errmsg(handle);
        return -1;
    }
    long long wrongRows = 0;
    int err;
    while (SQLITE_ROW == (err = sqlite3_step(stmt)))
    {
        for (size_t i = 0; i < cells.size(); i++)
        {
            // the storage class is asked first: asking for the bytes converts nothing of a blob
            int storage = sqlite3_column_type(stmt, static_cast<int>(i));
            if ((SQLITE_NULL != storage) &&
                ((storage != cells[i].storage) ||
                 ((0 != cells[i].blobSize) && (sqlite3_column_bytes(stmt, static_cast<int>(i)) != cells[i].blobSize))))
            {
                wrongRows++;
                break;
            }
        }
    }
    if (SQLITE_DONE != err)
    {
        error = sqlite3_errmsg(handle);
        wrongRows = -1;
    }
    sqlite3_finalize(stmt);
    return wrongRows;
}

bool CheckOpenFile(sqlite3* handle, zString& error)
{
    std::vector<std::vector<std::string>> rows;
    if (!QueryTexts(handle, "PRAGMA quick_check", 0, rows, error))
    {
        return false;
    }
    if ((rows.size() != 1) || (rows[0].size() != 1) || (rows[0][0] != "ok"))
    {
        error.Format("damaged: %s", rows.empty() || rows[0].empty() ? "?" : rows[0][0].c_str());
        return false;
    }
    std::vector<std::vector<std::string>> tables;
    if (!QueryTexts(handle, "SELECT name FROM sqlite_master WHERE type='table'", 0, tables, error))
    {
        return false;
    }
    // the types the file itself defines, for names not defined yet
    zDictionary<zString, int> fileTypes;
    for (const std::vector<std::string>& table : tables)
    {
        if (table[0] != "_Attributes")
        {
            continue;
        }
        if (!QueryTexts(handle, "SELECT \"AttrName\",\"AttrType\" FROM \"_Attributes\"", 0, rows, error))
        {
            return false;
        }
        for (const std::vector<std::string>& row : rows)
        {
            if (row[0].empty())
            {
                error.Format("\"_Attributes\" holds a row without a name (type '%s')", row[1].c_str());
                return false;
            }
            int type = TypeOfText(row[1]);
            if (type < 0)
            {
                error.Format("\"_Attributes\" row '%s' names the unknown type '%s'", row[0].c_str(), row[1].c_str());
                return false;
            }
            if (!fileTypes.Contains(row[0].c_str()))
            {
                fileTypes.Add(row[0].c_str(), type);
            }
        }
    }
    // every table's columns in one query: a query per table cost more to compile than to run
    std::vector<std::vector<std::string>> columns;
    if (!QueryTexts(handle,
                    "SELECT m.\"name\",c.\"name\" FROM sqlite_master AS m, pragma_table_info(m.\"name\") AS c "
                    "WHERE m.\"type\"='table'",
                    0, columns, error))
    {
        return false;
    }
    std::map<std::string, std::vector<std::string>> columnsOfTables;
    for (const std::vector<std::string>& column : columns)
    {
        columnsOfTables[column[0]].push_back(column[1]);
    }
    for (const std::vector<std::string>& table : tables)
    {
        zString tableName(table[0].c_str());
        if (zString::MatchPattern(tableName, "sqlite_*"))
        {
            continue;
        }
        std::vector<zString> checked;
        std::vector<CellType> cells;
        for (const std::string& column : columnsOfTables[table[0]])
        {
            zString columnName(column.c_str());
            int type = -1;
            if (Attr::AttrId::IsValidName(columnName))
            {
                type = Attr::AttrId(columnName).GetValueType();
            }
            else if (fileTypes.Contains(columnName))
            {
                type = fileTypes[columnName];
            }
            CellType cell;
            if ((type >= 0) && CellTypeOf(static_cast<Attr::ValueType>(type), cell))
            {
                checked.push_back(columnName);
                cells.push_back(cell);
            }
        }
        if (cells.empty())
        {
            continue;
        }
        long long wrongRows = CountWrongRows(handle, tableName, checked, cells, error);
        if (wrongRows < 0)
        {
            return false;
        }
        if (wrongRows > 0)
        {
            error.Format("table '%s' holds %lld rows with values of the wrong type", tableName.Get(), wrongRows);
            return false;
        }
    }
    return true;
}
}

//------------------------------------------------------------------------------
//  The header's page count is trusted only where SQLite itself trusts it: it
//  is not zero, and the file's change counter equals the "version valid for"
//  number written with it. Older writers left the count stale; for their
//  files the size tells nothing, and only the header is checked.
//------------------------------------------------------------------------------
bool Sqlite3Database::LooksWhole(const zString& filename, zString& error)
{
    static const char Magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0};
    const int HeaderSize = 100;
    unsigned char header[HeaderSize] = {0};
    zFile* file = zFileServer2::Instance()->NewFileObject();
    bool read = false;
    long long fileSize = 0;
    if (file->Open(filename, "rb"))
    {
        fileSize = file->GetSize();
        read = file->Read(header, HeaderSize) == HeaderSize;
        file->Close();
    }
    file->Release();
    if (!read)
    {
        error = "it is too short for a database's header, or cannot be read";
        return false;
    }
    if (0 != memcmp(header, Magic, sizeof(Magic)))
    {
        error = "it is no SQLite database";
        return false;
    }
    auto bigEndian = [&header](int at, int bytes) {
        unsigned long long v = 0;
        for (int i = 0; i < bytes; i++)
        {
            v = (v << 8) | header[at + i];
        }
        return v;
    };
    // 512 to 32768 bytes, a power of two; 1 stands for 65536
    unsigned long long pageSize = bigEndian(16, 2);
    pageSize = (1 == pageSize) ? 65536 : pageSize;
    if ((pageSize < 512) || (pageSize > 65536) || (0 != (pageSize & (pageSize - 1))))
    {
        error.Format("its header names no valid page size (%llu)", pageSize);
        return false;
    }
    const unsigned long long pageCount = bigEndian(28, 4);
    const bool countValid = (0 != pageCount) && (bigEndian(24, 4) == bigEndian(92, 4));
    if (countValid && ((unsigned long long)fileSize < pageCount * pageSize))
    {
        error.Format("it holds %lld bytes where its header counts %llu pages of %llu bytes: it was cut short",
                     fileSize, pageCount, pageSize);
        return false;
    }
    return true;
}

bool Sqlite3Database::CheckFile(const zString& filename, zString& error)
{
    sqlite3* handle = OpenForCheck(filename, SQLITE_OPEN_READONLY, error);
    if (!handle)
    {
        return false;
    }
    bool ok;
    {
        ReadTransaction reading(handle);
        ok = CheckOpenFile(handle, error);
    }
    sqlite3_close(handle);
    return ok;
}

void Sqlite3Database::SettleFile(const zString& filename)
{
    // what a stopped commit leaves lies in a journal beside the file: without one the file is
    // settled already, and opening it would only cost the time of reading its catalogue
    zFileServer2* fileServer = zFileServer2::Instance();
    zString journal = filename;
    journal.Append("-journal");
    zString log = filename;
    log.Append("-wal");
    if (!fileServer->FileExists(journal) && !fileServer->FileExists(log))
    {
        return;
    }
    zString nativePath = fileServer->ManglePath(filename);
    nativePath.AnsiToUtf8();
    sqlite3* handle = 0;
    if (SQLITE_OK == sqlite3_open_v2(nativePath.Get(), &handle, SQLITE_OPEN_READWRITE, 0))
    {
        // the first read takes the shared lock, and with it SQLite rolls a hot journal back
        sqlite3_exec(handle, "PRAGMA schema_version", 0, 0, 0);
    }
    sqlite3_close(handle);
}

//------------------------------------------------------------------------------
//  A game is only found unwritable when it saves, which is far too late to go
//  back: so a change is tried at once and rolled back. Setting the user
//  version to the value it has changes the first page, which must go to the
//  journal beside the file first: a read-only file, a folder that refuses the
//  journal, a full disk and a lock of another process all show here.
//------------------------------------------------------------------------------
bool Sqlite3Database::CheckWritable(const zString& filename, zString& error)
{
    zWriteFailure::Kind kind;
    return CheckWritable(filename, error, kind);
}

bool Sqlite3Database::CheckWritable(const zString& filename, zString& error, zWriteFailure::Kind& kind)
{
    kind = zWriteFailure::CannotWrite;
    sqlite3* handle = OpenForCheck(filename, SQLITE_OPEN_READWRITE, error);
    if (!handle)
    {
        return false;
    }
    bool ok = false;
    if (sqlite3_db_readonly(handle, "main") != 0)
    {
        error = "the file is read-only";
    }
    else
    {
        sqlite3_busy_timeout(handle, WritableBusyTimeoutMs);
        sqlite3_stmt* stmt = 0;
        int version = 0;
        if ((SQLITE_OK == sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &stmt, 0)) &&
            (SQLITE_ROW == sqlite3_step(stmt)))
        {
            version = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        zString change;
        change.Format("PRAGMA user_version=%d", version);
        ok = (SQLITE_OK == sqlite3_exec(handle, "BEGIN IMMEDIATE", 0, 0, 0)) &&
             (SQLITE_OK == sqlite3_exec(handle, change.Get(), 0, 0, 0));
        if (!ok)
        {
            error = sqlite3_errmsg(handle);
            const zWriteFailure::Kind failure = WriteFailureOf(handle);
            kind = (zWriteFailure::None == failure) ? zWriteFailure::CannotWrite : failure;
        }
        sqlite3_exec(handle, "ROLLBACK", 0, 0, 0);
    }
    sqlite3_close(handle);
    return ok;
}

//------------------------------------------------------------------------------
namespace
{
// name between two quote characters, each inner one doubled
zString Quote(const zString& name, char quote)
{
    zString quoted;
    quoted.Reserve(name.Length() + 3);
    char q[2] = {quote, 0};
    quoted.Append(q);
    for (int i = 0; i < name.Length(); i++)
    {
        char c[3] = {name[i], 0, 0};
        if (quote == name[i])
        {
            c[1] = quote;
        }
        quoted.Append(c);
    }
    quoted.Append(q);
    return quoted;
}
}

zString Sqlite3Database::QuoteIdentifier(const zString& name)
{
    return Quote(name, '"');
}

zString Sqlite3Database::QuoteLiteral(const zString& name)
{
    return Quote(name, '\'');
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

//------------------------------------------------------------------------------
//  A write that fails inside a transaction dooms it: the writes after it are
//  skipped, and the outermost end rolls the whole of it back, so that the
//  file keeps the last transaction that was committed whole. The value
//  tables written in it keep their changes marked until then: a transaction
//  rolled back and written again (into memory) writes them all again.
//------------------------------------------------------------------------------
bool Sqlite3Database::BeginTransaction()
{
    if (this->transactionDepth++ > 0)
    {
        return !this->writeFailed;
    }
    z_assert(!this->writeFailed);
    if (!this->beginTransactionCommand->IsValid())
    {
        // a schema change expires prepared statements
        this->beginTransactionCommand->Compile(this, "BEGIN", 0);
    }
    if (!this->beginTransactionCommand->Execute() && !this->NoteWriteFailure("BEGIN"))
    {
        FatalError("Sqlite3Database::BeginTransaction(): '%s': %s\n", this->GetFilename().Get(),
                   this->beginTransactionCommand->GetError().Get());
    }
    return !this->writeFailed;
}

bool Sqlite3Database::EndTransaction()
{
    z_assert(this->transactionDepth > 0);
    if (--this->transactionDepth > 0)
    {
        return !this->writeFailed;
    }
    if (!this->writeFailed)
    {
        if (!this->endTransactionCommand->IsValid())
        {
            this->endTransactionCommand->Compile(this, "COMMIT", 0);
        }
        if (!this->endTransactionCommand->Execute() && !this->NoteWriteFailure("COMMIT"))
        {
            FatalError("Sqlite3Database::EndTransaction(): '%s': %s\n", this->GetFilename().Get(),
                       this->endTransactionCommand->GetError().Get());
        }
    }
    if (this->writeFailed)
    {
        // SQLite may have rolled back already (a full disk, an I/O error); what is still open
        // is rolled back here
        if (!sqlite3_get_autocommit(this->sqliteHandle))
        {
            sqlite3_exec(this->sqliteHandle, "ROLLBACK", 0, 0, 0);
        }
        this->resetAtCommit.Clear();
        this->writeFailed = false;
        this->MendTablesAfterRollback();
        return false;
    }
    for (int i = 0; i < this->resetAtCommit.Size(); i++)
    {
        this->resetAtCommit[i]->ResetModifiedState();
    }
    this->resetAtCommit.Clear();
    return true;
}

bool Sqlite3Database::InTransaction() const
{
    return this->transactionDepth > 0;
}

bool Sqlite3Database::IsWriteFailed() const
{
    return this->writeFailed;
}

void Sqlite3Database::ResetAtCommit(ValueTable* values)
{
    z_assert(this->InTransaction());
    this->resetAtCommit.Append(values);
}

//------------------------------------------------------------------------------
//  The codes below are what a file that cannot take the write gives: full,
//  read-only, a journal that cannot be made beside it, a lock, an I/O error.
//  Any other failure (a statement the database cannot run) is the program's
//  fault and stays fatal with the caller.
//------------------------------------------------------------------------------
bool Sqlite3Database::NoteWriteFailure(const char* what)
{
    const zWriteFailure::Kind kind = WriteFailureOf(this->sqliteHandle);
    if (zWriteFailure::None == kind)
    {
        return false;
    }
    zString text;
    text.Format("the database '%s' (%s: %s)", this->GetFilename().Get(), what, sqlite3_errmsg(this->sqliteHandle));
    zWriteFailure::Note(kind, text.Get());
    if (this->InTransaction())
    {
        this->writeFailed = true;
    }
    return true;
}

//------------------------------------------------------------------------------
//  SQLite copies the file's pages into memory and reopens the connection's
//  main database on them; the prepared statements compile again on their
//  next run. The file itself is closed, as it was last committed.
//------------------------------------------------------------------------------
bool Sqlite3Database::MoveIntoMemory()
{
    z_assert(this->IsOpen());
    z_assert(!this->InTransaction());
    if (this->inMemory)
    {
        return true;
    }
    if (!sqlite3_get_autocommit(this->sqliteHandle))
    {
        sqlite3_exec(this->sqliteHandle, "ROLLBACK", 0, 0, 0);
    }
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(this->sqliteHandle, "main", &size, 0);
    if (!image)
    {
        LogPrintf("Sqlite3Database::MoveIntoMemory(): '%s' cannot be read: %s\n", this->GetFilename().Get(),
                  sqlite3_errmsg(this->sqliteHandle));
        return false;
    }
    if (SQLITE_OK != sqlite3_deserialize(this->sqliteHandle, "main", image, size, size,
                                         SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE))
    {
        LogPrintf("Sqlite3Database::MoveIntoMemory(): '%s' cannot be held in memory: %s\n",
                  this->GetFilename().Get(), sqlite3_errmsg(this->sqliteHandle));
        return false;
    }
    // The pragmas read as tables (the tables' layouts) are kept by the connection with the schema
    // of the file they were first used on, which the move freed: dropped, each is made again on
    // its next use, on the memory's schema
    for (const char* pragma : {"pragma_table_info", "pragma_index_list", "pragma_index_info"})
    {
        sqlite3_create_module(this->sqliteHandle, pragma, 0, 0);
    }
    this->inMemory = true;
    this->MendTablesAfterRollback();
    LogPrintf("Sqlite3Database: '%s' is written in memory from now on; the file stays as it was\n",
              this->GetFilename().Get());
    return true;
}

//------------------------------------------------------------------------------
//  The list of tables follows the file again: a table dropped in the rolled-
//  back transaction is in the file and joins the list, a table made in it is
//  made again.
//------------------------------------------------------------------------------
void Sqlite3Database::MendTablesAfterRollback()
{
    Ptr<ValueTable> names = ValueTable::Create();
    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    if (!cmd->CompileAndExecute(this, "SELECT name FROM sqlite_master WHERE type='table'", names))
    {
        LogPrintf("Sqlite3Database: the tables of '%s' cannot be listed: %s\n", this->GetFilename().Get(),
                  cmd->GetError().Get());
        return;
    }
    for (int row = 0; row < names->GetNumRows(); row++)
    {
        const zString& name = names->GetString(0, row);
        if (!zString::MatchPattern(name, "sqlite_*") && !this->HasTable(name))
        {
            this->ConnectTable(name);
        }
    }
    for (int i = 0; i < this->GetNumTables(); i++)
    {
        static_cast<Sqlite3Table*>(this->GetTableAt(i))->MendAfterRollback();
    }
}

bool Sqlite3Database::IsInMemory() const
{
    return this->inMemory;
}

//------------------------------------------------------------------------------
//  SQLite writes the copy but does not sync it: it is synced here before its
//  name replaces the old file's, so a power cut leaves the one or the other.
//------------------------------------------------------------------------------
bool Sqlite3Database::WriteCopy(const zString& path)
{
    z_assert(this->IsOpen());
    z_assert(!this->InTransaction());
    const std::string target = zFileServer2::Instance()->ManglePath(path).Get();
    // ":" never stands in a save or profile name, so the new file cannot be taken for one
    const std::string temp = target + ":part";
    platform::RemoveFile(temp);
    zString tempPath(temp.c_str());
    tempPath.AnsiToUtf8();
    sqlite3_stmt* stmt = 0;
    bool ok = SQLITE_OK == sqlite3_prepare_v2(this->sqliteHandle, "VACUUM main INTO ?", -1, &stmt, 0);
    if (ok)
    {
        sqlite3_bind_text(stmt, 1, tempPath.Get(), -1, SQLITE_TRANSIENT);
        ok = SQLITE_DONE == sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (!ok)
    {
        this->NoteWriteFailure("VACUUM INTO");
    }
    if (ok)
    {
        // opened to read: writing would cut it; a sync of a descriptor to read syncs the file too
        const int fd = platform::OpenFile(temp, platform::FileRead);
        ok = (fd >= 0) && platform::SyncFile(fd);
        if (fd >= 0)
        {
            platform::CloseFile(fd);
        }
        ok = ok && platform::ReplaceFile(temp, target);
        if (!ok)
        {
            zWriteFailure::NoteErrorNumber(errno, path.Get());
        }
    }
    if (!ok)
    {
        platform::RemoveFile(temp);
        LogPrintf("Sqlite3Database::WriteCopy(): '%s' could not be written; it is left as it was\n", path.Get());
    }
    return ok;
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
