#include "scene/zparticleshapenode2.h"

#include <gtest/gtest.h>

#include "corvane2/scene/scenefixture.h"
#include "support/testenv.h"

namespace
{
class ParticleNodeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        this->node = static_cast<zParticleShapeNode2*>(this->ks->New("zparticleshapenode2", "/p"));
    }

    zParticleShapeNode2* node = nullptr;
};

TEST_F(ParticleNodeTest, ANewNodeHasNoEmissionAndAWhiteColourCurve)
{
    EXPECT_EQ(0.0f, this->node->GetCurve(zParticle2Emitter::EmissionFrequency).value_at(0.5f));
    EXPECT_EQ(0.0f, this->node->GetCurve(zParticle2Emitter::ParticleLifeTime).value_at(0.5f));
    EXPECT_TRUE(vector3(1.0f, 1.0f, 1.0f) == this->node->GetRGBCurve().keyvalues[2]);
    EXPECT_FLOAT_EQ(-9.81f, this->node->GetGravity());
    EXPECT_TRUE(this->node->GetLoop());
    EXPECT_TRUE(this->node->GetRenderOldestFirst());
    EXPECT_TRUE(this->node->GetBillboardOrientation());
    EXPECT_EQ(2, this->node->GetMeshUsage());
}

TEST_F(ParticleNodeTest, CurveCommandsSetTheirCurveAndMarkTheCurvesForResampling)
{
    struct Row
    {
        const char* command;
        zParticle2Emitter::CurveType curve;
    };
    const Row rows[] = {
        {"setemissionfrequency", zParticle2Emitter::EmissionFrequency},
        {"setparticlelifetime", zParticle2Emitter::ParticleLifeTime},
        {"setparticlespreadmax", zParticle2Emitter::ParticleSpreadMax},
        {"setparticlemass", zParticle2Emitter::ParticleMass},
        {"settimemanipulator", zParticle2Emitter::TimeManipulator},
        {"setparticleairresistance", zParticle2Emitter::ParticleAirResistance},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.command);
        this->Run(std::string("/p.") + row.command + " 1 2 3 4 0.3 0.6 5 0.5 1");
        const envelopecurve& c = this->node->GetCurve(row.curve);
        EXPECT_EQ(4.0f, c.keyvalues[3]);
        EXPECT_FLOAT_EQ(0.3f, c.keypos1);
        EXPECT_FLOAT_EQ(0.6f, c.keypos2);
        EXPECT_EQ(5.0f, c.frequency);
        EXPECT_EQ(0.5f, c.amplitude);
        EXPECT_EQ(1, c.modulation);
        EXPECT_FALSE(this->node->AreCurvesValid());
    }
    this->Run("/p.setparticlergb 1 0 0 0 1 0 0 0 1 1 1 1 0.1 0.9");
    EXPECT_TRUE(vector3(0.0f, 0.0f, 1.0f) == this->node->GetRGBCurve().keyvalues[2]);
    EXPECT_FLOAT_EQ(0.9f, this->node->GetRGBCurve().keypos2);
}

TEST_F(ParticleNodeTest, ACurveNumberOutsideTheTableIsAnAssertion)
{
    envelopecurve c;
    EXPECT_ENGINE_DEATH(this->node->SetCurve(static_cast<zParticle2Emitter::CurveType>(16), c),
                        "curveType < zParticle2Emitter::CurveTypeCount");
    EXPECT_ENGINE_DEATH(this->node->SetCurve(static_cast<zParticle2Emitter::CurveType>(-1), c),
                        "curveType >= 0");
}

TEST_F(ParticleNodeTest, ASavedNodeReloadsWithItsSettingsAndWithoutInvisible)
{
    this->Run("/p.setinvisible true");
    this->Run("/p.setstretchdetail 0");
    this->Run("/p.settiletexture 4");
    this->Run("/p.setstartrotationmax 1.5");
    this->Run("/p.setloop false");
    this->Run("/p.setparticlesize 1 2 3 4 0.2 0.8 0 0 0");
    const std::string path = this->dir + "/fx.z2";
    this->node->SaveAs(path.c_str());
    const std::string saved = testenv::ReadFile(path);
    EXPECT_NE(std::string::npos, saved.find(".setstretchdetail 0")) << "always written";
    EXPECT_EQ(std::string::npos, saved.find(".setinvisible"));

    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    auto* copy = static_cast<zParticleShapeNode2*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->GetInvisible());
    EXPECT_EQ(4, copy->GetTileTexture());
    EXPECT_FLOAT_EQ(1.5f, copy->GetStartRotationMax());
    EXPECT_FALSE(copy->GetLoop());
    EXPECT_EQ(3.0f, copy->GetCurve(zParticle2Emitter::ParticleSize).keyvalues[2]);
}
}
