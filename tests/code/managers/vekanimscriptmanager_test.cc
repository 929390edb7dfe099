// The animation-script manager over animation-script and hot-spot tables made by the test: states
// with their defaults, lists, scripts of several states, hot-spot data and its replacement, saved
// with the game and read back by the next level's manager, damaged saved rows, a world without the
// tables, loading again, and the designers' errors that stop the program.
#include "managers/anim/vekanimscriptmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msg/behaviour/getanimscriptdata.h"
#include "pelluvia/managers/entityworld.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Manager = Managers::VekAnimScriptManager;

// The rows below insert by position, so the order of these columns is also the order of their
// values. HotSpot, HotSpotFrames and HotSpotDataID each hold a list in one text, its parts
// separated by semicolons; entry n of one list belongs to entry n of the other two.
const char* const FullTable =
    "CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT,\"Animation\" TEXT,"
    "\"HotSpot\" TEXT,\"HotSpotFrames\" TEXT,\"HotSpotDataID\" TEXT,\"Loops\" INTEGER,\"Sequence\" INTEGER,"
    "\"MSE_BaseBlending\" INTEGER,\"NextScriptState\" TEXT,\"PivotInterpolation\" INTEGER,\"AnimationFadeIn\" REAL)";
// HardPoint, Plug, Unplug and Item are parallel lists: part n of each makes one HardPointEntry.
// HotSpotActions is a list with a length of its own, as the 'pick' row with its actions shows.
const char* const HotSpotTable =
    "CREATE TABLE '_Template_HotSpotDataTable' ( \"HotSpotDataID\" TEXT,\"HotSpotActions\" TEXT,\"HardPoint\" TEXT,"
    "\"Plug\" TEXT,\"Unplug\" TEXT,\"Item\" TEXT)";

// the world file with the rows of the test's table; the manager attached to the game server
class AnimScriptManagerTest : public entityworld::EntityWorldTest
{
protected:
    // Attaches the manager but leaves OnLoad to each test, so that a test can change the manager
    // first or expect the load itself to stop the program. The base set-up must come first,
    // because the game server is used right after it.
    void SetUp() override
    {
        entityworld::EntityWorldTest::SetUp();
        this->manager = Manager::Create();
        this->gameServer->AttachManager(this->manager);
    }
    // Undoes SetUp in reverse. The fixture's own reference has to go as well as the server's,
    // since a manager still alive would make the next test's Manager::Create fail on its
    // one-instance assertion.
    void TearDown() override
    {
        this->gameServer->RemoveManager(this->manager);
        this->manager = 0;
        entityworld::EntityWorldTest::TearDown();
    }
    // Appends to the statements already collected and leaves those in place. Rows is virtual, so a
    // derived fixture changes the whole world by overriding that one method.
    void AddTables(std::vector<std::string>& statements) override
    {
        const std::vector<std::string> rows = this->Rows();
        statements.insert(statements.end(), rows.begin(), rows.end());
    }
    // the table and its rows
    virtual std::vector<std::string> Rows() const
    {
        // 'Kneel' has two states and 'Sit' reuses the state name 'Up', which shows that a state is
        // found by script and state together. The 'Sit' row is NULL in every column after the
        // animation, so it must read like an absent value in each of them. In the hot-spot table
        // 'pick' has content and 'let' is an entry with nothing in it.
        return {
            FullTable,
            // two states of one script; the hot-spot frames have an empty part between them
            "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben', 'grab;drop', '10;;30', "
            "'pick;let', 2, 1, 1, 'Up', 1, 0.4)",
            "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Up', 'Idle', '', '', '', 1, 0, 0, '', 0, 0.0)",
            "INSERT INTO _Template_AnimScriptList VALUES ('Sit', 'Up', 'Sitzen', NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL)",
            HotSpotTable,
            "INSERT INTO _Template_HotSpotDataTable VALUES ('pick', 'PrintConsole msg=a;PrintConsole msg=b', "
            "'hand_r;;belt', 'Yes;false', 'no;ON', 'Rusty Key;Lantern')",
            "INSERT INTO _Template_HotSpotDataTable VALUES ('let', NULL, NULL, NULL, NULL, NULL)",
        };
    }

