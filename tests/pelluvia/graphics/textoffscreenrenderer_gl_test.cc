// Text rendered into textures: the text renderer over the text offscreen renderer, on the
// graphics server opened as the application opens it (built data folder, a small headless
// window). The textures are read back to see what was drawn.
#include "graphics/textoffscreenrenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "graphics/server.h"
#include "kernel/zkernelserver.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "scene/zabstractshadernode.h"
#include "sampledisplay.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/textrenderer.h"

namespace
{
using sampletest::WindowHeight;
using sampletest::WindowWidth;
constexpr uint32_t Alpha = 0xff000000u;

class TextOffscreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->foundation = sampletest::OpenSampleFoundation(&this->log);
        ASSERT_NE(nullptr, this->foundation);
        this->server = Graphics::Server::Create();
        this->server->SetDisplayMode(sampletest::WindowedMode(WindowWidth, WindowHeight));
        ASSERT_TRUE(this->server->Open());
        this->node = static_cast<zAbstractShaderNode*>(
            zKernelServer::Instance()->New("zshapenode", "/usr/scene/textlabel"));
        ASSERT_NE(nullptr, this->node);
    }

    void TearDown() override
    {
        this->renderers.clear();
        if (this->node)
        {
            this->node->Release();
        }
        if (this->server.isvalid() && this->server->IsOpen())
        {
            this->server->Close();
        }
        this->server = 0;
        this->foundation->Close();
        delete this->foundation;
    }

    // a renderer of white, opaque, 20 high text over rect, not localized, bound to the node
    Util::TextRenderer* NewRenderer(const char* text, const rectangle& rect)
    {
        Ptr<Util::TextRenderer> r = Util::TextRenderer::Create();
        r->SetText(text);
        r->SetLocalize(false);
        r->SetFontHeight(20);
        r->SetColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
        r->SetHAlignment(Util::TextRenderer::Left);
        r->SetRect(rect);
        r->SetShaderNode(this->node);
        this->renderers.push_back(r);
        return r;
    }

    // the texels of a render target (A8R8G8B8)
    static std::vector<uint32_t> ReadTexture(zTexture2* target)
    {
        const std::vector<uint32_t> pixels = d3d9rsrc::ReadRenderTarget(target, target->GetWidth(), target->GetHeight(), zTexture2::A8R8G8B8);
        return pixels;
    }

    // the texels with some coverage, and among them those clearly red (red above twice green)
    struct Coverage
    {
        int covered = 0;
        int red = 0;
    };
    static Coverage Cover(const std::vector<uint32_t>& pixels)
    {
        Coverage c;
        for (uint32_t p : pixels)
        {
            if (p & Alpha)
            {
                c.covered++;
                const uint32_t r = (p >> 16) & 0xff;
                const uint32_t g = (p >> 8) & 0xff;
                c.red += (r > 64 && r > 2 * g) ? 1 : 0;
            }
        }
        return c;
    }

    // the smallest box of texels holding every covered texel, (x0, y0) .. (x1, y1) inclusive;
    // all -1 for none
    struct Box
    {
        int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    };
    static Box Bounds(const std::vector<uint32_t>& pixels, int width)
    {
        Box b;
        const int height = int(pixels.size()) / width;
        for (int y = 0; y < height; y++)
        {
            for (int x = 0; x < width; x++)
            {
                if (pixels[size_t(y * width + x)] & Alpha)
                {
                    b.x0 = (b.x0 < 0 || x < b.x0) ? x : b.x0;
                    b.y0 = (b.y0 < 0) ? y : b.y0;
                    b.x1 = (x > b.x1) ? x : b.x1;
                    b.y1 = y;
                }
            }
        }
        return b;
    }

    // the live textures of the resource server
    static int NumTextures()
    {
        int n = 0;
        zRoot* pool = zResourceServer::Instance()->GetResourcePool(zResource::Texture);
        for (zRoot* child = pool->GetHead(); child; child = child->GetSucc())
        {
            n++;
        }
        return n;
    }

    testenv::CapturingLog log;
    Foundation::Server* foundation = nullptr;
    Ptr<Graphics::Server> server;
    zAbstractShaderNode* node = nullptr;
    std::vector<Ptr<Util::TextRenderer>> renderers;
};

const rectangle HalfScreen(vector2(0.0f, 0.0f), vector2(0.5f, 0.25f));

