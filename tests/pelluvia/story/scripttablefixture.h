#pragma once
// The database server's fixture with a script table in its world database and a current game
// opened from it: "_Script_Lines" holds lines of script blocks, each row naming its block by
// the GUID in "ScriptBlockGuid" and carrying its text in "ScriptLine". Rows, in order:
//   block 1: "a"; block 2: "b"; block 1: "c"; block 3: "d"; block 1: "e".
// "_Script_NoBlocks" has lines but no block column.
#include <string>
#include <vector>

#include "attr/attributedefinition.h"
#include "db2/reader.h"
#include "pelluvia/db2/serverfixture.h"
#include "util/zguid.h"

namespace Attr
{
extern const GuidAttributeDefinition ScriptBlockGuid;
extern const StringAttributeDefinition ScriptLine;
}

namespace scripttabletest
{
class ScriptTableTest : public db2test::ServerTest
{
protected:
    void SetUp() override;

    // the GUID of block n (1 to 255)
    static zGuid Block(int n);
    // runs a statement on the open database
    void Execute(const std::string& sql);
    // appends a row to "_Script_Lines" of the open database
    void AddLine(int block, const char* line);
    // the "ScriptLine" texts of the rows, in order
    static std::vector<std::string> Lines(Db2::Reader* reader, const zArray<int>& rows);
};
}
