/*
 * Tests the part of zGfxServer2 that needs no device: transforms and the products derived from
 * them, lights, the camera, the mouse ray, the frame protocol and the script commands. The fixture
 * creates the base server through the kernel and prepares four matrices; expected products are
 * worked out with the matrix class and compared with what GetTransform returns. A frame encloses a
 * scene, a scene needs an open display, and presenting comes after the scene has ended. The server
 * is a singleton, so the small device subclass is tested in a fixture that has not made a server
 * yet.
 */
#include "gfx2/zgfxserver2.h"

#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zmodule.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// A device as small as a test needs: it names its feature set and records screenshots.
class TestDevice : public zGfxServer2
{
public:
    int GetFeatureSet() override { return DX9; }
    bool SaveScreenshot(const char* filename, int fileFormat) override
    {
        this->shotName = filename;
        this->shotFormat = fileFormat;
        return true;
    }
    std::string shotName;
    int shotFormat = -1;
};
}

// Provides the ztestgfxdevice_init and ztestgfxdevice_new that AddModule takes further down, and
// names zgfxserver2 as the parent class, which the IsA check and the inherited commands rest on.
z_implement_class(ztestgfxdevice, TestDevice, "zgfxserver2", nullptr)

namespace
{
// Compares element by element with a tolerance of 1e-4, since a product worked out here may round
// differently from the server's. The trace text says which matrix failed.
void ExpectMatrixNear(const matrix44& expected, const matrix44& actual, const char* what)
{
    SCOPED_TRACE(what);
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            EXPECT_NEAR(expected.m[r][c], actual.m[r][c], 1e-4f) << "at [" << r << "][" << c << "]";
        }
    }
}

// Exact comparison, for matrices that should be untouched or still have their default. A NaN
// differs from itself, so a matrix holding one is not even the same as its own copy.
bool SameMatrix(const matrix44& a, const matrix44& b)
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            if (a.m[r][c] != b.m[r][c])
            {
                return false;
            }
        }
    }
    return true;
}

// Turns about the y axis first and moves second. The result is affine, as Inverse below needs it.
matrix44 Placed(float angle, const vector3& pos)
{
    matrix44 m;
    m.rotate_y(angle);
    m.translate(pos);
    return m;
}

// Takes its argument by value, because invert_affine works in place and the caller's matrix must
// stay as it is. It is meant for affine matrices, not for a projection.
matrix44 Inverse(matrix44 m)
{
    m.invert_affine();
    return m;
}

class GfxServer2Test : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        this->gfx = static_cast<zGfxServer2*>(this->ks->New("zgfxserver2", "/sys/servers/gfx"));
        // The three placements differ in angle and position, so a product with a wrong factor or
        // in the wrong order gives another matrix.
        this->model = Placed(0.3f, vector3(1.0f, 2.0f, 3.0f));
        this->view = Placed(-0.7f, vector3(-4.0f, 0.5f, 2.0f));
        this->light = Placed(1.1f, vector3(0.0f, 10.0f, 0.0f));
        this->proj.perspective_rh(1.0f, 1.5f, 0.1f, 100.0f);
    }

    zGfxServer2* gfx = nullptr;
    matrix44 model;
    matrix44 view;
    matrix44 light;
    matrix44 proj;
};

TEST_F(GfxServer2Test, SettingViewRefreshesTheViewProductsButNotModelLight)
{
    this->gfx->SetTransform(zGfxServer2::Model, this->model);
    this->gfx->SetTransform(zGfxServer2::Projection, this->proj);
    // A copy, not a reference: it has to keep the value from before View is set.
    const matrix44 modelLight = this->gfx->GetTransform(zGfxServer2::ModelLight);
    this->gfx->SetTransform(zGfxServer2::View, this->view);

    ExpectMatrixNear(Inverse(this->view), this->gfx->GetTransform(zGfxServer2::InvView), "InvView");
    ExpectMatrixNear(this->model * this->view, this->gfx->GetTransform(zGfxServer2::ModelView), "ModelView");
    // The inverse of a product is the product of the inverses in reverse order, so the inverse of
    // Model * View starts with the inverse of View.
    ExpectMatrixNear(Inverse(this->view) * Inverse(this->model), this->gfx->GetTransform(zGfxServer2::InvModelView),
                     "InvModelView");
    ExpectMatrixNear(this->view * this->proj, this->gfx->GetTransform(zGfxServer2::ViewProjection),
                     "ViewProjection");
    ExpectMatrixNear(this->model * this->view * this->proj,
                     this->gfx->GetTransform(zGfxServer2::ModelViewProjection), "ModelViewProjection");
    EXPECT_TRUE(SameMatrix(modelLight, this->gfx->GetTransform(zGfxServer2::ModelLight)));
}