    // Shared with the game server. A test that wants a second manager must first remove this one
    // from the server and clear this pointer.
    Ptr<Manager> manager;
};

// Follows the rows of the default table through OnLoad into ScriptState, column by column, then
// checks how unknown names are treated.
TEST_F(AnimScriptManagerTest, ItReadsEachStateOfEachScript)
{
    this->manager->OnLoad();
    // Asserted rather than expected, because GetScriptState stops the program for a pair it does
    // not know.
    ASSERT_TRUE(this->manager->HasScriptState("Kneel", "Down"));
    const Manager::ScriptState& down = this->manager->GetScriptState("Kneel", "Down");
    EXPECT_STREQ("Aufheben", down.animation.Get());
    // The sizes are asserted before an element is read, so a list that came out too short ends the
    // test instead of being indexed past its end.
    ASSERT_EQ(2, down.hotSpotIDs.Size());
    EXPECT_STREQ("drop", down.hotSpotIDs[1].Get());
    // '10;;30' becomes 10 and 30. That leaves two frames for the two hot spots 'grab' and 'drop';
    // were the empty part kept, there would be three and the load would stop on unequal lists.
    ASSERT_EQ(2, down.hotSpotFrames.Size()) << "the empty part is dropped";
    EXPECT_STREQ("30", down.hotSpotFrames[1].Get());
    ASSERT_EQ(2, down.hotSpotDataIDs.Size());
    EXPECT_STREQ("let", down.hotSpotDataIDs[1].Get());
    EXPECT_EQ(2, down.loops);
    EXPECT_TRUE(down.sequence);
    EXPECT_TRUE(down.baseBlending);
    EXPECT_STREQ("Up", down.nextScriptState.Get());
    EXPECT_TRUE(down.pivotInterpolation);
    // 0.4 has no exact binary form and passes from the table's REAL into a float, so it is
    // compared with a tolerance. The -1 further down is exact and can be compared directly.
    EXPECT_FLOAT_EQ(0.4f, down.fadeIn);

    const Manager::ScriptState& up = this->manager->GetScriptState("Kneel", "Up");
    EXPECT_STREQ("Idle", up.animation.Get());
    EXPECT_FALSE(up.sequence);
    EXPECT_EQ(-1.0f, up.fadeIn) << "a stored 0 is the animation's own fade-in";
    // a state name of another script is its own
    const Manager::ScriptState& sit = this->manager->GetScriptState("Sit", "Up");
    // NULL lists come out empty and a NULL fade-in gives the same -1 as a stored 0.0 does in the
    // 'Up' state of 'Kneel'.
    EXPECT_STREQ("Sitzen", sit.animation.Get());
    EXPECT_EQ(0, sit.hotSpotIDs.Size());
    EXPECT_EQ(-1.0f, sit.fadeIn);
    // 'Sit' exists, but as a script and not as a state of 'Kneel'. Asking with HasScriptState is
    // harmless; fetching the same pair stops the program.
    EXPECT_FALSE(this->manager->HasScriptState("Kneel", "Sit"));
    EXPECT_FALSE(this->manager->HasScriptState("kneel", "Down")) << "names are matched exactly";
    // The expected text is a regular expression matched against the failed assertion, hence the
    // escaped brackets.
    EXPECT_ENGINE_DEATH(this->manager->GetScriptState("Kneel", "Sit"), "HasScriptState\\( id, state \\)");
}

