// The command texts the sample world ships, read from the built world database: each must
// create its action or condition without stopping the program, and the garden gate's rule
// must hold. The checks run first on a small database of their own, so that they are seen
// to find what they look for.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "story/action.h"
#include "story/commandtext.h"
#include "story/condition.h"
#include "storytestclasses.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

const char* const SampleWorld = BRINHOLT_DATA_DIR "/export/db/world.db4";

// One command text of a database: where it stands, and whether it is an action.
struct StoredCommand
{
    std::string table;
    long long row;   // the row's rowid
    std::string text;
    bool isAction;
};

// One action list of a database, where it stands.
struct StoredList
{
    std::string table;
    long long row;
    std::string text;
};

std::vector<std::string> Query(sqlite3* db, const std::string& sql, int columns)
{
    std::vector<std::string> values;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr)) << sql;
    while (SQLITE_ROW == sqlite3_step(stmt))
    {
        for (int c = 0; c < columns; c++)
        {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            values.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(stmt);
    return values;
}

// The story texts of every table: "ActionContent" holds action lists, "ConditionContent" one
// condition text where the row is an atom (a table without "ConditionType" has only atoms).
void ReadStoryTexts(const std::string& path, std::vector<StoredList>& lists, std::vector<StoredCommand>& commands)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    for (const std::string& table : Query(db, "SELECT name FROM sqlite_master WHERE type = 'table'", 1))
    {
        Strings columnInfo = Query(db, "PRAGMA table_info('" + table + "')", 2);
        std::set<std::string> columns;
        for (size_t i = 1; i < columnInfo.size(); i += 2)
        {
            columns.insert(columnInfo[i]);
        }
        if (columns.count("ActionContent"))
        {
            Strings rows = Query(db, "SELECT rowid, ActionContent FROM '" + table + "'", 2);
            for (size_t i = 0; i < rows.size(); i += 2)
            {
                lists.push_back({table, std::atoll(rows[i].c_str()), rows[i + 1]});
                const zArray<zString> pieces = Story::CommandText::SplitList(rows[i + 1].c_str());
                for (int p = 0; p < pieces.Size(); p++)
                {
                    commands.push_back({table, std::atoll(rows[i].c_str()), pieces[p].Get(), true});
                }
            }
        }
        if (columns.count("ConditionContent"))
        {
            const std::string atoms = columns.count("ConditionType") ? " WHERE ConditionType = 'Atom'" : "";
            Strings rows = Query(db, "SELECT rowid, ConditionContent FROM '" + table + "'" + atoms, 2);
            for (size_t i = 0; i < rows.size(); i += 2)
            {
                commands.push_back({table, std::atoll(rows[i].c_str()), rows[i + 1], false});
            }
        }
    }
    sqlite3_close(db);
}

