/*
 * Writes a dictionary of named integers to a database table and reads it back. It holds no state:
 * the caller passes the table name, the value column, the dictionary and the text of the fatal
 * error. Saving and loading use the same two columns, and loading passes each row through Set,
 * which keeps names unique.
 */
#include "managers/variables/namednumbertable.h"

#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace Managers
{
//------------------------------------------------------------------------------
void NamedNumberTable::Save(const char* tableName, const Attr::AttrId& valueAttr, const Numbers& numbers,
                            const char* failure)
{
    Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
    dbWriter->SetTableName(tableName);
    // The name is the primary column, so saving a name again replaces its row instead of adding
    // another.
    dbWriter->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    dbWriter->AddColumn(Db2::Column(valueAttr, Db2::Column::Default));
    if (!dbWriter->Open())
    {
        FatalError("%s", failure);
    }
    for (int i = 0; i < numbers.Size(); i++)
    {
        dbWriter->BeginRow();
        dbWriter->SetString(Attr::Id, numbers.KeyAtIndex(i));
        dbWriter->SetInt(valueAttr, numbers.ValueAtIndex(i));
        dbWriter->EndRow();
    }
    dbWriter->Close();
}

//------------------------------------------------------------------------------
void NamedNumberTable::Load(const char* tableName, const Attr::AttrId& valueAttr, Numbers& numbers,
                            const char* failure)
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(0 != db);
    // The numbers are left as they are, not cleared, when there is no table.
    if (!db->HasTable(tableName))
    {
        return;
    }
    Ptr<Db2::Reader> dbReader = Db2::Factory::Instance()->CreateReader();
    dbReader->SetTableName(tableName);
    if (!dbReader->Open())
    {
        FatalError("%s", failure);
    }
    // Both columns are checked before the first row, so a table is read with names and values or
    // not at all. Either way the reader is closed below.
    if (!dbReader->HasAttr(Attr::Id) || !dbReader->HasAttr(valueAttr))
    {
        LogPrintf("Managers::NamedNumberTable::Load(): table '%s' lacks the column '%s' or '%s'; none of its "
                  "rows is read\n",
                  tableName, Attr::Id.GetName().Get(), valueAttr.GetName().Get());
    }
    else
    {
        for (int row = 0; row < dbReader->GetNumRows(); row++)
        {
            dbReader->SetToRow(row);
            // Set, not Add: with "gold" at 3 in memory and a row of 5, the dictionary ends with
            // one "gold" at 5.
            Set(numbers, dbReader->GetString(Attr::Id), dbReader->GetInt(valueAttr));
        }
    }
    dbReader->Close();
}
}

namespace Managers
{
//------------------------------------------------------------------------------
void NamedNumberTable::Set(Numbers& numbers, const zString& name, int value)
{
    // Add on a name already held could leave two entries for it, and a later lookup might find the
    // old value.
    if (numbers.Contains(name))
    {
        numbers[name] = value;
    }
    else
    {
        numbers.Add(name, value);
    }
}
}