// Reads the 'pick' row: 'hand_r;;belt' gives two hard points, and plug, unplug and item are paired
// with them by index after the empty part is gone. So belt, now the second, gets 'false', 'ON' and
// 'Lantern'.
TEST_F(AnimScriptManagerTest, ItReadsTheHotSpotDataWithAHardPointEachForItsParts)
{
    this->manager->OnLoad();
    ASSERT_TRUE(this->manager->HasHotSpotActionID("pick"));
    const Manager::HotSpotData& pick = this->manager->GetHotSpotAction("pick");
    ASSERT_EQ(2, pick.actions.Size());
    EXPECT_STREQ("PrintConsole msg=b", pick.actions[1].Get());
    ASSERT_EQ(2, pick.hardPoints.Size()) << "the empty part is dropped";
    EXPECT_STREQ("hand_r", pick.hardPoints[0].hardPoint.Get());
    // The row spells its flags 'Yes', 'false', 'no' and 'ON': several words are understood, and in
    // mixed case, unlike the IDs, which must match exactly.
    EXPECT_TRUE(pick.hardPoints[0].plug);
    EXPECT_FALSE(pick.hardPoints[0].unplug);
    EXPECT_STREQ("Rusty Key", pick.hardPoints[0].item.Get());
    EXPECT_STREQ("belt", pick.hardPoints[1].hardPoint.Get());
    EXPECT_FALSE(pick.hardPoints[1].plug);
    EXPECT_TRUE(pick.hardPoints[1].unplug);
    EXPECT_STREQ("Lantern", pick.hardPoints[1].item.Get());
    // A row of NULLs is still an entry. It can be fetched without stopping the program and simply
    // has no actions and no hard points.
    const Manager::HotSpotData& let = this->manager->GetHotSpotAction("let");
    EXPECT_EQ(0, let.actions.Size());
    EXPECT_EQ(0, let.hardPoints.Size());
    EXPECT_FALSE(this->manager->HasHotSpotActionID("Pick"));
    // 'drop' is a hot spot's name in the script table, not a HotSpotDataID, so it finds nothing
    // here.
    EXPECT_ENGINE_DEATH(this->manager->GetHotSpotAction("drop"), "HasHotSpotActionID\\( id \\)");
}

// Replaces the data of an ID and loads again over the same template rows, which still hold the old
// 'pick'. The replacement must win over them.
TEST_F(AnimScriptManagerTest, ReplacedHotSpotDataStaysReplaced)
{
    this->manager->OnLoad();
    // Only the actions are filled in. After the replacement the two old hard points are gone too,
    // because the entry is exchanged as a whole and not merged.
    Manager::HotSpotData changed;
    changed.actions.Append("PrintConsole msg=c");
    this->manager->SetHotSpotAction("pick", changed);
    EXPECT_EQ(1, this->manager->GetHotSpotAction("pick").actions.Size());
    EXPECT_EQ(0, this->manager->GetHotSpotAction("pick").hardPoints.Size());
    // the next level's load keeps it
    this->manager->OnLoad();
    EXPECT_STREQ("PrintConsole msg=c", this->manager->GetHotSpotAction("pick").actions[0].Get());
    // SetHotSpotAction changes existing entries only; an ID the world does not have stops the
    // program instead of being added.
    EXPECT_ENGINE_DEATH(this->manager->SetHotSpotAction("drop", changed), "HotSpotId not found");
}

// The game loads level after level into the one manager: every load meets the same rows.
TEST_F(AnimScriptManagerTest, LoadingAgainKeepsWhatTheFirstLoadRead)
{
    // The second load meets IDs the manager already holds. These must not count as duplicates,
    // although two equal rows within one load stop the program.
    this->manager->OnLoad();
    this->manager->OnLoad();
    EXPECT_TRUE(this->manager->HasScriptState("Kneel", "Down"));
    EXPECT_TRUE(this->manager->HasScriptState("Sit", "Up"));
    EXPECT_TRUE(this->manager->HasHotSpotActionID("pick"));
}

// What a pick-up makes of two hot spots: the first takes the item into a hand, the second lets go
// and runs the pick-up's own actions; an item without graphics keeps an empty item part.
Manager::HotSpotData PickUpData(const char* action, bool plug, const char* item)
{
    // Builds data with one action and one hard point. Unplug is set as the opposite of plug, so
    // that exactly one of the two is true for the hand.
    Manager::HotSpotData data;
    data.actions.Append(action);
    Manager::HardPointEntry hand;
    hand.hardPoint = "hand_r";
    hand.plug = plug;
    hand.unplug = !plug;
    hand.item = item;
    data.hardPoints.Append(hand);
    return data;
}