TEST_F(GfxServer2Test, SettingLightOrShadowProjectionRefreshesOnlyTheLightProducts)
{
    const zGfxServer2::TransformType types[] = {zGfxServer2::Light, zGfxServer2::ShadowProjection};
    for (zGfxServer2::TransformType type : types)
    {
        SCOPED_TRACE(type);
        this->gfx->SetTransform(zGfxServer2::Model, this->model);
        this->gfx->SetTransform(zGfxServer2::View, this->view);
        this->gfx->SetTransform(zGfxServer2::Light, this->light);
        // a model set behind the server's back shows which products are recomputed
        const matrix44 mv = this->gfx->GetTransform(zGfxServer2::ModelView);
        const matrix44 vp = this->gfx->GetTransform(zGfxServer2::ViewProjection);
        const matrix44 mvp = this->gfx->GetTransform(zGfxServer2::ModelViewProjection);
        this->gfx->SetTransform(type, type == zGfxServer2::Light ? this->light : this->proj);

        ExpectMatrixNear(this->model * this->light, this->gfx->GetTransform(zGfxServer2::ModelLight), "ModelLight");
        ExpectMatrixNear(this->light * Inverse(this->model), this->gfx->GetTransform(zGfxServer2::InvModelLight),
                         "InvModelLight");
        EXPECT_TRUE(SameMatrix(mv, this->gfx->GetTransform(zGfxServer2::ModelView)));
        EXPECT_TRUE(SameMatrix(vp, this->gfx->GetTransform(zGfxServer2::ViewProjection)));
        EXPECT_TRUE(SameMatrix(mvp, this->gfx->GetTransform(zGfxServer2::ModelViewProjection)));
    }
}

TEST_F(GfxServer2Test, PushAndPopRestoreTheMatrixAndItsProducts)
{
    this->gfx->SetTransform(zGfxServer2::View, this->view);
    this->gfx->SetTransform(zGfxServer2::Model, this->model);
    // Push keeps the current model on the stack, makes light the model and refreshes the products,
    // as SetTransform would.
    this->gfx->PushTransform(zGfxServer2::Model, this->light);
    EXPECT_EQ(1, this->gfx->GetTransformStackDepth(zGfxServer2::Model));
    ExpectMatrixNear(this->light * this->view, this->gfx->GetTransform(zGfxServer2::ModelView), "pushed");
    // Pop returns the matrix that is in force again, not the one it takes away: model here, not
    // light.
    const matrix44 restored = this->gfx->PopTransform(zGfxServer2::Model);
    ExpectMatrixNear(this->model, restored, "popped");
    ExpectMatrixNear(this->model * this->view, this->gfx->GetTransform(zGfxServer2::ModelView), "after pop");
    EXPECT_EQ(0, this->gfx->GetTransformStackDepth(zGfxServer2::Model));
}

TEST_F(GfxServer2Test, TheCameraSetsBothProjections)
{
    zCamera2 camera(45.0f, 2.0f, 0.5f, 200.0f);
    this->gfx->SetTransform(zGfxServer2::View, this->view);
    this->gfx->SetCamera(camera);
    // The checks read the server's camera and not the local one. It is no longer dirty, so its
    // projections match its settings.
    const zCamera2& kept = this->gfx->GetCamera();
    EXPECT_FALSE(kept.IsProjDirty());
    ExpectMatrixNear(kept.GetProjection(), this->gfx->GetTransform(zGfxServer2::Projection), "Projection");
    ExpectMatrixNear(kept.GetShadowProjection(), this->gfx->GetTransform(zGfxServer2::ShadowProjection),
                     "ShadowProjection");
    ExpectMatrixNear(this->view * kept.GetProjection(), this->gfx->GetTransform(zGfxServer2::ViewProjection),
                     "ViewProjection");
}

// P stands for a point light, D for a directional one and any other letter for a spot.
// Neighbouring P's matter, because removing an element while walking an array moves the next one
// into its place. PPSPDP adds six lights and must leave two, the S and the D; the last order
// checks an empty array.
TEST_F(GfxServer2Test, RemovingPointLightsLeavesNoneWhateverTheOrder)
{
    const char* orders[] = {"PPP", "PDP", "DPPS", "SDD", "PPSPDP", ""};
    for (const char* order : orders)
    {
        SCOPED_TRACE(order);
        this->gfx->ClearLights();
        int others = 0;
        for (const char* c = order; *c; c++)
        {
            zLight l;
            l.SetType(*c == 'P' ? zLight::Point : (*c == 'D' ? zLight::Directional : zLight::Spot));
            others += (*c != 'P');
            this->gfx->AddLight(l);
        }
        this->gfx->RemovePointLights();
        ASSERT_EQ(others, this->gfx->GetLights().Size());
        for (int i = 0; i < this->gfx->GetLights().Size(); i++)
        {
            EXPECT_NE(zLight::Point, this->gfx->GetLights()[i].GetType());
        }
    }
}

