// The sample world's animation markers and scripts, read from the built data folder as the
// program reads them: the flower bed where Tobin kneels to find the rusty key, the script that
// plays it, and the animation names they use, which the sample's animation table knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/actionlist.h"
#include "actions/character/doanimset.h"
#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "graphics/animtable.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "pelluvia/db2/serverfixture.h"

namespace
{
// Each test starts on a new game made from the built data, with the animation table open. The
// tests read table rows and script states and compare clips. No entity is spawned and no animation
// is played.
class SampleAnimationsTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        zFileServer2* fs = zFileServer2::Instance();
        // Both assigns come before NewGame and Open, because a path such as
        // "data:tables/anims.xml" resolves through them.
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        fs->SetAssign("data", BRINHOLT_DATA_DIR "/data");
        // A failed ASSERT here leaves only SetUp; gtest then skips the test body but still calls
        // TearDown.
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->animTable = Graphics::AnimTable::Create();
        this->animTable->SetFilename("data:tables/anims.xml");
        ASSERT_TRUE(this->animTable->Open());
    }
    void TearDown() override
    {
        this->animTable = nullptr;
        db2test::ServerTest::TearDown();
    }
    // the first clip Tobin plays for the animation name (an unknown name stops the program)
    std::string TobinsClip(const zString& animation) const
    {
        // The array is a reference into the table, so the clip name is copied out as a
        // std::string. An empty array gives an empty string, which fails the caller's comparison
        // instead of indexing entry 0.
        const zArray<Graphics::AnimTable::Entry>& clips = this->animTable->GetAnimInfo("Tobin", animation);
        return clips.IsEmpty() ? std::string() : clips[0].name.Get();
    }
    // the "Name"s of the garden's rows of the table
    static std::vector<std::string> GardenNames(const char* table)
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(table);
        reader->AddFilterAttribute(Attr::Attribute(Attr::Level_, zString("garden")));
        // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, so they don't
        // compile in a function that returns a vector.
        EXPECT_TRUE(reader->Open());
        std::vector<std::string> names;
        for (int row = 0; row < reader->GetNumRows(); row++)
        {
            reader->SetToRow(row);
            names.push_back(reader->GetString(Attr::Name).Get());
        }
        reader->Close();
        return names;
    }

    // Opened in SetUp before any test body runs; TobinsClip relies on that.
    Ptr<Graphics::AnimTable> animTable;
};

TEST_F(SampleAnimationsTest, TheFlowerBedMarkerMakesTobinPickUpBetweenItsPositionMarkers)
{
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName("_Instance_AnimationsMarker");
    reader->AddFilterAttribute(Attr::Attribute(Attr::Name, zString("FlowerBedKneel")));
    ASSERT_TRUE(reader->Open());
    // This must stop the test on failure, since the reads below need row 0. A second marker of the
    // same name fails as well.
    ASSERT_EQ(1, reader->GetNumRows());
    reader->SetToRow(0);
    EXPECT_STREQ("garden", reader->GetString(Attr::Level_).Get());
    // by the key, inside the flower bed (x -4 .. -1, z 0 .. 3)
    const vector3 place = reader->GetMatrix44(Attr::Transform).translation();
    // The bounds are strict and the height is left out: x = -2.5, z = 1.5 passes, while x = -4 on
    // the edge fails.
    EXPECT_TRUE(place.x > -4.0f && place.x < -1.0f && place.z > 0.0f && place.z < 3.0f);
    // Both names are copied into strings because they are compared after the reader is closed.
    const std::string start = reader->GetString(Attr::StartMarkerName).Get();
    const std::string stop = reader->GetString(Attr::StopMarkerName).Get();
    // The marker's own animation name is not compared, only the clip it resolves to, so the name
    // may change as long as Tobin still gets "PickUp".
    EXPECT_EQ("PickUp", this->TobinsClip(reader->GetString(Attr::AnimName)));
    reader->Close();
    const std::vector<std::string> markers = GardenNames("_Instance_PositionMarker");
    // The start and stop markers must be position markers of the garden itself; one of the same
    // name in another level doesn't count.
    EXPECT_NE(markers.end(), std::find(markers.begin(), markers.end(), start)) << start;
    EXPECT_NE(markers.end(), std::find(markers.begin(), markers.end(), stop)) << stop;
}

TEST_F(SampleAnimationsTest, TobinsKneelingScriptKneelsAndStandsUpAgain)
{
    Ptr<Managers::VekAnimScriptManager> scripts = Managers::VekAnimScriptManager::Create();
    // OnLoad is called by hand, ahead of the first query for a script state.
    scripts->OnLoad();
    ASSERT_TRUE(scripts->HasScriptState("KneelAtFlowerBed", "Kneel"));
    const Managers::VekAnimScriptManager::ScriptState kneel = scripts->GetScriptState("KneelAtFlowerBed", "Kneel");
    EXPECT_EQ("PickUp", this->TobinsClip(kneel.animation));
    EXPECT_TRUE(kneel.sequence);
    // The second state is reached through the first one's nextScriptState, so its name is free to
    // change, but it must exist in the same script.
    ASSERT_TRUE(scripts->HasScriptState("KneelAtFlowerBed", kneel.nextScriptState));
    const Managers::VekAnimScriptManager::ScriptState up =
        scripts->GetScriptState("KneelAtFlowerBed", kneel.nextScriptState);
    EXPECT_EQ("Idle", this->TobinsClip(up.animation));
    EXPECT_FALSE(up.sequence) << "the script ends standing";
}

