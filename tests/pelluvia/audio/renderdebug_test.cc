/*
 * Checks what the audio server draws for debugging by putting a recording graphics server at
 * "/sys/servers/gfx". RenderDebug calls that server, which stores shapes and texts in call order,
 * and the test compares the records with positions worked out from a known camera. A fixed text
 * extent makes the text boxes predictable.
 */
#include "audio/server.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zmodule.h"
#include "pelluvia/audio/audiofixture.h"

namespace RenderDebugTest
{
// A graphics server that records the debug shapes and texts it is asked for; every text
// measures 0.1 by 0.05.
class RecordingGfx : public zGfxServer2
{
public:
    struct Shape
    {
        ShapeType type;
        vector3 position;
        vector4 color;
    };
    struct Text
    {
        std::string text;
        vector4 color;
        rectangle rect;
        unsigned int flags;
        bool immediate;
    };
    void BeginShapes() override
    {
        // The base call has to stay: DrawShape below expects inBeginShapes to be set.
        zGfxServer2::BeginShapes();
        this->brackets++;
    }
    void DrawShape(ShapeType type, const matrix44& model, const vector4& color) override
    {
        EXPECT_TRUE(this->inBeginShapes);
        // Of the model matrix only the translation is kept, so scale and rotation go unchecked.
        this->shapes.push_back({type, model.translation(), color});
    }
    void DrawText(const char* text, const vector4& color, const rectangle& rect, unsigned int flags,
                  bool immediate) override
    {
        // The text is copied into a std::string, so the record does not depend on the caller's
        // buffer.
        this->texts.push_back({text, color, rect, flags, immediate});
    }
    vector2 GetTextExtent(const char*) override { return vector2(0.1f, 0.05f); }

    int brackets = 0;
    std::vector<Shape> shapes;
    std::vector<Text> texts;
};
}
// Supplies the zaudiotestgfx_init and zaudiotestgfx_new functions that SetUp hands to the kernel.
z_implement_class(zaudiotestgfx, RenderDebugTest::RecordingGfx, "zgfxserver2", nullptr)

namespace
{
using RenderDebugTest::RecordingGfx;

class AudioRenderDebugTest : public audiotest::AudioTest
{
protected:
    void SetUp() override
    {
        audiotest::AudioTest::SetUp();
        // The module must be known to the kernel before New can create an object of that class.
        this->ks->AddModule("zaudiotestgfx", zaudiotestgfx_init, zaudiotestgfx_new);
        this->gfx = static_cast<RecordingGfx*>(this->ks->New("zaudiotestgfx", "/sys/servers/gfx"));
        // the camera stands at (0, 0, 5); no projection, so the view alone places points
        matrix44 view = matrix44::identity;
        // The view matrix is the inverse of the camera's placement, hence -5 for a camera at +5.
        view.set_translation(vector3(0.0f, 0.0f, -5.0f));
        this->gfx->SetTransform(zGfxServer2::View, view);
        this->gfx->SetTransform(zGfxServer2::Projection, matrix44::identity);
        this->OpenWithSampleBanks();
    }
    void TearDown() override
    {
        // Released before the base TearDown takes the kernel down.
        this->gfx->Release();
        audiotest::AudioTest::TearDown();
    }
    RecordingGfx* gfx = nullptr;
};

TEST_F(AudioRenderDebugTest, EveryEmitterIsASphereInItsStateColourWithItsNameAndDistance)
{
    // Attached first, so its shape and texts are expected ahead of the bell's.
    Audio::Entity* sea = this->AttachEntity("sea_loop");
    Audio::Entity* bell = this->AttachEntity("bell");
    matrix44 m = matrix44::identity;
    m.set_translation(vector3(3.0f, 0.0f, 1.0f));
    // The bell is moved but never played, which gives the silent colour at a position other than
    // the origin.
    bell->SetTransform(m);
    sea->Play();
    this->Frame();

    this->server->RenderDebug();
    EXPECT_EQ(1, this->gfx->brackets) << "one shape bracket for all emitters";
    ASSERT_EQ(2u, this->gfx->shapes.size());
    EXPECT_EQ(zGfxServer2::Sphere, this->gfx->shapes[0].type);
    EXPECT_EQ(vector4(0.2f, 0.5f, 0.2f, 0.5f), this->gfx->shapes[0].color) << "playing: green";
    EXPECT_EQ(vector4(0.8f, 0.0f, 0.0f, 0.5f), this->gfx->shapes[1].color) << "silent: red";
    EXPECT_EQ(vector3(3.0f, 0.0f, 1.0f), this->gfx->shapes[1].position);

    // Two texts for each of the two emitters, the name followed by the distance.
    ASSERT_EQ(4u, this->gfx->texts.size());
    const RecordingGfx::Text& name = this->gfx->texts[0];
    EXPECT_EQ("sea_loop", name.text);
    EXPECT_EQ(vector4(1.0f, 1.0f, 1.0f, 1.0f), name.color);
    EXPECT_EQ(unsigned(zFont2::Left | zFont2::VCenter), name.flags);
    EXPECT_TRUE(name.immediate);
    // the origin lands in the middle of the screen; the box reaches one extent each way
    EXPECT_FLOAT_EQ(0.4f, name.rect.lo.x);
    EXPECT_FLOAT_EQ(0.45f, name.rect.lo.y);
    EXPECT_FLOAT_EQ(0.6f, name.rect.hi.x);
    EXPECT_FLOAT_EQ(0.55f, name.rect.hi.y);
    const RecordingGfx::Text& distance = this->gfx->texts[1];
    EXPECT_EQ("d = 5", distance.text);
    // The box moves down by 0.02, from 0.45 to 0.47, and keeps its height.
    EXPECT_FLOAT_EQ(0.47f, distance.rect.lo.y) << "one line lower";
    EXPECT_FLOAT_EQ(0.57f, distance.rect.hi.y);
    EXPECT_EQ("bell", this->gfx->texts[2].text);
    // From (3, 0, 1) to the camera at (0, 0, 5) the offsets are 3 and 4, so the distance is 5, the
    // same as for the emitter at the origin.
    EXPECT_EQ("d = 5", this->gfx->texts[3].text) << "sqrt(9 + 16) from the camera";
}
}
