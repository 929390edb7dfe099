// The command texts the sample world ships, read from the built world database: each must
// create its action or condition without stopping the program, and the garden gate's rule
// must hold. The checks run first on a small database of their own, so that they are seen
// to find what they look for.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "samplecommandtexts.h"
#include "story/commandtext.h"
#include "storytestclasses.h"
#include "util/cmdlineargs.h"

namespace
{
using storytest::Joined;
using storytest::Query;
using storytest::StoredCommand;
using storytest::StoredList;
using storytest::Strings;

const char* const SampleWorld = BRINHOLT_DATA_DIR "/export/db/world.db4";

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

//------------------------------------------------------------------------------
class SampleCommandTextsTest : public testing::Test
{
};

TEST_F(SampleCommandTextsTest, TheCheckNamesTableAndRowOfEveryTextThatWouldStopAndTheUnknownClasses)
{
    const std::string path = storytest::MakeDatabase("story", {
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
    storytest::ReadCommandTexts(path, storytest::StoryColumns, lists, commands);
    EXPECT_EQ(3u, lists.size());
    EXPECT_EQ(9u, commands.size());
    Strings problems;
    std::set<std::string> unknown;
    storytest::CheckCommands(commands, problems, unknown);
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

// The game's story classes the sample's rows name: the framework's tests do not link the game,
// so their texts are listed, not failed (the game's own check of the sample makes each of them).
// Any other unknown class (a typing error in the data) still fails.
const std::set<std::string> GameClasses = {
    "Actions::PrintToJournal",  "Actions::PrintToOff",     "Conditions::IsExplored", "Conditions::IsInInventory",
    "Conditions::IsInRange",    "Conditions::IsState",     "Conditions::IsTaskClosed",
    "Conditions::CompareCounter", "Conditions::TimerExists", "Actions::ChangeState", "Conditions::True",
    "Actions::PrintOffText",    "Actions::ActivateHotspotForEntity", "Actions::UnlockQuest",
};

TEST_F(SampleCommandTextsTest, EveryCommandTextOfTheSampleCreatesItsObject)
{
    std::vector<StoredList> lists;
    std::vector<StoredCommand> commands;
    storytest::ReadCommandTexts(SampleWorld, storytest::StoryColumns, lists, commands);
    Strings problems;
    std::set<std::string> unknown;
    storytest::CheckCommands(commands, problems, unknown);
    Strings waiting;
    Strings stopping;
    for (const std::string& problem : problems)
    {
        bool later = false;
        for (const std::string& className : GameClasses)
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
    storytest::ReadCommandTexts(SampleWorld, storytest::EveryCommandColumn, lists, commands);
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