TEST_F(TextOffscreenTest, TheTextureIsTheRectanglesShareOfTheDisplayAndBoundToTheNode)
{
    Util::TextRenderer* r = this->NewRenderer("Hello", HalfScreen);
    r->RenderTexture();
    zTexture2* tex = r->GetTexture();
    ASSERT_NE(nullptr, tex);
    EXPECT_EQ(tex->GetWidth(), 160);
    EXPECT_EQ(tex->GetHeight(), 60);
    EXPECT_EQ(tex->GetState(), zResource::Valid);
    EXPECT_EQ(zResourceServer::Instance()->FindResource(this->node->GetTexture(zShaderState::DiffMap1),
                                                        zResource::Texture),
              tex);
}

TEST_F(TextOffscreenTest, EachRenderingMakesANewTargetAndReleasesTheOldTexture)
{
    const int before = NumTextures();
    Util::TextRenderer* r = this->NewRenderer("Hello", HalfScreen);
    r->RenderTexture();
    EXPECT_EQ(NumTextures(), before + 1);
    const std::string first = r->GetTexture()->GetName();
    r->SetText("Again");
    r->RenderTexture();
    EXPECT_EQ(NumTextures(), before + 1) << "the first target went with its last reference";
    EXPECT_NE(first, r->GetTexture()->GetName());
    EXPECT_EQ(nullptr, zResourceServer::Instance()->FindResource(first.c_str(), zResource::Texture));
    this->renderers.clear();
    EXPECT_EQ(NumTextures(), before) << "the renderer's texture goes with it";
}

TEST_F(TextOffscreenTest, ALoneSpaceRendersTransparentAndAWordCoversTexels)
{
    Util::TextRenderer* blank = this->NewRenderer(" ", HalfScreen);
    blank->RenderTexture();
    for (uint32_t p : ReadTexture(blank->GetTexture()))
    {
        ASSERT_EQ(0u, p) << "nothing drawn, cleared to transparent black";
    }
    Util::TextRenderer* word = this->NewRenderer("Hello", HalfScreen);
    word->RenderTexture();
    const Coverage c = Cover(ReadTexture(word->GetTexture()));
    EXPECT_GT(c.covered, 20);
    EXPECT_EQ(c.red, 0) << "white text";
}

// each alignment and both layouts place the glyphs somewhere inside the texture
TEST_F(TextOffscreenTest, MarkedUpTextDrawsInItsColoursInEveryLayout)
{
    struct Row
    {
        Util::TextRenderer::Alignment h;
        Util::TextRenderer::Alignment v;
        bool wordBreak;
    } rows[] = {
        {Util::TextRenderer::Left, Util::TextRenderer::Top, false},
        {Util::TextRenderer::Right, Util::TextRenderer::Bottom, false},
        {Util::TextRenderer::Center, Util::TextRenderer::VCenter, false},
        {Util::TextRenderer::Right, Util::TextRenderer::Top, true},
        {Util::TextRenderer::Center, Util::TextRenderer::Center, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.h << " " << row.v << " " << row.wordBreak);
        Util::TextRenderer* r =
            this->NewRenderer("<color=#ff0000>Red</color> <b>bold</b> plain\\nnext", HalfScreen);
        r->SetHAlignment(row.h);
        r->SetVAlignment(row.v);
        r->SetWordBreak(row.wordBreak);
        r->RenderTexture();
        const Coverage c = Cover(ReadTexture(r->GetTexture()));
        EXPECT_GT(c.covered, 40);
        if (!(row.wordBreak && row.h != Util::TextRenderer::Right))
        {
            // word by word: the coloured word keeps its colour
            EXPECT_GT(c.red, 5);
        }
    }
}

// Over the texture's transparent black, white letters leave in each texel as much white as
// alpha: the alpha is the glyph's coverage there. Were it its square, the edge texels of a stroke
// (a stem between two columns shares its ink between them) would all but vanish on the screen.
TEST_F(TextOffscreenTest, EachTexelsAlphaIsTheCoverageOfItsGlyph)
{
    Util::TextRenderer* r = this->NewRenderer("Hill lit", HalfScreen);
    r->SetAntiAliased(true);
    r->RenderTexture();
    int partial = 0;
    for (uint32_t p : ReadTexture(r->GetTexture()))
    {
        const int alpha = int(p >> 24);
        const int red = int((p >> 16) & 0xff);
        ASSERT_NEAR(alpha, red, 1) << std::hex << p;
        partial += (alpha > 16 && alpha < 240) ? 1 : 0;
    }
    EXPECT_GT(partial, 5) << "the letters have edges";
}