// true when creating the object in a child process ends normally: its own reading of its
// arguments may stop the program too, which no check short of running it finds
bool CreatesWithoutStopping(const StoredCommand& command)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (0 == child)
    {
        testenv::IgnoreLeaksFromHere();
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        if (command.isAction)
        {
            Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(command.text.c_str());
        }
        else
        {
            Ptr<Conditions::Condition> condition = Conditions::Condition::CreateConditionFromString(command.text.c_str());
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && (0 == WEXITSTATUS(status));
}

// Each line names table and row of a text that would stop the program and why; the classes
// the factory does not know are listed apart.
void CheckCommands(const std::vector<StoredCommand>& commands, Strings& problems, std::set<std::string>& unknown)
{
    for (const StoredCommand& command : commands)
    {
        const char* prefix = command.isAction ? "Actions::" : "Conditions::";
        const Foundation::Rtti& base = command.isAction ? Actions::Action::RTTI : Conditions::Condition::RTTI;
        zString className;
        const Story::CommandText::Problem problem =
            Story::CommandText::Check(command.text.c_str(), prefix, base, className);
        std::string where = command.table + " row " + std::to_string(command.row) + ": ";
        if (Story::CommandText::NoProblem != problem)
        {
            problems.push_back(where + Story::CommandText::Describe(problem, command.text.c_str(), className).Get());
            if (Story::CommandText::UnknownClass == problem)
            {
                unknown.insert(className.Get());
            }
        }
        else if (!CreatesWithoutStopping(command))
        {
            problems.push_back(where + "'" + command.text + "' stops the program reading its arguments");
        }
    }
}

// The garden gate's rule: a list with an action that names the gate and the state "open" or
// "opening" must also run "DeactivateBlockade objectName=GardenGate", or the opened gate keeps
// blocking the way. Answers the lists that break it, by table and row.
Strings ListsOpeningTheGateWhileItBlocks(const std::vector<StoredList>& lists)
{
    Strings broken;
    for (const StoredList& list : lists)
    {
        bool opens = false;
        bool unblocks = false;
        const zArray<zString> commands = Story::CommandText::SplitList(list.text.c_str());
        for (int i = 0; i < commands.Size(); i++)
        {
            if (!Util::CmdLineArgs::IsWellFormed(commands[i]))
            {
                continue;
            }
            Util::CmdLineArgs args(commands[i]);
            const std::string name = args.GetCmdName().Get();
            if (("DeactivateBlockade" == name) && args.HasArg("objectName") &&
                (args.GetStringArg("objectName") == "GardenGate"))
            {
                unblocks = true;
            }
            else if ("ActivateBlockade" != name)
            {
                // the values of the text, read in pairs after the name
                const zArray<zString> words = commands[i].Tokenize(" \t\n=", '"');
                bool namesGate = false;
                bool opening = false;
                for (int w = 2; w < words.Size(); w += 2)
                {
                    std::string value = words[w].Get();
                    for (char& c : value)
                    {
                        c = char(std::tolower(static_cast<unsigned char>(c)));
                    }
                    namesGate = namesGate || (words[w] == "GardenGate");
                    opening = opening || ("open" == value) || ("opening" == value);
                }
                opens = opens || (namesGate && opening);
            }
        }
        if (opens && !unblocks)
        {
            broken.push_back(list.table + " row " + std::to_string(list.row));
        }
    }
    return broken;
}

std::string Joined(const Strings& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += "\n  " + line;
    }
    return text;
}

//------------------------------------------------------------------------------
class SampleCommandTextsTest : public testing::Test
{
protected:
    // a small world database with story tables of its own
    std::string MakeDatabase(const Strings& statements)
    {
        const std::string path = testenv::MakeTempDir("story") + "/texts.db4";
        sqlite3* db = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
        for (const std::string& sql : statements)
        {
            char* error = nullptr;
            EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error)) << sql << ": " << error;
            sqlite3_free(error);
        }
        sqlite3_close(db);
        return path;
    }
};

TEST_F(SampleCommandTextsTest, TheCheckNamesTableAndRowOfEveryTextThatWouldStopAndTheUnknownClasses)
{
    const std::string path = this->MakeDatabase({
        "CREATE TABLE '_Story_TaskOpenActions' (\"TaskGUID\" BLOB, \"ActionContent\" TEXT)",
        "INSERT INTO _Story_TaskOpenActions VALUES (X'01', 'TestPrint id=a;DeactivateBlockade objectName=GardenGate;\n')",
        "INSERT INTO _Story_TaskOpenActions VALUES (X'02', 'TestPrint id=b;Vanish what=key')",
        "INSERT INTO _Story_TaskOpenActions VALUES (X'03', 'TestPrint offCategory=Thoughts;TestPrint id')",
        "CREATE TABLE '_Story_TaskOpenConditions' (\"ConditionType\" TEXT, \"ConditionContent\" TEXT)",
        "INSERT INTO _Story_TaskOpenConditions VALUES ('Atom', 'TestAnswer answer=no')",
        "INSERT INTO _Story_TaskOpenConditions VALUES ('And', 'not;a;condition')",
        "INSERT INTO _Story_TaskOpenConditions VALUES ('Atom', 'TestPrint id=c')",
        "INSERT INTO _Story_TaskOpenConditions VALUES ('Atom', 'TestNoStoryObject')",
    });
    std::vector<StoredList> lists;
    std::vector<StoredCommand> commands;
    ReadStoryTexts(path, lists, commands);
    EXPECT_EQ(3u, lists.size());
    EXPECT_EQ(9u, commands.size());
    Strings problems;
    std::set<std::string> unknown;
    CheckCommands(commands, problems, unknown);
    EXPECT_EQ((Strings{
                  "_Story_TaskOpenActions row 2: unknown class 'Actions::Vanish' in 'Vanish what=key'",
                  "_Story_TaskOpenActions row 3: 'TestPrint offCategory=Thoughts' stops the program reading its "
                  "arguments",
                  "_Story_TaskOpenActions row 3: CmdLineArgs::Parse(): invalid command line TestPrint id\n(must be "
                  "command name, followed by name/value pairs!",
                  "_Story_TaskOpenConditions row 3: unknown class 'Conditions::TestPrint' in 'TestPrint id=c'",
                  "_Story_TaskOpenConditions row 4: class 'Conditions::TestNoStoryObject' in 'TestNoStoryObject' is "
                  "of the wrong kind",
              }),
              problems);
    EXPECT_EQ((std::set<std::string>{"Actions::Vanish", "Conditions::TestPrint"}), unknown);
}

