// The GUI on a device: brush batches and draw calls, uv rectangles and brush sizes, texture
// lifetimes, dynamic brushes, the GUI matrix, and pixels of windows read back.
#include "guifixture.h"

#include "gfx2/zdynamicmesh.h"
#include "gui/zguibrush.h"
#include "gui/zguimousecursor.h"
#include "gui/zguiresource.h"
#include "gui/zguitooltip.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Renders real frames on a device and checks the result through the draw call count, the state of
// brush resources and the pixels of the back buffer. SetUp gives the tests one skin over two small
// textures and a window covering the whole screen. Tests then add widgets with Quads or NewWidget,
// render a frame and look at what it left behind. Widgets stay from frame to frame, so a later
// frame in a test also draws what was added earlier.
class GuiRenderTest : public GuiGlTest
{
protected:
    void SetUp() override
    {
        GuiGlTest::SetUp();
        // a 256 x 256 skin texture: red, with a green and a blue image in it
        this->WriteTexture("skin.dds", 256, 256, RedPixel, {{32, 0, 32, 16, GreenPixel}, {64, 0, 32, 32, BluePixel}});
        // A second texture, used by the "white" brush alone, so a test can force a texture change
        // or leave a texture with no brush drawing from it.
        this->WriteTexture("other.dds", 16, 16, WhitePixel);
        this->OpenGui();
        this->skin = this->gui->NewSkin("user");
        this->skin->SetInactiveWindowColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
        // The prefix is put directly before a brush's file name: "nowhere.dds" is looked for as
        // "textures:nowhere.dds".
        this->skin->SetTexturePrefix("textures:");
        const vector4 one(1.0f, 1.0f, 1.0f, 1.0f);
        // Position and size are in texture pixels counted from the top left, and must match the
        // images painted into skin.dds above.
        this->skin->AddBrush("red", "skin.dds", vector2(0.0f, 0.0f), vector2(32.0f, 16.0f), one);
        this->skin->AddBrush("green", "skin.dds", vector2(32.0f, 0.0f), vector2(32.0f, 16.0f), one);
        this->skin->AddBrush("blue", "skin.dds", vector2(64.0f, 0.0f), vector2(32.0f, 32.0f), one);
        // Same texture and same pixels as "red", so a draw call that it adds can only come from
        // the colour.
        this->skin->AddBrush("dimred", "skin.dds", vector2(0.0f, 0.0f), vector2(32.0f, 16.0f),
                             vector4(0.5f, 0.5f, 0.5f, 1.0f));
        this->skin->AddBrush("white", "other.dds", vector2(0.0f, 0.0f), vector2(16.0f, 16.0f), one);
        this->gui->SetSkin(this->skin);
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    }

    // Adds a widget that draws count quads with the brush. All of them get the same rectangle and
    // overlap, which is enough for counting draw calls; a test that reads pixels must set its own
    // rectangle. The cast is unchecked and relies on NewWidget making a RecordingWidget when no
    // class is given.
    RecordingWidget* Quads(const char* name, const char* brush, int count)
    {
        RecordingWidget* w = static_cast<RecordingWidget*>(
            this->NewWidget(this->window, name, rectangle(vector2(0.1f, 0.1f), vector2(0.2f, 0.2f))));
        w->SetDefaultBrush(brush);
        w->quads = count;
        return w;
    }

    zGuiSkin* skin = nullptr;
    zGuiWindow* window = nullptr;
};
}

