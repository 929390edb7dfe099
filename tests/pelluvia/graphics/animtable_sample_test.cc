// The sample's animation table ("data:tables/anims.xml") over the sample person rig, read from
// the built data folder as the program reads them.
#include <gtest/gtest.h>

#include "character/zskinanimator.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "graphics/animtable.h"
#include "pelluvia/graphics/animtablefixture.h"
#include "script/zpersistserver.h"

namespace
{
using Graphics::AnimTable;

// Adds the sample rig and table to what the base fixture sets up. The steps build on each other:
// assigns, then the parent node, the rig with its animation, and the table last.
class SampleAnimTableTest : public graphicstest::AnimTableTest
{
protected:
    void SetUp() override
    {
        AnimTableTest::SetUp();
        zFileServer2* fs = zFileServer2::Instance();
        // Both assigns must be in place before the loads below, whose paths start with "export:"
        // and "data:".
        fs->SetAssign("data", BRINHOLT_DATA_DIR "/data");
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        // The parent node for the rig, which is loaded to "/usr/rig".
        this->ks->New("zroot", "/usr");
        this->rig = static_cast<zSkinAnimator*>(
            this->ks->GetPersistServer()->LoadObject("export:characters/skinanimator.z2", "/usr/rig"));
        ASSERT_NE(nullptr, this->rig);
        ASSERT_TRUE(this->rig->LoadAnim());
        this->table = AnimTable::Create();
        this->table->SetFilename("data:tables/anims.xml");
        ASSERT_TRUE(this->table->Open());
    }

    void TearDown() override
    {
        // The table is let go while the base fixture's objects still exist.
        this->table = nullptr;
        AnimTableTest::TearDown();
    }

    // The returned text belongs to the member picked, so it holds only until the next call.
    const char* Pick(const char* mapping, const char* anim, float random)
    {
        this->picked = this->table->GetRandomAnimInfo(this->rig, "rig", mapping, anim, random).name;
        return this->picked.Get();
    }

    zSkinAnimator* rig = nullptr;
    Ptr<AnimTable> table;
    zString picked;
};

TEST_F(SampleAnimTableTest, TobinAndMaraWalkAndRunOnTheirOwnClips)
{
    for (const char* mapping : {"Tobin", "Mara"})
    {
        SCOPED_TRACE(mapping);
        EXPECT_STREQ("Idle", this->Pick(mapping, "Idle", 0.0f));
        EXPECT_STREQ("Gehen", this->Pick(mapping, "Gehen", 0.5f));
        // The three picks use a low, a middle and a high random number; a cell with one clip gives
        // that clip for each of them.
        EXPECT_STREQ("Laufen", this->Pick(mapping, "Laufen", 1.0f));
    }
    EXPECT_EQ(1, this->table->GetAnimInfo("Mara", "Gehen").Size()) << "Mara's cells borrow Tobin's";
}

TEST_F(SampleAnimTableTest, WaitingIsMostlyIdlingByTheClipsWeights)
{
    const zArray<AnimTable::Entry> candidates = this->table->GetAnimInfos(this->rig, "Mara", "Warten");
    ASSERT_EQ(2, candidates.Size());
    EXPECT_EQ(4.0f, candidates[0].metaData[zString("WeightingSum")].GetFloat());
    // The weights add up to 4 and Idle holds 3 of them, so its share ends at 3 / 4 = 0.75. The
    // bound itself still belongs to Idle, and 0.76 is already Talk.
    EXPECT_STREQ("Idle", this->Pick("Mara", "Warten", 0.75f));
    EXPECT_STREQ("Talk", this->Pick("Mara", "Warten", 0.76f));
}

TEST_F(SampleAnimTableTest, AWaveTheRigLacksFallsBackToTheDebugClip)
{
    // The rig has no clip "Winken", so the pick comes from the debug row, and the missing clip is
    // reported in the output.
    const std::string out = scenetest::CaptureOutput([&]() { EXPECT_STREQ("Idle", this->Pick("Tobin", "Winken", 0.3f)); });
    EXPECT_NE(std::string::npos, out.find("CharacterClip:'Winken'")) << out;
}

TEST_F(SampleAnimTableTest, WalkingCarriesTheStepHotspots)
{
    const zArray<AnimTable::Entry> walk = this->table->GetAnimInfos(this->rig, "Tobin", "Gehen");
    ASSERT_EQ(1, walk.Size());
    EXPECT_FLOAT_EQ(0.0f, walk[0].hotspots[zString("step_left")]);
    EXPECT_FLOAT_EQ(4.0f, walk[0].hotspots[zString("step_right")]);
    EXPECT_DOUBLE_EQ(1.0, walk[0].duration) << "8 keys of 0.125 s";
    // 5 frames in 0.2 s means that fade-in frames are counted at 25 per second.
    EXPECT_DOUBLE_EQ(0.2, walk[0].fadeInTime) << "5 fade-in frames";
}
}
