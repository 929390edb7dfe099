// A render-path pass marked "fixedCamera" (the sample path's "ui" pass) draws its shapes with
// the scene server's fixed projection and no view, wherever the frame's camera looks, and the
// passes after it see the frame's camera again.
#include <gtest/gtest.h>

#include "gfx2/zgfxserver2.h"
#include "sceneframefixture.h"
#include "scene/zshapenode.h"

using namespace scenegl;

namespace
{
// an orthographic camera: x from -2 to 2, y from -1.5 to 1.5, depth -1 to 1
matrix44 Overlay()
{
    return matrix44(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.6667f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f,
                    1.0f);
}
}

TEST_F(SceneFrameTest, AFixedCameraPassDrawsWithTheFixedProjection)
{
    zRoot* top = this->ks->Lookup("/");
    ASSERT_NE(nullptr, top);
    this->ks->PushCwd(top);
    auto* root = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "overlay"));
    this->ks->PopCwd();
    this->ks->PushCwd(root);
    auto* shape = static_cast<zShapeNode*>(this->ks->New("zshapenode", "shape"));
    this->ks->PopCwd();
    shape->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.01f)));
    shape->SetTexture(zShaderState::DiffMap0, "textures:system/white.dds");
    shape->SetVector(zShaderState::MatDiffuse, vector4(1.0f, 0.0f, 0.0f, 1.0f));
    shape->SetVector(zShaderState::MatEmissive, vector4(0.0f, 0.0f, 0.0f, 0.0f));
    shape->SetFloat(zShaderState::MatTransparency, 1.0f);
    shape->SetShader("ui");
    shape->SetMesh("meshes:uiquad.z3d2");
    // a square of 0.4 around (1, 0.75) of the overlay: the middle of the screen's top right quarter
    root->SetPosition(vector3(1.0f, 0.75f, 0.0f));
    root->SetScale(vector3(0.4f, 0.4f, 1.0f));
    this->attached.push_back(this->NewContext(root));
    this->scene->SetFixedProjection(Overlay());

    // the frame's camera looks somewhere else entirely
    this->cameraMatrix.set_translation(vector3(50.0f, 20.0f, -30.0f));
    for (int frame = 0; frame < 2; frame++)
    {
        this->RenderFrame();
    }
    const std::vector<uint32_t> pixels = this->ReadPixels(nullptr);
    auto pixel = [&](float x, float y) { return pixels[size_t(int(y * Height) * Width + int(x * Width))]; };
    EXPECT_TRUE(NearColor(pixel(0.75f, 0.25f), 1.0f, 0.0f, 0.0f, 3)) << Rgb(pixel(0.75f, 0.25f));
    EXPECT_FALSE(NearColor(pixel(0.25f, 0.75f), 1.0f, 0.0f, 0.0f, 30)) << Rgb(pixel(0.25f, 0.75f));
    // the frame's own camera is back for what comes after the pass
    EXPECT_EQ(0, this->gfx->GetTransformStackDepth(zGfxServer2::Projection));
    EXPECT_EQ(0, this->gfx->GetTransformStackDepth(zGfxServer2::View));

    // another fixed projection moves it: twice as wide, the square lands in the right half's middle
    matrix44 wide = Overlay();
    wide.m[0][0] = 0.25f;
    this->scene->SetFixedProjection(wide);
    this->RenderFrame();
    const std::vector<uint32_t> moved = this->ReadPixels(nullptr);
    const uint32_t p = moved[size_t(int(0.25f * Height) * Width + int(0.625f * Width))];
    EXPECT_TRUE(NearColor(p, 1.0f, 0.0f, 0.0f, 3)) << Rgb(p);
    const uint32_t old = moved[size_t(int(0.25f * Height) * Width + int(0.76f * Width))];
    EXPECT_FALSE(NearColor(old, 1.0f, 0.0f, 0.0f, 30)) << Rgb(old);
    root->Release();
}