// v runs upwards while brush positions run downwards, so the brush's top edge becomes uv.hi.y. For
// "red", u runs from 0.5/256 to 32/256, and v from 1 - 16/256 = 0.9375 at the bottom to 1 -
// 0.5/256 at the top.
TEST_F(GuiRenderTest, UvRectangleHasTheHalfPixelOnTheLeftAndTopOnly)
{
    zGuiResource* res = this->skin->FindBrush("red");
    const rectangle& uv = res->GetUvRect();
    EXPECT_FLOAT_EQ(0.5f / 256.0f, uv.lo.x);
    EXPECT_FLOAT_EQ(32.0f / 256.0f, uv.hi.x);
    EXPECT_FLOAT_EQ(1.0f - 16.0f / 256.0f, uv.lo.y);
    EXPECT_FLOAT_EQ(1.0f - 0.5f / 256.0f, uv.hi.y);
    // This is the size of the whole texture, not of the 32 x 16 brush, and it is known although no
    // frame has been rendered yet.
    EXPECT_EQ(256, res->GetTextureWidth());
    EXPECT_EQ(256, res->GetTextureHeight());

    // The half pixel cut from the uv rectangle is missing here too: 32 - 0.5 = 31.5 pixels of a
    // 1024 wide screen, and 16 - 0.5 = 15.5 of 768.
    const vector2 size = this->gui->ComputeScreenSpaceBrushSize("red");
    EXPECT_FLOAT_EQ(31.5f / 1024.0f, size.x);
    EXPECT_FLOAT_EQ(15.5f / 768.0f, size.y);
    const zArray<zString> out = zString(this->Run("/sys/servers/gui.computescreenspacebrushsize red").c_str()).Tokenize(" ");
    ASSERT_EQ(2, out.Size());
    EXPECT_FLOAT_EQ(31.5f / 1024.0f, out[0].AsFloat());
    EXPECT_FLOAT_EQ(15.5f / 768.0f, out[1].AsFloat());
}

// "red" and "green" are different brushes, but both come from skin.dds in white, so they share a
// batch.
TEST_F(GuiRenderTest, BrushesOfOneTextureAndColourAreOneDrawCall)
{
    this->Quads("a", "red", 1);
    this->Quads("b", "green", 1);
    this->RenderFrame();
    EXPECT_EQ(1, this->gui->GetNumDrawCalls());

    // a colour change costs a draw call, and so does a texture change
    this->Quads("c", "dimred", 1);
    // The count covers the last frame only; summed over both frames it would be 1 + 2 = 3 here.
    this->RenderFrame();
    EXPECT_EQ(2, this->gui->GetNumDrawCalls());
    this->Quads("d", "white", 1);
    this->RenderFrame();
    EXPECT_EQ(3, this->gui->GetNumDrawCalls());
}

TEST_F(GuiRenderTest, TheBatchFlushesWhenExactlySixVerticesAreLeft)
{
    // A quad takes six vertices. If the mesh held 600, fits would be 600 / 6 - 1 = 99 quads, or
    // 594 vertices; that leaves six and the batch is drawn. Quad 100 then starts a second batch.
    const int fits = zDynamicMesh::NumVertices / 6 - 1;  // the last quad's room is never used
    RecordingWidget* w = this->Quads("many", "red", fits);
    this->RenderFrame();
    EXPECT_EQ(1, this->gui->GetNumDrawCalls());
    w->quads = fits + 1;
    this->RenderFrame();
    EXPECT_EQ(2, this->gui->GetNumDrawCalls());
}

// Only "white" uses other.dds, so hiding its one widget leaves the texture undrawn for a whole
// frame.
TEST_F(GuiRenderTest, TexturesOfUndrawnBrushesAreReleasedAtFrameEndAndReloadedWhenDrawn)
{
    RecordingWidget* w = this->Quads("a", "white", 1);
    zGuiResource* res = this->skin->FindBrush("white");
    this->RenderFrame();
    EXPECT_TRUE(res->IsValid());
    w->Hide();
    this->RenderFrame();
    EXPECT_FALSE(res->IsValid());
    // The shared texture object is gone as well, not just the brush's reference to it. Its name is
    // the file name with ':' and '.' turned into '_'.
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/share/rsrc/tex/textures_other_dds"));
    // The resource itself outlives its texture, so the pointer found earlier still serves after
    // the reload.
    w->Show();
    this->RenderFrame();
    EXPECT_TRUE(res->IsValid());
}

TEST_F(GuiRenderTest, DynamicBrushesAreRenderTargetsOfTheirSize)
{
    this->Run("/sys/share/rsrc/skins/user.adddynamicbrush canvas 32 16");
    zGuiResource* res = this->skin->FindBrush("canvas");
    ASSERT_NE(nullptr, res);
    EXPECT_TRUE(res->IsDynamic());
    // Adding the brush only describes it; the render target exists after Load, which must come
    // before GetTexture.
    EXPECT_FALSE(res->IsValid());
    ASSERT_TRUE(res->Load());
    zTexture2* tex = res->GetTexture();
    ASSERT_NE(nullptr, tex);
    EXPECT_TRUE(tex->IsRenderTarget());
    EXPECT_EQ(32, tex->GetWidth());
    EXPECT_EQ(16, tex->GetHeight());
    EXPECT_EQ(zTexture2::X8R8G8B8, tex->GetFormat());
}

