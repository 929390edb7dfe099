// The navigation server's debug drawing: every registered blockade as a translucent debug
// shape between the graphics server's shape brackets, red while active, green while not.
#include <vector>

#include <gtest/gtest.h>

#include "gfx2/zgfxserver2.h"
#include "kernel/zmodule.h"
#include "navigation/boxblockade.h"
#include "navigation/server.h"
#include "navigation/sphereblockade.h"
#include "serverfixture.h"

namespace NavRenderDebugTest
{
// A graphics server that records the debug shapes it is asked for and whether they came
// inside the shape brackets.
class RecordingGfx : public zGfxServer2
{
public:
    // One call to DrawShape, copied by value so that it can still be checked after RenderDebug has
    // returned.
    struct Shape
    {
        ShapeType type;
        matrix44 model;
        vector4 color;
        // Taken at the moment of the call, so a shape drawn before BeginShapes or after the
        // closing bracket would show up as false.
        bool bracketed;
    };
    void BeginShapes() override
    {
        // The base call has to stay: DrawShape reads inBeginShapes, which this class never sets
        // itself.
        zGfxServer2::BeginShapes();
        this->brackets++;
    }
    void DrawShape(ShapeType type, const matrix44& model, const vector4& color) override
    {
        // The call is recorded and not passed on to the base class, so the test needs nothing on
        // screen.
        this->shapes.push_back({type, model, color, this->inBeginShapes});
    }

    int brackets = 0;
    std::vector<Shape> shapes;
};
}
z_implement_class(znavtestgfx, NavRenderDebugTest::RecordingGfx, "zgfxserver2", nullptr)

namespace
{
using NavRenderDebugTest::RecordingGfx;
using namespace Navigation;

class NavRenderDebugTest : public navtest::ServerTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines below need its kernel server, ks.
        navtest::ServerTest::SetUp();
        this->ks->AddModule("znavtestgfx", znavtestgfx_init, znavtestgfx_new);
        // The cast holds because the object is made from the class registered one line above. The
        // reference New returns is given back in TearDown.
        this->gfx = static_cast<RecordingGfx*>(this->ks->New("znavtestgfx", "/sys/servers/gfx"));
    }
    void TearDown() override
    {
        this->gfx->Release();
        navtest::ServerTest::TearDown();
    }

    RecordingGfx* gfx = nullptr;
};

TEST_F(NavRenderDebugTest, BlockadesAreDrawnInTheirShapeAndStateColour)
{
    matrix44 spherePlace;
    spherePlace.translate(vector3(1.0f, 2.0f, 3.0f));
    Ptr<Blockade> sphere = SphereBlockade::Create();
    sphere->SetTransform(spherePlace);
    sphere->SetActive(true);
    matrix44 boxPlace;
    boxPlace.scale(vector3(2.0f, 1.0f, 4.0f));
    Ptr<Blockade> box = BoxBlockade::Create();
    // The box is never activated, and the green expected further down rests on that.
    box->SetTransform(boxPlace);
    // The order of adding matters: the checks expect the sphere as shape 0 and the box as shape 1.
    this->server->AddBlockade(sphere);
    this->server->AddBlockade(box);

    this->server->RenderDebug();

    // Two blockades but one bracket: the server opens it once around the whole set, not once per
    // blockade.
    EXPECT_EQ(1, this->gfx->brackets);
    // An assertion that ends the test, since the lines below index both entries.
    ASSERT_EQ(2u, this->gfx->shapes.size());
    const RecordingGfx::Shape& s = this->gfx->shapes[0];
    EXPECT_EQ(zGfxServer2::Sphere, s.type);
    // A tolerance of zero: the blockade's transform must arrive as the model matrix unchanged,
    // scale included.
    EXPECT_TRUE(s.model.isequal(spherePlace, 0.0f));
    EXPECT_TRUE(s.color.isequal(vector4(1.0f, 0.2f, 0.2f, 0.3f), 0.0f)) << "red while active";
    EXPECT_TRUE(s.bracketed);
    const RecordingGfx::Shape& b = this->gfx->shapes[1];
    EXPECT_EQ(zGfxServer2::Box, b.type);
    EXPECT_TRUE(b.model.isequal(boxPlace, 0.0f));
    EXPECT_TRUE(b.color.isequal(vector4(0.2f, 1.0f, 0.2f, 0.3f), 0.0f)) << "green while inactive";
    EXPECT_TRUE(b.bracketed);

    this->server->RemoveBlockade(sphere);
    this->server->RemoveBlockade(box);
}
}