// A full round trip: replace both entries, save, read the saved table directly, then load it with
// a fresh manager. The two entries differ in their list lengths and in the empty item, the places
// where joining and splitting could lose something.
TEST_F(AnimScriptManagerTest, ReplacedHotSpotDataIsSavedWithTheGameAndTheNextManagerReadsItBack)
{
    this->manager->OnLoad();
    this->manager->SetHotSpotAction("pick", PickUpData("PickUp item=\"Oil Can\"", true, "items/oilcan"));
    Manager::HotSpotData release = PickUpData("PrintConsole msg=done", false, "");
    release.actions.Append("PrintConsole msg=again");
    // Unplug is left unset for the belt and relies on the entry's default; the saved 'yes;no' in
    // the unplug column shows that default to be false.
    Manager::HardPointEntry belt;
    belt.hardPoint = "belt";
    belt.plug = true;
    belt.item = "Lantern";
    release.hardPoints.Append(belt);
    this->manager->SetHotSpotAction("let", release);
    this->manager->OnSave();
    // Each list is joined with semicolons and the flags are written as 'yes' and 'no'. For 'let'
    // the items are an empty text and 'Lantern', which gives ';Lantern'. The query orders by ID,
    // so 'let' comes before 'pick' whatever the order of saving.
    EXPECT_EQ((std::vector<std::string>{
                  "let|PrintConsole msg=done;PrintConsole msg=again|hand_r;belt|no;yes|yes;no|;Lantern",
                  "pick|PickUp item=\"Oil Can\"|hand_r|yes|no|items/oilcan"}),
              this->QueryFile("SELECT HotSpotDataID || '|' || HotSpotActions || '|' || HardPoint || '|' || Plug || '|' "
                              "|| Unplug || '|' || Item FROM HotSpotDataTable ORDER BY HotSpotDataID"))
        << "readable, in the template's words";

    // the next level (or the loaded save) has a manager of its own
    this->gameServer->RemoveManager(this->manager);
    // Must happen before the Create below: while this reference keeps the old manager alive, a
    // second one cannot be made.
    this->manager = 0;
    this->manager = Manager::Create();
    this->gameServer->AttachManager(this->manager);
    // The new manager knows nothing of the replacements except through the file. It reads the
    // template rows as well as the saved ones, and the saved ones win.
    this->manager->OnLoad();
    const Manager::HotSpotData& pick = this->manager->GetHotSpotAction("pick");
    ASSERT_EQ(1, pick.actions.Size());
    EXPECT_STREQ("PickUp item=\"Oil Can\"", pick.actions[0].Get());
    ASSERT_EQ(1, pick.hardPoints.Size()) << "cut to the one the pick-up left";
    EXPECT_TRUE(pick.hardPoints[0].plug);
    EXPECT_FALSE(pick.hardPoints[0].unplug);
    EXPECT_STREQ("items/oilcan", pick.hardPoints[0].item.Get());
    const Manager::HotSpotData& let = this->manager->GetHotSpotAction("let");
    ASSERT_EQ(2, let.actions.Size());
    EXPECT_STREQ("PrintConsole msg=again", let.actions[1].Get());
    ASSERT_EQ(2, let.hardPoints.Size());
    EXPECT_STREQ("hand_r", let.hardPoints[0].hardPoint.Get());
    EXPECT_TRUE(let.hardPoints[0].unplug);
    // Here an empty part counts, unlike in the template's lists. If ';Lantern' lost its empty
    // start, there would be one item for two hard points, and 'Lantern' would move to the hand.
    EXPECT_STREQ("", let.hardPoints[0].item.Get()) << "the empty item keeps its place";
    EXPECT_STREQ("belt", let.hardPoints[1].hardPoint.Get());
    EXPECT_TRUE(let.hardPoints[1].plug);
    EXPECT_STREQ("Lantern", let.hardPoints[1].item.Get());
    // Entries read from the saved table count as replaced in the new manager. Without that, the
    // next save would leave them out and the changes would be lost one level later.
    EXPECT_EQ(2, this->manager->GetReplacedHotSpotActionIDs().Size()) << "saved again with the next save";
}