// An outline rings each letter a texel round it and two towards the lower right, in its own
// colour, under the letters: the letters' own texels are as they were without it.
TEST_F(TextOffscreenTest, AnOutlineRingsTheLettersInItsColourUnderThem)
{
    Util::TextRenderer* plain = this->NewRenderer("Hill lit", HalfScreen);
    plain->RenderTexture();
    const std::vector<uint32_t> letters = ReadTexture(plain->GetTexture());
    Util::TextRenderer* ringed = this->NewRenderer("Hill lit", HalfScreen);
    ringed->SetOutlineColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    ringed->RenderTexture();
    const std::vector<uint32_t> outlined = ReadTexture(ringed->GetTexture());
    ASSERT_EQ(letters.size(), outlined.size());

    const int width = int(ringed->GetTexture()->GetWidth());
    const Box inner = Bounds(letters, width);
    const Box outer = Bounds(outlined, width);
    ASSERT_GE(inner.x0, 1);
    EXPECT_EQ(inner.x0 - 1, outer.x0);
    EXPECT_EQ(inner.y0 - 1, outer.y0);
    EXPECT_EQ(inner.x1 + 2, outer.x1);
    EXPECT_EQ(inner.y1 + 2, outer.y1);
    int ring = 0;
    for (size_t i = 0; i < letters.size(); i++)
    {
        if (letters[i] == 0xffffffffu)
        {
            ASSERT_EQ(letters[i], outlined[i]) << "a letter's texel at " << i;
        }
        else if ((0 == letters[i]) && (outlined[i] & Alpha))
        {
            ring++;
            ASSERT_LT((outlined[i] >> 16) & 0xff, 32u) << "the ring is dark at " << i;
        }
    }
    EXPECT_GT(ring, Cover(letters).covered) << "the ring is wider than the strokes it rings";
    EXPECT_EQ(0u, outlined[0]) << "away from the letters the texture stays clear";
}

TEST_F(TextOffscreenTest, TextTheFontCannotMapStillRenders)
{
    Util::TextRenderer* r = this->NewRenderer("caf\xc3 \xff\xfe \xe2\x82", HalfScreen);
    r->RenderTexture();
    EXPECT_GT(Cover(ReadTexture(r->GetTexture())).covered, 0);
}

TEST_F(TextOffscreenTest, RenderingLeavesTheGraphicsServersStateAsItWas)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    matrix44 view;
    view.set_translation(vector3(1.0f, 2.0f, 3.0f));
    gfx->SetTransform(zGfxServer2::View, view);
    const matrix44 projection = gfx->GetTransform(zGfxServer2::Projection);
    const zCamera2 camera = gfx->GetCamera();
    Util::TextRenderer* r = this->NewRenderer("Hello", HalfScreen);
    r->RenderTexture();
    EXPECT_TRUE(gfx->GetTransform(zGfxServer2::View) == view);
    EXPECT_TRUE(gfx->GetTransform(zGfxServer2::Projection) == projection);
    EXPECT_FLOAT_EQ(gfx->GetCamera().GetAngleOfView(), camera.GetAngleOfView());
    EXPECT_EQ(nullptr, gfx->GetRenderTarget(0));
    EXPECT_FALSE(gfx->InBeginFrame());
}

TEST_F(TextOffscreenTest, ATextureLostWithTheDeviceIsRenderedAgain)
{
    Util::TextRenderer* r = this->NewRenderer("Hello", HalfScreen);
    r->RenderTexture();
    r->SetDirty(false);
    zTexture2* lost = r->GetTexture();
    const std::string lostName = lost->GetName();
    r->RestoreTexture();
    EXPECT_EQ(r->GetTexture(), lost) << "a valid texture stays";
    EXPECT_FALSE(r->IsDirty());

    lost->OnLost();
    r->RestoreTexture();
    ASSERT_NE(nullptr, r->GetTexture());
    EXPECT_NE(lostName, r->GetTexture()->GetName());
    EXPECT_EQ(r->GetTexture()->GetState(), zResource::Valid);
    EXPECT_TRUE(r->IsDirty());
    EXPECT_GT(Cover(ReadTexture(r->GetTexture())).covered, 20);
}