TEST_F(GuiRenderTest, AMissingTextureIsFatalAfterALoggedReason)
{
    // Adding a brush for a missing file passes; the failure comes when a frame first draws with
    // it, so only RenderFrame stands in the death check.
    this->skin->AddBrush("lost", "nowhere.dds", vector2(0.0f, 0.0f), vector2(4.0f, 4.0f),
                         vector4(1.0f, 1.0f, 1.0f, 1.0f));
    this->Quads("a", "lost", 1);
    EXPECT_ENGINE_DEATH(this->RenderFrame(),
                        "names texture 'textures:nowhere.dds'(.|\n)*zGuiResource: could not load texture "
                        "textures:nowhere.dds!");
}

TEST_F(GuiRenderTest, TheGuiMatrixLaysTheQuadSpaceOverTheScreen)
{
    // Vectors are rows, so the GUI matrix applies first. No view transform takes part: the GUI
    // matrix has to place the quad relative to the camera.
    const matrix44 m = this->gui->ComputeGuiMatrix() * this->gfx->GetTransform(zGfxServer2::Projection);
    const struct
    {
        vector3 quad;
        float x, y;
    } corners[] = {{vector3(-0.5f, 0.5f, 0.0f), -1.0f, 1.0f}, {vector3(0.5f, -0.5f, 0.0f), 1.0f, -1.0f}};
    for (const auto& c : corners)
    {
        // The division by w is needed before comparing, as the corners are expected in normalised
        // device coordinates, from -1 to 1 with y upwards.
        const vector4 clip = vector4(c.quad, 1.0f) * m;
        EXPECT_NEAR(c.x, clip.x / clip.w, 1e-4);
        EXPECT_NEAR(c.y, clip.y / clip.w, 1e-4);
    }
}

// Child rectangles are relative to the parent's corner. The inner window lies at 0.25 + 0.05 =
// 0.30 to 0.70 on the screen and the icon at 0.30 + 0.1 = 0.40 to 0.50, which decides where the
// pixels below are taken.
TEST_F(GuiRenderTest, PixelsOfAWindowWithABorderABackgroundAndABrush)
{
    // the outer window's brush shows as a border around the inner window's background
    this->window->SetDefaultBrush("red");
    this->window->SetRect(rectangle(vector2(0.25f, 0.25f), vector2(0.75f, 0.75f)));
    // The relative name "inner" makes the new window a child of the current directory, so the push
    // has to come before New and be undone after it.
    this->ks->PushCwd(this->window);
    zGuiWindow* inner = static_cast<zGuiWindow*>(this->ks->New("zguiwindow", "inner"));
    this->ks->PopCwd();
    inner->SetRect(rectangle(vector2(0.05f, 0.05f), vector2(0.45f, 0.45f)));
    inner->SetDefaultBrush("green");
    inner->Show();
    RecordingWidget* icon = static_cast<RecordingWidget*>(
        this->NewWidget(inner, "icon", rectangle(vector2(0.1f, 0.1f), vector2(0.2f, 0.2f))));
    icon->SetDefaultBrush("blue");
    icon->quads = 1;
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.1f, 0.1f), 0xff000000)) << std::hex << this->PixelAt(pixels, 0.1f, 0.1f);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.27f, 0.5f), RedPixel)) << std::hex << this->PixelAt(pixels, 0.27f, 0.5f);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f, 0.65f), GreenPixel)) << std::hex << this->PixelAt(pixels, 0.5f, 0.65f);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.45f, 0.45f), BluePixel)) << std::hex << this->PixelAt(pixels, 0.45f, 0.45f);
}

// Green and blue share texture and colour and would be one draw call without the text between
// them. The text's own drawing is not in the count.
TEST_F(GuiRenderTest, TextFlushesTheBatchAndBrushesAfterItStillDrawRight)
{
    RecordingWidget* before = this->Quads("before", "green", 1);
    before->SetRect(rectangle(vector2(0.0f, 0.5f), vector2(0.3f, 1.0f)));
    RecordingWidget* w = this->Quads("w", "blue", 1);
    w->SetRect(rectangle(vector2(0.6f, 0.5f), vector2(1.0f, 1.0f)));
    w->text = "Text";
    this->RenderFrame();
    // one batch before the text, one after it
    EXPECT_EQ(2, this->gui->GetNumDrawCalls());
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.15f, 0.75f), GreenPixel)) << std::hex << this->PixelAt(pixels, 0.15f, 0.75f);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.8f, 0.75f), BluePixel)) << std::hex << this->PixelAt(pixels, 0.8f, 0.75f);
    // the text itself is there: some light pixels in its corner
    int lit = 0;
    // The quads start at half the screen height and the window has no brush, so whatever is not
    // near black in this upper left part comes from the text.
    for (int y = 0; y < Height / 4; y++)
    {
        for (int x = 0; x < Width / 2; x++)
        {
            lit += NearColor(pixels[size_t(y * Width + x)], 0xff000000, 40) ? 0 : 1;
        }
    }
    EXPECT_GT(lit, 0);
}