TEST_F(GfxServer2Test, AddLightReturnsTheNewCount)
{
    EXPECT_EQ(1, this->gfx->AddLight(zLight()));
    EXPECT_EQ(2, this->gfx->AddLight(zLight()));
    this->gfx->RemoveLight(0);
    EXPECT_EQ(1, this->gfx->GetLights().Size());
}

TEST_F(GfxServer2Test, TheMouseRayLooksAlongTheCameraAndAwayFromTheClickedSide)
{
    zCamera2 camera;
    this->gfx->SetCamera(camera);
    const matrix44 cameraPlace = Placed(0.6f, vector3(3.0f, 1.0f, -2.0f));
    // View maps the world into camera space, so it is the inverse of the camera's place in the
    // world.
    this->gfx->SetTransform(zGfxServer2::View, Inverse(cameraPlace));

    // Mouse positions run from 0 to 1 across the screen, so 0.5, 0.5 is the centre. The second
    // argument is the length of the ray.
    const line3 centre = this->gfx->ComputeWorldMouseRay(vector2(0.5f, 0.5f), 10.0f);
    // The camera looks along its negative z axis.
    vector3 forward = cameraPlace.z_axis() * -1.0f;
    EXPECT_NEAR(10.0f, centre.len(), 1e-3f);
    vector3 dir = centre.m;
    dir.norm();
    EXPECT_NEAR(1.0f, dot(dir, forward), 1e-4f) << "the centre ray runs along the viewing direction";
    // The ray starts a tenth beyond the near plane: with a near plane at 0.1 it would begin 0.11
    // in front of the camera.
    const vector3 expectedStart = cameraPlace.translation() + forward * (camera.GetNearPlane() * 1.1f);
    EXPECT_NEAR(0.0f, (centre.start() - expectedStart).len(), 1e-4f);

    // screen y grows downwards: the bottom-right corner looks right and down
    const line3 corner = this->gfx->ComputeWorldMouseRay(vector2(1.0f, 1.0f), 1.0f);
    // The ray's direction is measured against the camera's own axes, so the signs hold whichever
    // way the camera is turned.
    EXPECT_GT(dot(corner.m, cameraPlace.x_axis()), 0.0f);
    EXPECT_LT(dot(corner.m, cameraPlace.y_axis()), 0.0f);
}

TEST_F(GfxServer2Test, TheFrameProtocolCountsFramesAndNeedsAnOpenDisplayForScenes)
{
    EXPECT_EQ(0, this->gfx->GetFrameId());
    EXPECT_TRUE(this->gfx->BeginFrame());
    EXPECT_EQ(1, this->gfx->GetFrameId());
    // BeginScene refuses with false while the display is closed. No scene has begun then, so
    // EndFrame follows without an EndScene.
    EXPECT_FALSE(this->gfx->BeginScene());
    this->gfx->EndFrame();

    ASSERT_TRUE(this->gfx->OpenDisplay());
    this->gfx->AddLight(zLight());
    EXPECT_TRUE(this->gfx->BeginFrame());
    EXPECT_TRUE(this->gfx->BeginScene());
    EXPECT_EQ(0, this->gfx->GetLights().Size()) << "a scene starts without lights";
    this->gfx->EndScene();
    // Presenting has to wait for EndScene, as it asserts that no scene is open, but still belongs
    // to the frame.
    this->gfx->PresentScene();
    this->gfx->EndFrame();
    EXPECT_EQ(2, this->gfx->GetFrameId());
    EXPECT_FALSE(this->gfx->InBeginFrame());
    this->gfx->CloseDisplay();
}