// OnSave without replacements must not even create the table. The count comes from SQLite's own
// list of tables, where the name without the '_Template_' prefix is the saved one.
TEST_F(AnimScriptManagerTest, AGameThatReplacedNothingSavesNoTableOfIt)
{
    this->manager->OnLoad();
    this->manager->OnSave();
    EXPECT_EQ(std::vector<std::string>{"0"},
              this->QueryFile("SELECT COUNT(*) FROM sqlite_master WHERE name = 'HotSpotDataTable'"));
}

// a saved game whose table of replaced hot-spot data holds a good row and a damaged one
class DamagedSavedHotSpotDataTest : public AnimScriptManagerTest, public testing::WithParamInterface<int>
{
protected:
    // The row is a complete SQL statement; the reason is a piece of the log message expected for
    // it.
    struct Case
    {
        const char* row;
        const char* reason;
    };
    // Indexed by the test parameter, both while the world is built and in the test itself.
    static const Case Cases[];
    // Captures the log from here on, so that the messages of the test's own OnLoad can be
    // searched.
    void SetUp() override
    {
        AnimScriptManagerTest::SetUp();
        this->ks->SetLogHandler(&this->capture);
    }
    // The handler is a member of this fixture and must be taken off before the fixture is
    // destroyed, or the log would go on pointing at it.
    void TearDown() override
    {
        this->ks->SetLogHandler(nullptr);
        AnimScriptManagerTest::TearDown();
    }
    // Adds a saved table to the usual world, so each damaged row can be checked against template
    // data that would be kept in its place.
    std::vector<std::string> Rows() const override
    {
        std::vector<std::string> rows = AnimScriptManagerTest::Rows();
        rows.push_back("CREATE TABLE 'HotSpotDataTable' ( \"HotSpotDataID\" TEXT PRIMARY KEY ON CONFLICT REPLACE,"
                       "\"HotSpotActions\" TEXT,\"HardPoint\" TEXT,\"Plug\" TEXT,\"Unplug\" TEXT,\"Item\" TEXT)");
        // The template's 'let' has no actions, so an action found there later can only have come
        // from this row.
        rows.push_back("INSERT INTO HotSpotDataTable VALUES ('let', 'PrintConsole msg=taken', '', '', '', '')");
        rows.push_back(Cases[GetParam()].row);
        return rows;
    }
    testenv::CapturingLog capture;
};

// In order: an ID the template lacks; two hard points with one plug flag; a flag that is neither
// yes nor no; an action of an unknown name; and an action whose argument has no '=' and value. The
// last four use 'pick', whose template data must then survive.
const DamagedSavedHotSpotDataTest::Case DamagedSavedHotSpotDataTest::Cases[] = {
    {"INSERT INTO HotSpotDataTable VALUES ('lift', 'PrintConsole msg=c', '', '', '', '')",
     "names no hot-spot data of the world"},
    {"INSERT INTO HotSpotDataTable VALUES ('pick', 'PrintConsole msg=c', 'hand_r;belt', 'yes', 'no;no', 'a;b')",
     "hard-point lists of unequal length"},
    {"INSERT INTO HotSpotDataTable VALUES ('pick', 'PrintConsole msg=c', 'hand_r', 'maybe', 'no', 'a')",
     "no yes or no"},
    {"INSERT INTO HotSpotDataTable VALUES ('pick', 'NoSuchThing msg=c', 'hand_r', 'yes', 'no', 'a')",
     "cannot be made"},
    {"INSERT INTO HotSpotDataTable VALUES ('pick', 'PrintConsole msg', '', '', '', '')", "cannot be made"},
};