TEST_F(GuiRenderTest, FadingWindowsAreDrawnWithTheirAlpha)
{
    this->window->SetDefaultBrush("white");
    this->window->SetFadeInTime(1.0);
    // Showing the window again starts the fade, so the fade time has to be set before.
    this->window->Hide();
    this->window->Show();
    this->RenderFrame();
    std::vector<uint32_t> pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f, 0.5f), 0xff000000)) << std::hex << this->PixelAt(pixels, 0.5f, 0.5f);
    // Half of the one second fade gives alpha 0.5: white over black is about 127.5, or 0x80 within
    // the tolerance.
    this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
    this->RenderFrame();
    pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f, 0.5f), 0xff808080, 4)) << std::hex << this->PixelAt(pixels, 0.5f, 0.5f);
}

TEST_F(GuiRenderTest, ATooltipNobodyAsksForIsHiddenAtTheEndOfTheFrame)
{
    zGuiToolTip* tip = static_cast<zGuiToolTip*>(this->ks->New("zguitooltip", "/res/gui/Tooltip"));
    // The first call only finds the widget and hides it; the second one shows the text.
    this->gui->ShowToolTip("", vector4());
    this->gui->ShowToolTip("tip", vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(tip->IsShown());
    // The request made before this frame keeps the tip up through it. The next frame has no
    // request, and the tip goes.
    this->RenderFrame();
    EXPECT_TRUE(tip->IsShown());
    this->RenderFrame();
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(GuiRenderTest, TheCursorSitsOnItsHotSpotTakesNoClicksAndIsDrawnLast)
{
    zGuiMouseCursor* cursor =
        static_cast<zGuiMouseCursor*>(this->ks->New("zguimousecursor", "/res/gui/GuiMouseCursor"));
    cursor->Hide();
    // no window under the mouse: only the cursor could make it count as over the GUI
    this->window->Hide();
    this->Mouse(zInputEvent::MouseMove, 0, 0.5f, 0.5f);
    // The frame handles the queued move; the cursor is placed at the stored mouse position, so
    // this must precede ShowMouseCursor.
    this->Frame();
    // the cursor manager's order: hot spot and brush, then the cursor is shown
    cursor->SetHotSpot(vector2(0.5f, 0.5f));
    cursor->SetBrush("blue");
    ASSERT_EQ(cursor, this->gui->ShowMouseCursor());
    EXPECT_TRUE(cursor->IsShown());
    const rectangle& r = cursor->GetRect();
    // A hot spot of 0.5, 0.5 is the middle of the brush, so the rectangle is centred on the mouse.
    EXPECT_NEAR(0.5f, (r.lo.x + r.hi.x) * 0.5f, 1e-6);
    EXPECT_NEAR(0.5f, (r.lo.y + r.hi.y) * 0.5f, 1e-6);
    EXPECT_NEAR(31.5f / 1024.0f, r.width(), 1e-6);
    cursor->SetHotSpot(vector2(0.0f, 0.0f));
    cursor->UpdateRect();
    EXPECT_FLOAT_EQ(0.5f, cursor->GetRect().lo.x);
    // The point is the rectangle's own corner, yet the cursor denies it, which keeps it from
    // counting as a window under the mouse.
    EXPECT_FALSE(cursor->Inside(vector2(0.5f, 0.5f)));
    this->Frame();
    EXPECT_FALSE(this->gui->IsMouseOverGui());

    this->gfx->SetCursorVisibility(zGfxServer2::Gui);
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    // With the hot spot at its corner the cursor spans 0.5 to about 0.531 across and 0.541 down,
    // so 0.505 lies inside it.
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.505f, 0.505f), BluePixel)) << std::hex << this->PixelAt(pixels, 0.505f, 0.505f);
}