// The game's story classes the sample's quest names whose code is not written yet: their
// texts are listed, not failed, until the classes exist. Any other unknown class (a typing
// error in the data) still fails.
const std::set<std::string> GameClassesBuiltLater = {
    "Actions::PrintToJournal",  "Actions::PrintToOff",     "Conditions::IsExplored", "Conditions::IsInInventory",
    "Conditions::IsInRange",    "Conditions::IsState",     "Conditions::IsTaskClosed",
    // written in the game, which the framework's tests do not link
    "Conditions::CompareCounter", "Conditions::TimerExists", "Actions::ChangeState", "Conditions::True",
};

TEST_F(SampleCommandTextsTest, EveryCommandTextOfTheSampleCreatesItsObject)
{
    std::vector<StoredList> lists;
    std::vector<StoredCommand> commands;
    ReadStoryTexts(SampleWorld, lists, commands);
    Strings problems;
    std::set<std::string> unknown;
    CheckCommands(commands, problems, unknown);
    Strings waiting;
    Strings stopping;
    for (const std::string& problem : problems)
    {
        bool later = false;
        for (const std::string& className : GameClassesBuiltLater)
        {
            later = later || (std::string::npos != problem.find("unknown class '" + className + "'"));
        }
        (later ? waiting : stopping).push_back(problem);
    }
    EXPECT_TRUE(stopping.empty()) << "texts that would stop the program:" << Joined(stopping)
                                  << "\nclasses the factory does not know:"
                                  << Joined(Strings(unknown.begin(), unknown.end()));
    if (!waiting.empty())
    {
        std::printf("texts waiting for the game's classes:%s\n", Joined(waiting).c_str());
    }
}

TEST_F(SampleCommandTextsTest, TheGateRuleFindsAListThatOpensTheGateWithoutUnblockingIt)
{
    const std::vector<StoredList> lists = {
        {"t", 1, "SetState entity=GardenGate state=Opening;DeactivateBlockade objectName=GardenGate"},
        {"t", 2, "SetState entity=GardenGate state=open"},
        {"t", 3, "SetState entity=Safe state=open;SetState entity=GardenGate state=closed"},
        {"t", 4, "SetState entity=GardenGate state=\"open\";DeactivateBlockade objectName=Safe"},
        {"t", 5, "SetState entity=GardenGate state=open;ActivateBlockade objectName=GardenGate"},
    };
    EXPECT_EQ((Strings{"t row 2", "t row 4", "t row 5"}), ListsOpeningTheGateWhileItBlocks(lists));
}

TEST_F(SampleCommandTextsTest, EveryTextOfTheSampleThatOpensTheGardenGateAlsoUnblocksIt)
{
    std::vector<StoredList> lists;
    std::vector<StoredCommand> commands;
    ReadStoryTexts(SampleWorld, lists, commands);
    EXPECT_EQ(Strings{}, ListsOpeningTheGateWhileItBlocks(lists));
}

TEST_F(SampleCommandTextsTest, TheShutGardenGateIsABoxBlockade)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(SampleWorld, &db, SQLITE_OPEN_READONLY, nullptr));
    const Strings gate =
        Query(db, "SELECT _Level, BlockadeShape, BlockadeIsActive FROM _Instance_Gate WHERE Name = 'GardenGate'", 3);
    sqlite3_close(db);
    EXPECT_EQ((Strings{"garden", "box", "1"}), gate);
}
}