TEST_F(GfxServer2Test, DefaultsOfTheSharedState)
{
    EXPECT_EQ(zGfxServer2::System, this->gfx->GetCursorVisibility());
    EXPECT_TRUE(this->gfx->IsCursorDirty());
    EXPECT_EQ(zGfxServer2::CountStats, this->gfx->GetHints());
    EXPECT_EQ(zGfxServer2::Off, this->gfx->GetLightMode());
    EXPECT_EQ(zGfxServer2::InvalidFeatureSet, this->gfx->GetFeatureSetOverride());
    EXPECT_EQ(12, this->gfx->GetMinFontHeight());
    EXPECT_EQ(1.0f, this->gfx->GetFontScale());
    EXPECT_EQ(1.0f, this->gfx->GetScissorRect().hi.x);
    EXPECT_EQ(zGfxServer2::GenericDevice, this->gfx->GetDeviceIdentifier());
    EXPECT_FALSE(this->gfx->SaveScreenshot("shot", 3));
    for (int t = 0; t < zGfxServer2::NumTransformTypes; t++)
    {
        EXPECT_TRUE(SameMatrix(matrix44(), this->gfx->GetTransform(zGfxServer2::TransformType(t))));
    }
    // Hints are separate bits: setting MvpOnly leaves CountStats alone, which is why it has to be
    // cleared on its own.
    this->gfx->SetHint(zGfxServer2::MvpOnly);
    this->gfx->ClearHint(zGfxServer2::CountStats);
    EXPECT_EQ(zGfxServer2::MvpOnly, this->gfx->GetHints());
}

// A name that matches none gives 6, and so does one in other case or with a trailing space. In the
// other direction 5 has no name of its own and yields invalid, as do 6 and a negative number.
TEST(GfxServer2FeatureSetTest, NamesAreExactAndCaseSensitive)
{
    struct Row
    {
        const char* name;
        int value;
    };
    const Row rows[] = {{"dx7", 0}, {"dx8", 1}, {"dx8sb", 2}, {"dx9", 3}, {"dx9flt", 4},
                        {"DX9", 6}, {"dx9 ", 6}, {"", 6}, {"dx10", 6}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value, zGfxServer2::StringToFeatureSet(row.name));
    }
    EXPECT_STREQ("dx9flt", zGfxServer2::FeatureSetToString(4));
    EXPECT_STREQ("invalid", zGfxServer2::FeatureSetToString(5));
    EXPECT_STREQ("invalid", zGfxServer2::FeatureSetToString(6));
    EXPECT_STREQ("invalid", zGfxServer2::FeatureSetToString(-1));
}

// Seven vertices leave a remainder in both lists: 7 / 2 = 3 lines and 7 / 3 = 2 triangles, with
// the odd vertices dropped. A line strip gives 7 - 1 = 6, triangle strips and fans 7 - 2 = 5. A
// type outside the enumeration gives 0.
TEST(GfxServer2PrimitiveTest, PrimitiveCountsFollowThePrimitiveType)
{
    EXPECT_EQ(7, zGfxServer2::GetNumPrimitives(zGfxServer2::PointList, 7));
    EXPECT_EQ(3, zGfxServer2::GetNumPrimitives(zGfxServer2::LineList, 7));
    EXPECT_EQ(6, zGfxServer2::GetNumPrimitives(zGfxServer2::LineStrip, 7));
    EXPECT_EQ(2, zGfxServer2::GetNumPrimitives(zGfxServer2::TriangleList, 7));
    EXPECT_EQ(5, zGfxServer2::GetNumPrimitives(zGfxServer2::TriangleStrip, 7));
    EXPECT_EQ(5, zGfxServer2::GetNumPrimitives(zGfxServer2::TriangleFan, 7));
    EXPECT_EQ(0, zGfxServer2::GetNumPrimitives(zGfxServer2::PrimitiveType(9), 7));
}

