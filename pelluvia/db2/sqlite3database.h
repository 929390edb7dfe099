#pragma once
//------------------------------------------------------------------------------
//  Db2::Sqlite3Database: the database on one SQLite file. Open connects with
//  fixed pragmas, precompiles the transaction statements, reads the dynamic
//  attribute definitions of the "_Attributes" table and lists the tables; Close finalizes
//  everything and closes the connection.
//
//  Rules:
//  - A database opened ReadOnly gets a connection that cannot write: a change
//    tried through it fails and the file stays as it is.
//  - Open never stops the program for a missing, unopenable or unlistable file: it
//    returns false with the reason in the error text and leaves the
//    database closed.
//  - No outside text becomes SQL: an attached file's path is bound as a
//    value, schema names are quoted as identifiers.
//  - Transactions nest: a write that brings its own (a table's commit) inside
//    a larger one (a save of the whole world) joins it, and only the outermost
//    end commits, so that the larger write reaches the file whole or not at
//    all.
//  - A write the file cannot take (a full disk, a read-only file or folder, a
//    lock) never stops the program: it is noted (zWriteFailure) and logged,
//    the rest of its transaction is skipped and the outermost end rolls it
//    back and answers false. What the program does then is the caller's: it
//    may move the database into memory, where the game goes on unkept.
//  - One connection, main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "db2/database.h"
#include "db2/sqlite3command.h"
#include "db2/valuetable.h"
#include "file/zwritefailure.h"

struct sqlite3;

namespace Db2
{
class Sqlite3Database : public Database
{
    FOUNDATION_DECLARE_CLASS(Sqlite3Database);

public:
    Sqlite3Database();
    ~Sqlite3Database() override;

    bool Open() override;
    void Close() override;
    // attaches another file under a schema name; a missing file or a failure is fatal
    bool AttachDatabase(const zString& filePath, const zString& dbName) override;
    void DetachDatabase(const zString& dbName) override;
    // the outermost begins the transaction, one inside it joins it; false once the transaction
    // cannot be written
    bool BeginTransaction() override;
    // the outermost commits, or rolls back a transaction a write failed in; false then
    bool EndTransaction() override;
    // the file's content copied into memory, where every later write goes; the file stays as it
    // was last committed. False (logged) when it cannot be read. Outside a transaction
    bool MoveIntoMemory() override;
    bool IsInMemory() const override;
    // the database as it stands written whole into the file at path, which it replaces in one
    // step; false (noted, logged, the file left as it was) when it cannot be
    bool WriteCopy(const zString& path) override;

    //--- for the tables' writes -----------------------------------------------------
    bool InTransaction() const;
    // a write of the open transaction failed: the writes after it are skipped
    bool IsWriteFailed() const;
    // whether the connection's last failure was one of a file that cannot take the write; if so
    // it is noted and the open transaction doomed. False for any other failure (the caller's
    // fault to report)
    bool NoteWriteFailure(const char* what);
    // the value table's changes are marked written when the outermost transaction commits, and
    // stay marked when it is rolled back
    void ResetAtCommit(ValueTable* values);

    //--- pragmas, set before Open -----------------------------------------------
    void SetCacheSize(int pages);
    // 1: temporary tables in memory, otherwise in files
    void SetTempStore(int store);
    // true: the file and its journal are synced at every commit (FULL), false: never (OFF)
    void SetSynchronous(bool b);
    bool GetSynchronous() const;
    // milliseconds SQLite waits for a locked file before reporting it busy
    void SetBusyTimeout(int ms);

    // the connection while open, else null; owned by the database
    sqlite3* GetSqliteHandle() const;

    // whether the file is a whole SQLite database whose "_Attributes" rows name known
    // types and whose cells of attribute columns are stored as their attributes read
    // them (a mismatch stops the program while reading); false with the reason
    static bool CheckFile(const zString& filename, zString& error);

    // a look at the file's header alone, cheap enough for a list of many files: it begins as a
    // SQLite database does and, where its header counts its pages, holds them all (a file cut
    // short, as a full disk leaves one, does not); false with the reason. A file that passes
    // may still fail CheckFile
    static bool LooksWhole(const zString& filename, zString& error);
    // opens and closes the file once, which rolls back what a program stopped in the middle
    // of a transaction left in its journal; before a file is replaced, so the old file's
    // journal cannot be applied to the new one
    static void SettleFile(const zString& filename);

    // whether a change can be written into the file now: it is writable, no other process
    // holds it, and its journal can be written beside it; the change is rolled back, the file
    // stays as it was; false with the reason
    static bool CheckWritable(const zString& filename, zString& error);
    // the same, with the kind of failure to tell the player
    static bool CheckWritable(const zString& filename, zString& error, zWriteFailure::Kind& kind);

    // the text of name as an SQL identifier: double quotes around it, inner ones doubled
    static zString QuoteIdentifier(const zString& name);
    // a plain name (letters, digits, underscores, not a keyword) as it is, any other quoted
    static zString SqlIdentifier(const zString& name);
    // the text of name as an SQL string literal: single quotes around it, inner ones doubled
    // (the schema statements name tables this way)
    static zString QuoteLiteral(const zString& name);

private:
    // connects a table for every table of the file, "_Attributes" first; false with
    // SQLite's reason when the file cannot even be listed (no database, or damaged)
    bool ReadTables(zString& error);
    // a new table of the name, appended to the list and connected to the existing table
    Table* ConnectTable(const zString& name);
    // defines the attributes of the "_Attributes" rows that are not defined yet
    void ReadAttributes(Table* attrTable);
    // the list of tables as the file holds them after a rolled-back transaction
    void MendTablesAfterRollback();
    // the database closed again after a failed Open
    bool FailOpen(const zString& error);

    int cacheSize;
    int tempStore;
    bool synchronous;
    int busyTimeout;
    sqlite3* sqliteHandle;
    int transactionDepth;  // the transactions begun and not yet ended
    bool writeFailed;      // a write of the open transaction failed: it is rolled back at its end
    bool inMemory;         // MoveIntoMemory has run: the file is no longer written
    zArray<Ptr<ValueTable>> resetAtCommit;   // written in the open transaction
    Ptr<Sqlite3Command> beginTransactionCommand;   // "BEGIN DEFERRED"
    Ptr<Sqlite3Command> endTransactionCommand;     // "COMMIT"
};
}

//------------------------------------------------------------------------------
//  The result columns of the schema queries the back end runs.
//------------------------------------------------------------------------------
namespace Attr
{
extern const StringAttributeDefinition SchemaName;   // "name"
extern const StringAttributeDefinition SchemaType;   // "type"
extern const BoolAttributeDefinition SchemaPk;       // "pk"
extern const BoolAttributeDefinition SchemaUnique;   // "unique"
extern const IntAttributeDefinition SchemaCid;       // "cid"
extern const IntAttributeDefinition SchemaNotNull;   // "notnull"
extern const IntAttributeDefinition SchemaSeq;       // "seq"
extern const IntAttributeDefinition SchemaSeqNo;     // "seqno"
extern const BlobAttributeDefinition SchemaDefaultValue;   // "dflt_value"
}
