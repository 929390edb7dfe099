/*
 * Checks the animation table's queries on small tables written for each test and on animators
 * built in code, so that clips, weights and lengths are known. A table is written as a spreadsheet
 * file and opened, which also checks its star references. GetAnimInfo then gives the clips of a
 * cell, GetAnimInfos keeps those a given animator has and adds their weights, and
 * GetRandomAnimInfo picks one of them by a random number or falls back to a debug clip. Only one
 * table can exist at a time, so each test or loop round lets its table go before the next is
 * created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "graphics/animtable.h"
#include "pelluvia/graphics/animtablefixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Graphics::AnimTable;
using graphicstest::Rows;

// Provides two characters that differ in their clips: lean lacks idle_b and pose. The same cell
// can therefore give different candidates for each of them.
class AnimTableQueryTest : public graphicstest::AnimTableTest
{
protected:
    void SetUp() override
    {
        AnimTableTest::SetUp();
        this->full = this->MakeAnimator("/full", {"idle_a", "idle_b", "walk", "pose"});
        this->lean = this->MakeAnimator("/lean", {"idle_a", "walk"});
    }

    void TearDown() override
    {
        // The table goes first, while the objects of the base fixture still exist.
        this->table = nullptr;
        AnimTableTest::TearDown();
    }

    // opens a table of rows; the test fails when it does not open
    AnimTable* OpenTable(const Rows& rows)
    {
        // Call this once per test: Create runs before the old table is released by the assignment,
        // and a second living table is fatal.
        this->table = AnimTable::Create();
        this->table->SetFilename(this->WriteTable(rows).c_str());
        // ASSERT_TRUE cannot be used here, since it returns without a value and this method
        // returns the table.
        EXPECT_TRUE(this->table->Open());
        return this->table;
    }

    // Keeps the order of the entries, so comparing the result also checks the order of the clips.
    static std::vector<std::string> Names(const zArray<AnimTable::Entry>& entries)
    {
        std::vector<std::string> names;
        for (int i = 0; i < entries.Size(); i++)
        {
            names.push_back(entries[i].name.Get());
        }
        return names;
    }

    static float Meta(const AnimTable::Entry& entry, const char* key)
    {
        return entry.metaData[zString(key)].GetFloat();
    }

    Ptr<AnimTable> table;
    zSkinAnimator* full = nullptr;
    zSkinAnimator* lean = nullptr;
};

// one table for the queries: categories "Hero" and "Keeper", the latter mostly borrowing
const Rows& SampleRows()
{
    // The first row names the categories and the first column the animations. The Wave row names a
    // clip that neither test character has, and only Hero has debug clips, so the fallback can be
    // tested with and without them.
    static const Rows rows = {
        {"", "Hero", "Keeper", "Guest"},
        {"Idle", "idle_a idle_b", "*Hero", "*Keeper"},
        {"Walk", "walk", "pose;walk", "*Keeper idle_a"},
        {"Wave", "wave_missing", "wave_missing", ""},
        {"debug", "pose walk", "", ""},
    };
    return rows;
}

TEST_F(AnimTableQueryTest, CellsSplitAtSemicolonsAndBlanksAlike)
{
    struct Row
    {
        const char* cell;
        std::vector<std::string> clips;
    };
    const Row rows[] = {
        {"idle_a;idle_b walk", {"idle_a", "idle_b", "walk"}},
        {"idle_a ; idle_b", {"idle_a", "idle_b"}},
        {"  walk  ", {"walk"}},
        {"", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cell);
        // The Ptr is local to the round, so the table is destroyed before the next round creates
        // its own.
        Ptr<AnimTable> t = AnimTable::Create();
        t->SetFilename(this->WriteTable({{"", "Hero"}, {"Idle", row.cell}}).c_str());
        ASSERT_TRUE(t->Open());
        // A separator with blanks around it, or blanks at the ends of a cell, must not produce
        // empty clip names.
        EXPECT_EQ(row.clips, Names(t->GetAnimInfo("Hero", "Idle")));
        t->Close();
    }
}

TEST_F(AnimTableQueryTest, AStarReferenceTakesTheOtherCategorysCellOfTheSameRowThroughAChain)
{
    this->OpenTable(SampleRows());
    EXPECT_EQ((std::vector<std::string>{"idle_a", "idle_b"}), Names(this->table->GetAnimInfo("Keeper", "Idle")));
    EXPECT_EQ((std::vector<std::string>{"idle_a", "idle_b"}), Names(this->table->GetAnimInfo("Guest", "Idle")))
        << "Guest refers to Keeper, which refers to Hero";
    // Guest's cell is "*Keeper idle_a". The reference is replaced by Keeper's "pose;walk", and
    // idle_a follows, which gives pose, walk, idle_a.
    EXPECT_EQ((std::vector<std::string>{"pose", "walk", "idle_a"}), Names(this->table->GetAnimInfo("Guest", "Walk")))
        << "the reference's clips come where the reference stands";
}

TEST_F(AnimTableQueryTest, WeightsOneAndThreeSwitchClipsAtAQuarter)
{
    this->OpenTable(SampleRows());
    const zArray<AnimTable::Entry> candidates = this->table->GetAnimInfos(this->full, "Hero", "Idle");
    ASSERT_EQ(2, candidates.Size());
    // The weights are 1 for idle_a and 3 for idle_b, and their sum is stored with the candidates.
    EXPECT_EQ(4.0f, Meta(candidates[0], "WeightingSum"));
    // RandomValue is the upper end of a clip's share, the weights summed so far divided by the
    // total: 1 / 4 = 0.25 for idle_a and (1 + 3) / 4 = 1 for idle_b.
    EXPECT_EQ(0.25f, Meta(candidates[0], "RandomValue"));
    EXPECT_EQ(1.0f, Meta(candidates[1], "RandomValue"));

    struct Pick
    {
        float random;
        const char* clip;
    };
    // The upper end belongs to the clip, so 0.25 still gives idle_a and 0.26 gives idle_b. Both
    // ends of the range, 0 and 1, must find a clip.
    const Pick picks[] = {{0.0f, "idle_a"}, {0.2f, "idle_a"}, {0.25f, "idle_a"}, {0.26f, "idle_b"}, {1.0f, "idle_b"}};
    for (const Pick& pick : picks)
    {
        SCOPED_TRACE(pick.random);
        EXPECT_STREQ(pick.clip, this->table->GetRandomAnimInfo(this->full, "/full", "Hero", "Idle", pick.random).name.Get());
    }
}

TEST_F(AnimTableQueryTest, AClipOneCharacterLacksIsLeftOutOfItsChoiceAndItsSums)
{
    this->OpenTable(SampleRows());
    const zArray<AnimTable::Entry> candidates = this->table->GetAnimInfos(this->lean, "Hero", "Idle");
    ASSERT_EQ(1, candidates.Size());
    EXPECT_STREQ("idle_a", candidates[0].name.Get());
    // The sum is taken over the clips this character has. Without idle_b it is 1 instead of 4, and
    // idle_a's share grows to 1 / 1, so no random number falls into a gap.
    EXPECT_EQ(1.0f, Meta(candidates[0], "WeightingSum"));
    EXPECT_EQ(1.0f, Meta(candidates[0], "RandomValue"));
    for (float random : {0.0f, 0.5f, 1.0f})
    {
        EXPECT_STREQ("idle_a", this->table->GetRandomAnimInfo(this->lean, "/lean", "Hero", "Idle", random).name.Get());
    }
    // Filtering for one character must not change the cell kept in the table.
    EXPECT_EQ(2, this->table->GetAnimInfos(this->full, "Hero", "Idle").Size()) << "the other character keeps both";
}

TEST_F(AnimTableQueryTest, AnEntryCarriesTheClipsLengthFadeTimeMetadataAndHotspots)
{
    this->OpenTable(SampleRows());
    const AnimTable::Entry walk = this->table->GetRandomAnimInfo(this->full, "/full", "Hero", "Walk", 0.0f);
    EXPECT_STREQ("walk", walk.name.Get());
    // The walk group has 4 keys of 0.5 s each, which makes 2 s.
    EXPECT_DOUBLE_EQ(2.0, walk.duration);
    // The group's 5 fade-in frames at 25 per second give 0.2 s.
    EXPECT_DOUBLE_EQ(0.2, walk.fadeInTime);
    EXPECT_EQ(1.0f, Meta(walk, "Weighting")) << "a clip without weight counts 1";
    // The raw hotspot text stays in the metadata next to the parsed hotspots.
    EXPECT_STREQ("0.5>step#1.2", walk.metaData[zString("Hotspot")].GetString().Get());
    ASSERT_EQ(2, walk.hotspots.Size());
    // A number without a name is filed under "default".
    EXPECT_FLOAT_EQ(0.5f, walk.hotspots[zString("default")]);
    EXPECT_FLOAT_EQ(1.2f, walk.hotspots[zString("step")]);
}

// Needs no fixture, because ParseHotspots is called without a table object. Hotspots are separated
// by '>' and a name is separated from its number by '#'.
TEST(AnimTableHotspots, OnlyANumberOrANameAndANumberMakeAHotspot)
{
    struct Row
    {
        const char* text;
        std::vector<std::pair<std::string, float>> hotspots;  // in name order
    };
    // The faulty texts cover a missing number, a word in place of the number and one '#' too many.
    // Only the faulty part is dropped: "step#soon>left#2" still gives left.
    const Row rows[] = {
        {"0.5>step#1.2", {{"default", 0.5f}, {"step", 1.2f}}},
        {"grab#5", {{"grab", 5.0f}}},
        {"step#", {}},
        {"step#soon>left#2", {{"left", 2.0f}}},
        {"a#b#3", {}},
        {"", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        zDictionary<zString, float> hotspots;
        AnimTable::ParseHotspots(row.text, hotspots);
        // Stops here when the counts differ, since the loop below indexes the expected list by the
        // dictionary's size.
        ASSERT_EQ(static_cast<int>(row.hotspots.size()), hotspots.Size());
        for (int i = 0; i < hotspots.Size(); i++)
        {
            // The dictionary keeps its keys sorted, so the entries can be compared by index with a
            // list in name order.
            EXPECT_STREQ(row.hotspots[i].first.c_str(), hotspots.KeyAtIndex(i).Get());
            EXPECT_FLOAT_EQ(row.hotspots[i].second, hotspots.ValueAtIndex(i));
        }
    }
}

TEST_F(AnimTableQueryTest, WithoutAnyClipTheCategorysDebugAnimationStandsIn)
{
    this->OpenTable(SampleRows());
    // The names are copied into strings, because the entries they come from are temporaries.
    std::string fullPick;
    std::string leanPick;
    const std::string out = scenetest::CaptureOutput([&]() {
        fullPick = this->table->GetRandomAnimInfo(this->full, "/full", "Hero", "Wave", 0.7f).name.Get();
        leanPick = this->table->GetRandomAnimInfo(this->lean, "/lean", "Hero", "Wave", 0.7f).name.Get();
    });
    // Hero's debug cell is "pose walk". Both clips weigh 1, so a weighted pick at 0.7 would give
    // walk; pose shows that the random number plays no part in the fallback.
    EXPECT_EQ("pose", fullPick) << "the first debug clip the character has";
    // The lean character has no pose, so the search goes on to the next debug clip.
    EXPECT_EQ("walk", leanPick);
    EXPECT_NE(std::string::npos, out.find("Error: Missing CharacterClip!\n AnimationName:'Wave'\n "
                                          "AnimationMapping:'Hero'\n CharacterClip:'wave_missing'\n "
                                          "CharacterResource:'/lean'"))
        << out;
}

TEST_F(AnimTableQueryTest, WithoutADebugClipThePlaceholderNamesTheMissingClipWithZeroWeights)
{
    this->OpenTable(SampleRows());
    AnimTable::Entry entry;
    const std::string out = scenetest::CaptureOutput(
        [&]() { entry = this->table->GetRandomAnimInfo(this->lean, "/lean", "Keeper", "Wave", 0.0f); });
    EXPECT_STREQ("wave_missing", entry.name.Get());
    // The placeholder carries the three weight values and nothing else, so callers that read them
    // still find them.
    EXPECT_EQ(3, entry.metaData.Size());
    EXPECT_EQ(0.0f, Meta(entry, "Weighting"));
    EXPECT_EQ(0.0f, Meta(entry, "WeightingSum"));
    EXPECT_EQ(0.0f, Meta(entry, "RandomValue"));
    EXPECT_NE(std::string::npos, out.find("Debug placeholder animation not found in character '/lean'")) << out;

    // an empty cell names no clip
    const std::string empty = scenetest::CaptureOutput(
        [&]() { entry = this->table->GetRandomAnimInfo(this->full, "/full", "Guest", "Wave", 0.0f); });
    // Guest's Wave cell is empty, so there is not even a missing clip to name, and the name in the
    // report is empty too.
    EXPECT_TRUE(entry.name.IsEmpty());
    EXPECT_NE(std::string::npos, empty.find("CharacterClip:''")) << empty;
}

TEST_F(AnimTableQueryTest, ACharacterWithoutSkinAnimatorHasNoCandidates)
{
    this->OpenTable(SampleRows());
    // A null animator gives an empty list and is not fatal, unlike the unknown names in the next
    // test.
    EXPECT_TRUE(this->table->GetAnimInfos(static_cast<zSkinAnimator*>(nullptr), "Hero", "Idle").IsEmpty());
}

TEST_F(AnimTableQueryTest, UnknownCategoriesAndAnimationNamesAreFatalWithTheirNames)
{
    this->OpenTable(SampleRows());
    // The expected text is a regular expression, so the parentheses are escaped.
    EXPECT_ENGINE_DEATH(this->table->GetAnimInfo("Dog", "Idle"),
                        "AnimTable::GetAnimInfo\\(\\): category 'Dog' not found in anims.xml");
    // The message names GetAnimInfo although GetAnimInfos was called, as the cell is looked up
    // there.
    EXPECT_ENGINE_DEATH(this->table->GetAnimInfos(this->full, "Hero", "Dance"),
                        "AnimTable::GetAnimInfo\\(\\): animation name 'Dance' not found in anims.xml");
}

TEST_F(AnimTableQueryTest, CloseForgetsTheCellsAndTheFileOpensAgain)
{
    this->OpenTable(SampleRows());
    this->table->Close();
    EXPECT_FALSE(this->table->IsOpen());
    // Without its cells, a closed table answers a query like one for an unknown category.
    EXPECT_ENGINE_DEATH(this->table->GetAnimInfo("Hero", "Idle"), "category 'Hero' not found");
    // The filename survives Close, so no new SetFilename is needed.
    ASSERT_TRUE(this->table->Open());
    EXPECT_EQ(2, this->table->GetAnimInfo("Hero", "Idle").Size());
}

TEST_F(AnimTableQueryTest, AReferenceLoopingBackIsRefusedAtLoadNamingTheCell)
{
    struct Row
    {
        const char* what;
        Rows rows;
        const char* message;
    };
    // In the second case Hero's Walk leads to Guest, Guest's to Keeper and Keeper's back to Hero.
    // The message names the cell where the search began and the reference that closes the loop.
    // The Idle row has no references and must not be blamed.
    const Row rows[] = {
        {"itself", {{"", "Hero"}, {"Idle", "idle_a *Hero"}},
         "the cell of animation 'Idle' in category 'Hero' refers back to itself through '*Hero'"},
        {"through others", {{"", "Hero", "Keeper", "Guest"}, {"Idle", "idle_a", "idle_a", "idle_a"},
                            {"Walk", "*Guest", "*Hero", "walk *Keeper"}},
         "the cell of animation 'Walk' in category 'Hero' refers back to itself through '*Hero'"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Ptr<AnimTable> t = AnimTable::Create();
        t->SetFilename(this->WriteTable(row.rows).c_str());
        // Starts as true, so that the false expected below can only come from Open.
        bool opened = true;
        const std::string out = scenetest::CaptureOutput([&]() { opened = t->Open(); });
        EXPECT_FALSE(opened);
        // A refused table counts as closed, so its cells cannot be queried by mistake.
        EXPECT_FALSE(t->IsOpen());
        EXPECT_NE(std::string::npos, out.find(row.message)) << out;
    }
}

TEST_F(AnimTableQueryTest, AReferenceToAnUnknownCategoryIsFatalNamingIt)
{
    Ptr<AnimTable> t = AnimTable::Create();
    t->SetFilename(this->WriteTable({{"", "Hero"}, {"Idle", "idle_a *Heroine"}}).c_str());
    // A loop makes Open return false, but an unknown category is fatal. "Heroine" begins with the
    // existing name "Hero", so comparing only the beginning would not pass here.
    EXPECT_ENGINE_DEATH(t->Open(), "the cell of animation 'Idle' in category 'Hero' refers to the category "
                                   "'Heroine', which the table lacks");
}

TEST_F(AnimTableQueryTest, ATableNeedsTwoRowsAndTwoColumns)
{
    Ptr<AnimTable> t = AnimTable::Create();
    t->SetFilename(this->WriteTable({{"", "Hero"}}, "onerow.xml").c_str());
    // The header counts as a row, so a table with categories but no animation is refused. The text
    // is escaped because dots and parentheses have a meaning of their own in a regular expression.
    EXPECT_ENGINE_DEATH(t->Open(), testenv::EscapeRegex("xmlTable.NumRows() >= 2"));
    t->SetFilename(this->WriteTable({{"Idle"}, {"Walk"}}, "onecolumn.xml").c_str());
    EXPECT_ENGINE_DEATH(t->Open(), testenv::EscapeRegex("xmlTable.NumColumns() >= 2"));
}

TEST_F(AnimTableQueryTest, ThereIsOneTableAtATime)
{
    Ptr<AnimTable> first = AnimTable::Create();
    EXPECT_EQ(first.get(), AnimTable::Instance());
    EXPECT_ENGINE_DEATH(AnimTable::Create(), testenv::EscapeRegex("0 == Singleton"));
    // The only reference goes, which destroys the table and clears the instance.
    first = nullptr;
    EXPECT_FALSE(AnimTable::HasInstance());
    EXPECT_ENGINE_DEATH(AnimTable::Instance(), testenv::EscapeRegex("0 != Singleton"));
}
}