// Damage in a saved game is treated more mildly than a designer's error in the template: the row
// is logged and skipped as a whole, and the load goes on.
TEST_P(DamagedSavedHotSpotDataTest, ADamagedRowIsReportedAndTheWorldsDataKeptWhileTheRestIsTaken)
{
    SCOPED_TRACE(Cases[GetParam()].row);
    this->manager->OnLoad();
    EXPECT_TRUE(this->capture.Contains(Cases[GetParam()].reason)) << this->capture.text;
    EXPECT_TRUE(this->capture.Contains("HotSpotDataTable")) << this->capture.text;
    const Manager::HotSpotData& pick = this->manager->GetHotSpotAction("pick");
    ASSERT_EQ(2, pick.actions.Size()) << "the world's data";
    EXPECT_STREQ("PrintConsole msg=a", pick.actions[0].Get());
    // Checks that nothing of the damaged row was taken, not even the parts that could be read,
    // such as its action in the second and third case.
    EXPECT_EQ(2, pick.hardPoints.Size());
    EXPECT_FALSE(this->manager->HasHotSpotActionID("lift"));
    const Manager::HotSpotData& let = this->manager->GetHotSpotAction("let");
    ASSERT_EQ(1, let.actions.Size()) << "the good row is taken";
    EXPECT_STREQ("PrintConsole msg=taken", let.actions[0].Get());
}

// The range excludes its end, so it runs over 0 to 4, the five cases. A case added to the table is
// not tested until this 5 grows with it.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedSavedHotSpotDataTest, testing::Range(0, 5));

// The manager accepts this message and handles it without filling in an answer. The checks
// afterwards make sure that the stored state named in the question was not altered either.
TEST_F(AnimScriptManagerTest, TheScriptDataQuestionIsTakenAndChangesNothing)
{
    this->manager->OnLoad();
    EXPECT_TRUE(this->manager->AcceptsMessage(Message::GetAnimScriptData::Id));
    Ptr<Message::GetAnimScriptData> ask = Message::GetAnimScriptData::Create();
    ask->SetAnimScriptID("Kneel");
    ask->SetState("Down");
    this->manager->HandleMessage(ask);
    EXPECT_EQ(0, ask->GetCount()) << "nothing is answered";
    EXPECT_STREQ("Aufheben", this->manager->GetScriptState("Kneel", "Down").animation.Get());
    EXPECT_EQ(2, this->manager->GetScriptState("Kneel", "Down").hotSpotIDs.Size());
}

TEST_F(AnimScriptManagerTest, ThereIsOneManagerAtATime)
{
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(this->manager.get(), Manager::Instance());
    EXPECT_ENGINE_DEATH(Manager::Create(), "0 == Singleton");
}

// a world without the table
class NoAnimScriptsTest : public AnimScriptManagerTest
{
protected:
    // No statements at all, so neither template table exists in this world.
    std::vector<std::string> Rows() const override { return {}; }
};

// Loading without the tables is not an error; the lookups simply answer no.
TEST_F(NoAnimScriptsTest, AWorldWithoutTheTablesHasNoScriptsAndNoHotSpotData)
{
    this->manager->OnLoad();
    EXPECT_FALSE(this->manager->HasScriptState("Kneel", "Down"));
    EXPECT_FALSE(this->manager->HasHotSpotActionID("pick"));
}

// a table of only the three required columns
class PlainAnimScriptsTest : public AnimScriptManagerTest
{
protected:
    // Leaves out the optional columns altogether, which is a different case from the NULL values
    // of the 'Sit' row.
    std::vector<std::string> Rows() const override
    {
        return {"CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT,\"Animation\" TEXT)",
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben')"};
    }
};

TEST_F(PlainAnimScriptsTest, AbsentColumnsKeepTheDefaults)
{
    this->manager->OnLoad();
    const Manager::ScriptState& down = this->manager->GetScriptState("Kneel", "Down");
    EXPECT_STREQ("Aufheben", down.animation.Get());
    // The default for loops is 0 and for fade-in -1, the value that leaves the fade-in to the
    // animation.
    EXPECT_EQ(0, down.loops);
    EXPECT_FALSE(down.sequence);
    EXPECT_FALSE(down.baseBlending);
    EXPECT_TRUE(down.nextScriptState.IsEmpty());
    EXPECT_EQ(-1.0f, down.fadeIn);
}

// the designers' errors
class TwiceTheSameStateTest : public AnimScriptManagerTest
{
protected:
    // The two rows differ in their animation only, so it is script and state together that must be
    // unique. In the default table 'Up' appears under two scripts without harm.
    std::vector<std::string> Rows() const override
    {
        return {FullTable,
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben', '', '', '', 1, 0, 0, '', 0, 0)",
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Idle', '', '', '', 1, 0, 0, '', 0, 0)"};
    }
};

TEST_F(TwiceTheSameStateTest, TheSameScriptAndStateTwiceStopTheProgram)
{
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), "VekAnimScriptManager::Load\\(\\): Down is not unique!");
}