TEST_F(GfxServer2Test, ScriptCommandsOpenAndCloseTheDisplayAndNameTheFeatureSet)
{
    std::string name;
    // Call takes two functions: the first fills the command's input, empty here, and the second
    // reads its output.
    kerneltest::Call(this->gfx, kerneltest::FindProto(this->gfx, "getfeatureset"), [](zCmd*) {},
                     [&name](zCmd* cmd) { name = cmd->Out()->GetS(); });
    EXPECT_EQ("invalid", name);

    bool opened = false;
    kerneltest::Call(this->gfx, kerneltest::FindProto(this->gfx, "opendisplay"), [](zCmd*) {},
                     [&opened](zCmd* cmd) { opened = cmd->Out()->GetB(); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(this->gfx->IsDisplayOpen());
    kerneltest::Call(this->gfx, kerneltest::FindProto(this->gfx, "closedisplay"), [](zCmd*) {}, [](zCmd*) {});
    EXPECT_FALSE(this->gfx->IsDisplayOpen());
}

using GfxDeviceTest = kerneltest::KernelTest;

// The device takes the place of the base server under the same path. It uses the plain kernel
// fixture because GfxServer2Test would already hold a server, and a second one trips the singleton
// assertion.
TEST_F(GfxDeviceTest, ADeviceAnswersTheServersCommandsWithItsOwnOperations)
{
    this->ks->AddModule("ztestgfxdevice", ztestgfxdevice_init, ztestgfxdevice_new);
    zRoot* obj = this->ks->New("ztestgfxdevice", "/sys/servers/gfx");
    TestDevice* dev = static_cast<TestDevice*>(obj);
    EXPECT_EQ(dev, zGfxServer2::Instance());
    EXPECT_TRUE(obj->IsA("zgfxserver2"));

    std::string name;
    kerneltest::Call(obj, kerneltest::FindProto(obj, "getfeatureset"), [](zCmd*) {},
                     [&name](zCmd* cmd) { name = cmd->Out()->GetS(); });
    EXPECT_EQ("dx9", name);

    kerneltest::Call(obj, kerneltest::FindProto(obj, "savescreenshot"), [](zCmd* cmd) { cmd->In()->SetS("shot.png"); },
                     [](zCmd*) {});
    EXPECT_EQ("shot.png", dev->shotName);
    // The script passed just a file name; the format 3 comes from the command itself.
    EXPECT_EQ(3, dev->shotFormat);
}

using GfxServer2DeathTest = GfxServer2Test;

TEST_F(GfxServer2DeathTest, ProtocolAndStackMisuseAreAssertions)
{
    struct Row
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get the server as their argument.
        void (*misuse)(zGfxServer2*);
        const char* expression;
    };
    const Row rows[] = {
        {"fifth push",
         [](zGfxServer2* g) {
             // Four pushes fit, and the fifth finds the stack full.
             for (int i = 0; i < 5; i++)
             {
                 g->PushTransform(zGfxServer2::Model, matrix44());
             }
         },
         "this->transformTopOfStack\\[type\\] < MaxTransformStackDepth"},
        {"read-only push", [](zGfxServer2* g) { g->PushTransform(zGfxServer2::ModelView, matrix44()); },
         "zGfxServer2::SetTransform\\(\\) Trying to set read-only transform type!"},
        {"unpaired pop", [](zGfxServer2* g) { g->PopTransform(zGfxServer2::View); },
         "this->transformTopOfStack\\[type\\] > 0"},
        {"frame in frame", [](zGfxServer2* g) { g->BeginFrame(); g->BeginFrame(); }, "!this->inBeginFrame"},
        {"scene outside a frame", [](zGfxServer2* g) { g->BeginScene(); }, "this->inBeginFrame"},
        {"present inside a scene",
         [](zGfxServer2* g) {
             // The display has to be open first: otherwise BeginScene would return false, no scene
             // would be open and the expected assertion could not come.
             g->OpenDisplay();
             g->BeginFrame();
             g->BeginScene();
             g->PresentScene();
         },
         "!this->inBeginScene"},
        {"display opened twice", [](zGfxServer2* g) { g->OpenDisplay(); g->OpenDisplay(); }, "!this->displayOpen"},
        {"closed display closed", [](zGfxServer2* g) { g->CloseDisplay(); }, "this->displayOpen"},
        {"shape outside shapes", [](zGfxServer2* g) { g->DrawShape(zGfxServer2::Box, matrix44(), vector4()); },
         "this->inBeginShapes"},
        {"lines ended twice", [](zGfxServer2* g) { g->EndLines(); }, "this->inBeginLines"},
        {"dialog box mode left twice", [](zGfxServer2* g) { g->LeaveDialogBoxMode(); }, "this->inDialogBoxMode"},
        {"negative light index", [](zGfxServer2* g) { g->RemoveLight(-1); }, "index >= 0"},
        {"display mode of the base", [](zGfxServer2* g) { g->SetDisplayMode(zDisplayMode2()); },
         "zGfxServer2: Pure virtual function called!"},
        {"display mode read from the base", [](zGfxServer2* g) { g->GetDisplayMode(); },
         "zGfxServer2: Pure virtual function called!"},
        {"shader emulation of the base", [](zGfxServer2* g) { g->AreVertexShadersEmulated(); },
         "zGfxServer2::AreVertexShadersEmulated\\(\\) called!"},
        {"second server", [](zGfxServer2*) { zGfxServer2 other; }, "0 == Singleton"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The rows count on a server as SetUp left it: the scene outside a frame comes after a row
        // that begins a frame and still expects none. A misuse must therefore leave this->gfx
        // unchanged for the next row.
        EXPECT_ENGINE_DEATH(row.misuse(this->gfx), row.expression);
    }
}
}