TEST_F(SampleAnimationsTest, TobinsSearchOfTheFlowerBedIsABehaviourScript)
{
    // The templates are activated before the behaviour scripts and deactivated after them; keep
    // the two pairs nested this way.
    Ptr<Managers::ScriptTemplateManager> templates = Managers::ScriptTemplateManager::Create();
    templates->OnActivate();
    Ptr<Managers::BehaviourScriptManager> behaviour = Managers::BehaviourScriptManager::Create();
    behaviour->OnActivate();
    zArray<zString> names;
    names.Append("TobinSearchesFlowerBed");
    zArray<Ptr<Actions::Action>> actions = behaviour->LoadActionScripts(names);
    ASSERT_EQ(1, actions.Size());
    Actions::Action* action = actions[0].get();
    // The script may come as the bare action or wrapped in a list of one. Only one level is
    // unwrapped, so a list inside a list fails the DoAnimSet check below.
    if (action->IsA(Actions::ActionList::RTTI))
    {
        ASSERT_EQ(1, static_cast<Actions::ActionList*>(action)->GetActions().Size());
        action = static_cast<Actions::ActionList*>(action)->GetActions()[0].get();
    }
    ASSERT_TRUE(action->IsA(Actions::DoAnimSet::RTTI)) << action->GetRtti()->GetName().Get();
    // This is the marker that the first test looks up by name, so renaming it means changing both
    // tests and the data.
    EXPECT_STREQ("FlowerBedKneel", static_cast<Actions::DoAnimSet*>(action)->GetMarkerName().Get());
    // The raw action pointer borrows from this array and must not be used after the Clear. The
    // actions are released while both managers are still active.
    actions.Clear();
    behaviour->OnDeactivate();
    templates->OnDeactivate();
}
}

namespace
{
// Tobin's pick-up at the flower bed plays twice; at frame 50 of each (25 a second; the 1.5-second
// clip's cycle ends first, and a hot spot not reached fires at the cycle's end) the rusty key comes
// into his right hand.
TEST_F(SampleAnimationsTest, TobinsPickUpPlaysTwiceWithTheKeyInHisHandAtFrameFifty)
{
    Ptr<Managers::VekAnimScriptManager> scripts = Managers::VekAnimScriptManager::Create();
    scripts->OnLoad();
    const Managers::VekAnimScriptManager::ScriptState kneel = scripts->GetScriptState("KneelAtFlowerBed", "Kneel");
    EXPECT_EQ(2, kneel.loops);
    ASSERT_EQ(1, kneel.hotSpotFrames.Size());
    // Frames are stored as text, hence the string comparison. Frame 50 at 25 a second is 2.0
    // seconds, past the 1.5-second clip, so the key comes at the end of the cycle.
    EXPECT_STREQ("50", kneel.hotSpotFrames[0].Get());
    EXPECT_EQ("PickUp", this->TobinsClip(kneel.animation));
    // The state holds only an ID for its hot spot; the joint, the item and the plug flags are
    // looked up through it.
    ASSERT_TRUE(scripts->HasHotSpotActionID(kneel.hotSpotDataIDs[0]));
    const Managers::VekAnimScriptManager::HotSpotData data = scripts->GetHotSpotAction(kneel.hotSpotDataIDs[0]);
    ASSERT_EQ(1, data.hardPoints.Size());
    EXPECT_STREQ("forearm_r", data.hardPoints[0].hardPoint.Get()) << "a joint of the people's rig";
    EXPECT_TRUE(data.hardPoints[0].plug);
    EXPECT_FALSE(data.hardPoints[0].unplug);
    const std::vector<std::string> items = GardenNames("_Instance_Item");
    // The item plugged into the hand has to be an item instance of the garden, matched by its
    // exact name.
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), data.hardPoints[0].item.Get()));
}

TEST_F(SampleAnimationsTest, MarasRoundOfTheGardenHasThreeWaypoints)
{
    // The comparison is exact and in row order, so a missing, additional or reordered waypoint
    // fails. The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<std::string>{"MaraRound0", "MaraRound1", "MaraRound2"}), GardenNames("_Instance_Waypoint"));
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    // This reader has no level filter: a waypoint of any level that belongs to another path fails
    // here.
    reader->SetTableName("_Instance_Waypoint");
    ASSERT_TRUE(reader->Open());
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        EXPECT_STREQ("MaraRound", reader->GetString(Attr::AttrId("WaypointPathName")).Get());
    }
    reader->Close();
}

TEST_F(SampleAnimationsTest, TobinAndMaraWalkSlowerThanTheyRunAndOnlyTobinMayRun)
{
    struct Row
    {
        const char* table;
        bool running;
    };
    for (const Row& row : {Row{"_Instance_PC", true}, Row{"_Instance_NPC", false}})
    {
        SCOPED_TRACE(row.table);
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(row.table);
        ASSERT_TRUE(reader->Open());
        // Without this check an empty table would pass, as the loop below would compare nothing.
        ASSERT_GT(reader->GetNumRows(), 0);
        for (int i = 0; i < reader->GetNumRows(); i++)
        {
            reader->SetToRow(i);
            const float walk = reader->GetFloat(Attr::AttrId("WalkSpeed"));
            const float run = reader->GetFloat(Attr::AttrId("RunSpeed"));
            // Together the three checks demand 0 < walk < run <= maximum. Speeds of 1.5, 3 and 3
            // pass; 3, 3 and 3 fail, because walking must be strictly slower.
            EXPECT_GT(walk, 0.0f);
            EXPECT_LT(walk, run);
            EXPECT_LE(run, reader->GetFloat(Attr::AttrId("MaxVelocity")));
            // The expected flag belongs to the table, so it holds for each of its rows: a second
            // NPC allowed to run would fail too.
            EXPECT_EQ(row.running, reader->GetBool(Attr::AttrId("Running")));
        }
        reader->Close();
    }
}
}