class UnevenHotSpotsTest : public AnimScriptManagerTest
{
protected:
    // Two hot spots and two data IDs, but a single frame: the frames cannot be paired with the hot
    // spots.
    std::vector<std::string> Rows() const override
    {
        return {FullTable, "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben', 'grab;drop', "
                           "'10', 'pick;let', 1, 0, 0, '', 0, 0)"};
    }
};

TEST_F(UnevenHotSpotsTest, HotSpotListsOfDifferentLengthsStopTheProgram)
{
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), "hotSpotFrames.Size\\(\\) == hotSpotIDs.Size\\(\\)");
}

class NoAnimationColumnTest : public AnimScriptManagerTest
{
protected:
    // The script and state are given but the Animation column is not there. Unlike the columns
    // left out of the plain table, this one is required.
    std::vector<std::string> Rows() const override
    {
        return {"CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT)",
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down')"};
    }
};

TEST_F(NoAnimationColumnTest, ARowWithoutItsAnimationStopsTheProgram)
{
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), "dbReader->HasAttr\\( Attr::Animation \\)");
}

// hot-spot data the designers got wrong, one row each
class BrokenHotSpotDataTest : public AnimScriptManagerTest, public testing::WithParamInterface<int>
{
protected:
    // The second field is a regular expression for the message the program stops with.
    struct Case
    {
        const char* row;
        const char* death;
    };
    static const Case Cases[];
    // A world with hot-spot data but no script table, so the stop can only come from the hot-spot
    // rows. The first row is valid, and the case's row follows it.
    std::vector<std::string> Rows() const override
    {
        return {HotSpotTable,
                "INSERT INTO _Template_HotSpotDataTable VALUES ('pick', '', 'hand_r', 'yes', 'no', 'Rusty Key')",
                Cases[GetParam()].row};
    }
};

// The first case repeats the ID 'pick' within one load. The second writes a flag as '1', which is
// not among the accepted words. The others give two hard points but a single plug flag, unplug
// flag or item, each with the other lists at full length, so that exactly one of the length checks
// fails.
const BrokenHotSpotDataTest::Case BrokenHotSpotDataTest::Cases[] = {
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('pick', '', '', '', '', '')",
     "VekAnimScriptManager::Load\\(\\): pick is not unique!"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r', '1', 'no', 'Rusty Key')",
     "Invalid string value for bool!"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r;belt', 'yes', 'no;no', 'Rusty Key;Lantern')",
     "hardPoints.Size\\(\\) == plugData.Size\\(\\)"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r;belt', 'yes;no', 'no', 'Rusty Key;Lantern')",
     "hardPoints.Size\\(\\) == unplugData.Size\\(\\)"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r;belt', 'yes;no', 'no;no', 'Rusty Key')",
     "hardPoints.Size\\(\\) == items.Size\\(\\)"},
};

TEST_P(BrokenHotSpotDataTest, StopsTheProgram)
{
    SCOPED_TRACE(Cases[GetParam()].row);
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), Cases[GetParam()].death);
}

// Covers indices 0 to 4; the upper bound must follow the number of cases.
INSTANTIATE_TEST_SUITE_P(Rows, BrokenHotSpotDataTest, testing::Range(0, 5));
}
