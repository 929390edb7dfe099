#pragma once
// The database server's fixture with empty story tables in its world database and a current
// game opened from it: "_Story_Tasks" (with its LocaId columns, keyed by "TaskGUID"), the open
// and close action tables, the open and close condition tables, and "_Conditions", a condition
// table of its own for condition blocks. Rows are added to the open game's database. GUIDs are
// numbered: G(n) (n from 1 to 65535; 0 stands for the nil GUID, a NULL cell).
// Test actions and conditions come from storytestclasses: SetUp and TearDown clear their logs,
// switches and hook.
#include <cstdarg>
#include <string>
#include <vector>

#include "pelluvia/db2/serverfixture.h"
#include "support/capturinglog.h"
#include "util/zguid.h"

namespace storytablestest
{
// the SQL literal of the GUID numbered n (NULL for 0), as StoryTablesTest::G makes it
std::string GuidLiteral(int n);
// the statements that make the task tables and "_Conditions", for any fixture's world database
std::vector<std::string> TaskTableStatements();
// a row of "_Story_Tasks", as StoryTablesTest::AddTask writes it, with the target entity given
std::string TaskRow(int guid, const std::string& id, int parent, const std::string& state, int openBlock, int openRef,
                    int closeBlock, int closeRef, const std::string& target);

// keeps the message output too, where a task's validation failure is shown
class MessageLog : public testenv::CapturingLog
{
public:
    void Message(const char* msg, va_list args) override
    {
        this->Print(msg, args);
    }
};

class StoryTablesTest : public db2test::ServerTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // more statements for the world database, run before the game opens it (the database knows
    // its tables from then on); none here
    virtual void AddTables(std::vector<std::string>& /*statements*/) {}

    // the GUID numbered n; nil for 0
    static zGuid G(int n);
    // its SQL literal; NULL for 0
    static std::string Literal(int n);
    // its text form, as condition contents name nodes
    static std::string Text(int n);
    // several GUID texts joined by ";"
    static std::string Texts(const std::vector<int>& ns);

    // runs a statement on the open database
    void Execute(const std::string& sql);
    // a row of "_Story_Tasks": texts are "<kind> <id>" ("Title FindKey", "Open FindKey", ...)
    void AddTask(int guid, const std::string& id, int parent, const std::string& state, int openBlock = 0,
                 int openRef = 0, int closeBlock = 0, int closeRef = 0);
    // a row of a condition table
    void AddCondition(const std::string& table, int block, int node, const std::string& type,
                      const std::string& content);
    // a row of an action table
    void AddActions(const std::string& table, int task, const std::string& content);
    // every row of a table, in rowid order, each cell as text (blobs in hex, NULL as "NULL")
    std::vector<std::vector<std::string>> Rows(const std::string& table);
    // the TaskState of a row of "_Story_Tasks"
    std::string StoredState(int task);
};
}