TEST_F(TextOffscreenTest, ARectangleSmallerThanAPixelIsAnAssertion)
{
    Util::TextRenderer* r = this->NewRenderer("Hello", rectangle(vector2(0.0f, 0.0f), vector2(0.001f, 0.5f)));
    EXPECT_ENGINE_DEATH(r->RenderTexture(), testenv::EscapeRegex("texWidth > 0 && texHeight > 0"));
}
}

// A full block shows where each element was placed. The texture is 160 x 60 texels; the font
// (20 high at a 768-line display, so scaled to this 240-line one) has a 12-texel line, the block
// is 8 wide and drawn from one row below its line's top, a space is 3 wide. So a line at the
// top covers rows 1..12, one at the bottom starts at row 48 and is cut at row 59, and two blocks
// in a row stand 3 apart: 8 + 3 + 8 = 19 texels.
TEST_F(TextOffscreenTest, ElementsArePlacedExactlyByTheAlignmentsAndLayout)
{
    const std::string block = "\xe2\x96\x88";
    const std::string row = block + " " + block;
    const std::string lines = block + "\\n" + block;
    struct Case
    {
        const char* what;
        Util::TextRenderer::Alignment h;
        Util::TextRenderer::Alignment v;
        bool wordBreak;
        std::string text;
        Box box;
        int columns;  // covered columns
    } cases[] = {
        {"one row, left top", Util::TextRenderer::Left, Util::TextRenderer::Top, false, row, {0, 1, 18, 12}, 16},
        {"one row, right bottom", Util::TextRenderer::Right, Util::TextRenderer::Bottom, false, row,
         {141, 49, 159, 59}, 16},
        // 80 - 19 / 2 = 70.5 and 30 - 12 / 2 = 24
        {"one row, centred", Util::TextRenderer::Center, Util::TextRenderer::VCenter, false, row,
         {70, 25, 88, 36}, 16},
        {"lines, left top", Util::TextRenderer::Left, Util::TextRenderer::Top, true, lines, {0, 1, 7, 24}, 8},
        // the two lines end at the bottom: the first starts at 60 - 2 x 12 = 36
        {"lines, right bottom", Util::TextRenderer::Right, Util::TextRenderer::Bottom, true, lines,
         {152, 37, 159, 59}, 8},
        // 80 - 8 / 2 = 76 and 30 - 24 / 2 = 18
        {"lines, centred", Util::TextRenderer::Center, Util::TextRenderer::VCenter, true, lines, {76, 19, 83, 42},
         8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Util::TextRenderer* r = this->NewRenderer(c.text.c_str(), HalfScreen);
        r->SetHAlignment(c.h);
        r->SetVAlignment(c.v);
        r->SetWordBreak(c.wordBreak);
        r->RenderTexture();
        const std::vector<uint32_t> px = ReadTexture(r->GetTexture());
        ASSERT_EQ(size_t(160 * 60), px.size());
        const Box b = Bounds(px, 160);
        EXPECT_EQ(c.box.x0, b.x0);
        EXPECT_EQ(c.box.y0, b.y0);
        EXPECT_EQ(c.box.x1, b.x1);
        EXPECT_EQ(c.box.y1, b.y1);
        int columns = 0;
        for (int x = 0; x < 160; x++)
        {
            bool covered = false;
            for (int y = 0; y < 60 && !covered; y++)
            {
                covered = 0 != (px[size_t(y * 160 + x)] & Alpha);
            }
            columns += covered ? 1 : 0;
        }
        EXPECT_EQ(c.columns, columns) << "two blocks of 8 with the space between them, or one column of lines";
        // the box is solid: every texel inside is covered
        int holes = 0;
        for (int y = b.y0; y >= 0 && y <= b.y1; y++)
        {
            for (int x = b.x0; x <= b.x1; x++)
            {
                const bool gap = c.columns < b.x1 - b.x0 + 1 && x > b.x0 + 7 && x < b.x1 - 7;
                holes += (!gap && !(px[size_t(y * 160 + x)] & Alpha)) ? 1 : 0;
            }
        }
        EXPECT_EQ(0, holes);
    }
}
