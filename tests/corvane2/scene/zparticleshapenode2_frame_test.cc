// The sample scene's chimney smoke and swaying plants drawn by the scene server on the device:
// the smoke's emitter runs from the frame time and its puffs lighten what lies behind them; the
// plants stand green in the garden.
#include "scene/zparticleshapenode2.h"

#include <gtest/gtest.h>

#include <vector>

#include "sceneframefixture.h"
#include "scene/zswingshapenode.h"

namespace
{
using scenegl::Blue;
using scenegl::Green;
using scenegl::Red;
using scenegl::SceneFrameTest;

TEST_F(SceneFrameTest, TheSampleScenesSmokeRisesAndItsPlantsStandInTheGarden)
{
    this->LoadSampleScene();
    auto* smoke = static_cast<zParticleShapeNode2*>(this->sample->Find("smoke"));
    auto* plant = static_cast<zSwingShapeNode*>(this->sample->Find("plant1"));
    ASSERT_TRUE(smoke && plant);
    zParticle2Emitter* emitter = smoke->GetEmitter(this->ContextOf("smoke"));
    ASSERT_NE(nullptr, emitter);
    for (float t = 10.0f; t <= 11.01f; t += 0.25f)
    {
        this->time = t;
        this->RenderFrame();
    }
    // three seconds of look-ahead at the start: the column is full at once
    EXPECT_GT(emitter->GetParticleCount(), 20);
    const zParticle2Emitter::Particle& oldest = emitter->GetParticles()[0];
    EXPECT_GT(oldest.pos.y, 2.3f) << "the smoke rises";

    const std::vector<uint32_t> withSmoke = this->ReadPixels(nullptr);
    smoke->SetInvisible(true);
    this->RenderFrame();
    const std::vector<uint32_t> without = this->ReadPixels(nullptr);
    smoke->SetInvisible(false);
    int lighter = 0;
    for (int i = 0; i < emitter->GetParticleCount(); i++)
    {
        const vector3& p = emitter->GetParticles()[i].pos;
        const uint32_t a = At(withSmoke, p);
        const uint32_t b = At(without, p);
        lighter += (Red(a) + Green(a) + Blue(a) > Red(b) + Green(b) + Blue(b)) ? 1 : 0;
    }
    EXPECT_GT(lighter, emitter->GetParticleCount() / 2) << "grey puffs over a dark background";

    const uint32_t stalk = At(without, vector3(-2.6f, 0.3f, 2.4f));
    EXPECT_GT(Green(stalk), Red(stalk)) << scenegl::Rgb(stalk);
    EXPECT_GT(Green(stalk), Blue(stalk)) << scenegl::Rgb(stalk);
}
}
