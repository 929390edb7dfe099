// The sample's animated object, read from the built data folder and drawn by the scene server:
// the lighthouse's lamp turns on euler keys and its door sign swings on the curves of a zax2
// file that the build wrote from its zanim2 source.
#include <gtest/gtest.h>

#include <cmath>

#include "mathlib/zmath.h"
#include "script/zpersistserver.h"
#include "sceneframefixture.h"

namespace
{
class SampleAnimationTest : public scenegl::SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        if (!this->ks->Lookup("/usr"))
        {
            this->ks->New("zroot", "/usr");
        }
        this->lighthouse = static_cast<zTransformNode*>(
            this->ks->GetPersistServer()->LoadObject("home:export/scenes/lighthouse.z2", "/usr/lighthouse"));
        ASSERT_NE(nullptr, this->lighthouse);
        this->lighthouse->PreloadResources();
        this->context = this->NewContext(this->lighthouse);
        this->attached.push_back(this->context);
        // look at the lighthouse from the front
        this->cameraMatrix = matrix44();
        this->cameraMatrix.set_translation(vector3(2.6f, 2.0f, 2.0f));
        this->cameraMatrix.lookat(vector3(2.6f, 1.5f, -2.6f), vector3(0.0f, 1.0f, 0.0f));
        matrix44 view = this->cameraMatrix;
        view.invert_affine();
        this->gfx->SetTransform(zGfxServer2::View, view);
    }

    void TearDown() override
    {
        if (this->lighthouse)
        {
            this->lighthouse->Release();
        }
        SceneFrameTest::TearDown();
    }

    // a frame drawn at time t; its pixels
    std::vector<uint32_t> FrameAt(float t)
    {
        this->time = t;   // the frame gives it to every context's "time"
        this->RenderFrame();
        return this->ReadPixels(nullptr);
    }

    zTransformNode* Child(const char* name)
    {
        return static_cast<zTransformNode*>(this->lighthouse->Find(name));
    }

    zTransformNode* lighthouse = nullptr;
    zRenderContext* context = nullptr;
};

TEST_F(SampleAnimationTest, TheLampTurnsAndTheSignSwingsAsTheSceneServerDrawsThem)
{
    const std::vector<uint32_t> first = this->FrameAt(0.0f);
    EXPECT_NEAR(0.0f, this->Child("lamp")->GetEuler().y, 1e-5f);
    EXPECT_NEAR(0.0f, this->Child("sign")->GetQuat().x, 1e-5f);
    EXPECT_NEAR(1.2f, this->Child("sign")->GetPosition().y, 1e-5f) << "the sign's place comes from curve 0";

    const std::vector<uint32_t> second = this->FrameAt(1.0f);
    EXPECT_NEAR(Z_PI / 4.0f, this->Child("lamp")->GetEuler().y, 1e-5f) << "45 degrees after 1 of 8 seconds";
    // key frame 4 of 0.25 s: the sign is back at rest, having swung through +20 degrees
    EXPECT_NEAR(0.0f, this->Child("sign")->GetQuat().x, 1e-5f);
    this->FrameAt(0.5f);
    EXPECT_NEAR(std::sin(degrees_to_radians(10.0f)), this->Child("sign")->GetQuat().x, 1e-4f);

    ASSERT_EQ(first.size(), second.size());
    int changed = 0;
    for (size_t i = 0; i < first.size(); i++)
    {
        changed += (first[i] != second[i]) ? 1 : 0;
    }
    EXPECT_GT(changed, 50) << "the turned lamp is drawn where it now is";
}
}
