/*
 * Fills a world database with two small script tables, starts a game from it and gives tests
 * helpers to add and read lines. Blocks are plain numbers in the tests; Block and BlockLiteral
 * turn the same number into the same GUID, once as an object and once as SQL, and must be changed
 * together.
 */
#include "scripttablefixture.h"

#include <cstdio>

#include "db2/sqlite3command.h"
#include "db2/valuetable.h"

namespace Attr
{
// The attribute names equal the column names in the CREATE TABLE statements of SetUp.
const GuidAttributeDefinition ScriptBlockGuid("ScriptBlockGuid", ReadWrite, zGuid());
const StringAttributeDefinition ScriptLine("ScriptLine", ReadWrite, zString());
}

namespace scripttabletest
{
namespace
{
// the SQL literal of block n's GUID
std::string BlockLiteral(int n)
{
    // Two hex digits, so the number must fit in one byte: block 10 ends in "0A", while 257 would
    // end in "01" like block 1.
    char hex[8];
    std::snprintf(hex, sizeof(hex), "%02X", n & 0xff);
    return "X'5C0000000000000000000000000000" + std::string(hex) + "'";
}
}

void ScriptTableTest::SetUp()
{
    db2test::ServerTest::SetUp();
    const std::vector<std::pair<int, const char*>> rows = {{1, "a"}, {2, "b"}, {1, "c"}, {3, "d"}, {1, "e"}};
    std::string insert = "INSERT INTO _Script_Lines VALUES ";
    for (size_t i = 0; i < rows.size(); i++)
    {
        insert += (i ? ", (" : "(") + BlockLiteral(rows[i].first) + ", '" + rows[i].second + "')";
    }
    // The tables must be in the world database before NewGame below opens the game from it.
    RunOn(Native("export:db/world.db4"),
          {"CREATE TABLE '_Script_Lines' (\"ScriptBlockGuid\" BLOB, \"ScriptLine\" TEXT)", insert,
           "CREATE TABLE '_Script_NoBlocks' (\"ScriptLine\" TEXT)",
           "INSERT INTO _Script_NoBlocks VALUES ('x')"});
    ASSERT_TRUE(this->server->NewGame(this->profile));
}

zGuid ScriptTableTest::Block(int n)
{
    unsigned char bytes[16] = {0x5C};
    bytes[15] = static_cast<unsigned char>(n);
    return zGuid(bytes, sizeof(bytes));
}

void ScriptTableTest::Execute(const std::string& sql)
{
    Ptr<Db2::ValueTable> none = Db2::ValueTable::Create();
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql.c_str(), none)) << cmd->GetError().Get();
}

void ScriptTableTest::AddLine(int block, const char* line)
{
    // The line goes into the SQL as it is, so it must not contain a single quote.
    this->Execute("INSERT INTO _Script_Lines VALUES (" + BlockLiteral(block) + ", '" + line + "')");
}

std::vector<std::string> ScriptTableTest::Lines(Db2::Reader* reader, const zArray<int>& rows)
{
    std::vector<std::string> lines;
    for (int i = 0; i < rows.Size(); i++)
    {
        // The reader has one current row, which this moves; GetString then reads from it.
        reader->SetToRow(rows[i]);
        lines.push_back(reader->GetString(Attr::ScriptLine).Get());
    }
    return lines;
}
}
