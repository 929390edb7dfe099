// Texture browsers over the textures the device holds: the first texture shown on opening,
// stepping with Prev and Next, jumping by the index entry and Return (clamped, negative taken
// as 0), the info lines of a texture, the names of formats and kinds, and a texture that goes
// while it is shown.
#include "viewerwindowfixture.h"

#include <string>

#include "gfx2/ztexture2.h"
#include "gui/zguitexbrowserwindow.h"
#include "input/zinputevent.h"
#include "platform/input/keys.h"

using namespace guitest;

namespace
{
// Compares the browser window with the kernel's own list of textures under /sys/share/rsrc/tex.
// The helpers walk that list for a texture's place and for the count, and the tests hold both
// against the window's index, title and index entry. The window is driven by posted button events,
// by SetIndex, or by text in the entry followed by Return. Opening it can add the skin's sheet to
// the list, so the tests take the count only after Open.
class GuiTexBrowserWindowTest : public ViewerWindowTest
{
protected:
    // two textures besides the sample skin's sheet, which the window's buttons load
    void SetUp() override
    {
        ViewerWindowTest::SetUp();
        for (const char* name : {"browserone", "browsertwo"})
        {
            // These textures get a type but are not loaded; being in the list is enough for the
            // browser to count and show them.
            zTexture2* tex = this->gfx->NewTexture(name);
            tex->SetType(zTexture2::TEXTURE_2D);
        }
    }

    // the 1-based place of tex among the loaded textures, 0 when it is not there
    int PositionOf(const zRoot* tex)
    {
        // Counting starts at 1 to match the window's index, which leaves 0 free for "not found".
        // SetIndex(0) selects no texture, so a failed search shows up in the checks that follow
        // it.
        int i = 1;
        for (zRoot* c = this->ks->Lookup("/sys/share/rsrc/tex")->GetHead(); c; c = c->GetSucc(), i++)
        {
            if (c == tex)
            {
                return i;
            }
        }
        return 0;
    }

    int NumTextures()
    {
        int n = 0;
        for (zRoot* c = this->ks->Lookup("/sys/share/rsrc/tex")->GetHead(); c; c = c->GetSucc())
        {
            n++;
        }
        return n;
    }

    // For index 2 of 5 this gives "Texture Browser (2 / 5)".
    std::string Title(int index, int count)
    {
        return "Texture Browser (" + std::to_string(index) + " / " + std::to_string(count) + ")";
    }

    // types text into the index entry and lets Return go up over the window
    void EnterIndex(zGuiTexBrowserWindow* w, const char* text)
    {
        // SetText replaces the whole entry, so nothing is left of the index shown before. Only the
        // release of Return is sent, as that is what makes the window read the entry.
        w->GetIndexEntry()->SetText(text);
        this->Key(zInputEvent::KeyUp, platform::KeyReturn);
        this->Frame();
    }
};
}

TEST_F(GuiTexBrowserWindowTest, OpensOnTheFirstTextureAndStepsWithPrevAndNext)
{
    auto* w = this->Open<zGuiTexBrowserWindow>("zguitexbrowserwindow");
    const int count = this->NumTextures();
    // The two textures from SetUp and the skin's sheet make three, so index 2 is neither the first
    // nor the last and can be stepped to and from.
    ASSERT_GE(count, 3);
    EXPECT_EQ(1, w->GetCurrentIndex());
    EXPECT_EQ(this->Title(1, count), w->GetTitle());
    EXPECT_STREQ("1", w->GetIndexEntry()->GetText());
    zRoot* first = this->ks->Lookup("/sys/share/rsrc/tex")->GetHead();
    EXPECT_EQ(first, w->GetTexture());
    EXPECT_EQ(w->GetTexture(), w->GetTextureView()->GetTexture());
    EXPECT_FLOAT_EQ(0.4f, w->GetRect().hi.x - w->GetRect().lo.x);
    EXPECT_FLOAT_EQ(0.6f, w->GetRect().hi.y - w->GetRect().lo.y);

    // Prev at the first texture does nothing
    this->Post(w->GetPrevButton(), zGuiEvent::ButtonUp);
    EXPECT_EQ(1, w->GetCurrentIndex());
    EXPECT_EQ(first, w->GetTexture());

    this->Post(w->GetNextButton(), zGuiEvent::ButtonUp);
    EXPECT_EQ(2, w->GetCurrentIndex());
    // The index follows the order of the kernel list, so one step on is the successor of the first
    // texture.
    EXPECT_EQ(first->GetSucc(), w->GetTexture());
    EXPECT_EQ(this->Title(2, count), w->GetTitle());
    EXPECT_STREQ("2", w->GetIndexEntry()->GetText());
    this->Post(w->GetPrevButton(), zGuiEvent::ButtonUp);
    EXPECT_EQ(first, w->GetTexture());

    // Next at the last texture does nothing
    w->SetIndex(count);
    this->Post(w->GetNextButton(), zGuiEvent::ButtonUp);
    EXPECT_EQ(count, w->GetCurrentIndex());
}

TEST_F(GuiTexBrowserWindowTest, TheIndexEntryJumpsOnReturnClampedToTheCount)
{
    auto* w = this->Open<zGuiTexBrowserWindow>("zguitexbrowserwindow");
    const int count = this->NumTextures();
    // A null shown stands for the count, which is known only at run time. The rows build on each
    // other: 99 goes to the last texture, -3 drops to 0 and not to 1, and the final row shows that
    // the window recovers from 0.
    const struct
    {
        const char* typed;
        int index;
        const char* shown;  // what the entry shows afterwards
    } cases[] = {
        {"2", 2, "2"},
        {"99", count, nullptr},
        {"-3", 0, "0"},
        {"1", 1, "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        this->EnterIndex(w, c.typed);
        EXPECT_EQ(c.index, w->GetCurrentIndex());
        // The entry is rewritten with the index really used, so a typed 99 does not stay visible.
        EXPECT_EQ(c.shown ? std::string(c.shown) : std::to_string(count), w->GetIndexEntry()->GetText());
        EXPECT_EQ(this->Title(c.index, count), w->GetTitle());
    }
    // 99 showed the last texture
    this->EnterIndex(w, "99");
    EXPECT_EQ(this->ks->Lookup("/sys/share/rsrc/tex")->GetTail(), w->GetTexture());
}

TEST_F(GuiTexBrowserWindowTest, TheInfoViewDescribesTheShownTexture)
{
    zTexture2* target = this->gfx->NewTexture("browsertarget");
    target->SetType(zTexture2::TEXTURE_2D);
    target->SetFormat(zTexture2::A8R8G8B8);
    target->SetWidth(64);
    target->SetHeight(32);
    target->SetNumMipLevels(1);
    target->SetUsage(zTexture2::CreateEmpty | zTexture2::RenderTargetColor);
    // The target has to be loaded for its memory size to be counted; the cube texture below is
    // left unloaded and must show 0.0 kByte.
    ASSERT_TRUE(target->Load());
    zTexture2* unloaded = this->gfx->NewTexture("browsercube");
    unloaded->SetType(zTexture2::TEXTURE_CUBE);
    unloaded->SetFormat(zTexture2::DXT5);
    unloaded->SetWidth(16);
    unloaded->SetHeight(16);
    unloaded->SetNumMipLevels(5);
    unloaded->SetUsage(zTexture2::Dynamic);

    auto* w = this->Open<zGuiTexBrowserWindow>("zguitexbrowserwindow");
    // The place is looked up because it depends on which textures were there before.
    w->SetIndex(this->PositionOf(target));
    ASSERT_EQ(target, w->GetTexture());
    // The size is 64 * 32 * 4 = 8192 bytes, shown as 8.2 because a kByte counts as 1000 bytes
    // here; with 1024 it would be 8.0. CreateEmpty is not among the flags listed. The two spaces
    // before "Type:" are the one that follows a flag and the one between lines.
    EXPECT_EQ("Name:\t\tbrowsertarget Flags:\t\tRenderTarget  Type:\t\t2D Format:\t\tA8R8G8B8 (32-bit, 8 bit alpha) "
              "Dimension:\t64 x 32, 1 mip levels Memory Size:\t8.2 kByte",
              Lines(w->GetInfoView()));
    w->SetIndex(this->PositionOf(unloaded));
    EXPECT_EQ("Name:\t\tbrowsercube Flags:\t\tDynamic  Type:\t\tCube Format:\t\tDXT5 (compressed with interpolated alpha) "
              "Dimension:\t16 x 16, 5 mip levels Memory Size:\t0.0 kByte",
              Lines(w->GetInfoView()));

    // a texture read from a file is named by its file; the sample skin's sheet
    zRoot* skin = nullptr;
    for (zRoot* c = this->ks->Lookup("/sys/share/rsrc/tex")->GetHead(); c && !skin; c = c->GetSucc())
    {
        if (std::string(static_cast<zTexture2*>(c)->GetFilename().Get()) == "textures:gui/skin.dds")
        {
            skin = c;
        }
    }
    ASSERT_NE(nullptr, skin);
    w->SetIndex(this->PositionOf(skin));
    // The first line starts with "Filename:" in place of "Name:" when the texture comes from a
    // file.
    EXPECT_STREQ("Filename:\ttextures:gui/skin.dds", w->GetInfoView()->GetLine(0));
    EXPECT_STREQ("Flags:\t\tnone", w->GetInfoView()->GetLine(1));
    // The window shows the skin's sheet by now, so neither of these is on display when it is
    // released.
    unloaded->Release();
    target->Release();
}

TEST_F(GuiTexBrowserWindowTest, ATextureThatGoesWhileShownLeavesNoTexture)
{
    zTexture2* tex = this->gfx->NewTexture("browsergoes");
    auto* w = this->Open<zGuiTexBrowserWindow>("zguitexbrowserwindow");
    w->SetIndex(this->PositionOf(tex));
    ASSERT_EQ(tex, w->GetTexture());
    tex->Release();
    // The window and its view must both notice the release and answer null, not a pointer to the
    // texture that is gone.
    EXPECT_EQ(nullptr, w->GetTexture());
    EXPECT_EQ(nullptr, w->GetTextureView()->GetTexture());
    // a jump below 1 keeps the shown (here: no) texture
    w->SetIndex(0);
    EXPECT_EQ("No Texture!", Lines(w->GetInfoView()));
    EXPECT_EQ(0, w->GetCurrentIndex());
    // From index 0 Next leads to the first texture, so the browser can be used again after losing
    // the one it showed.
    this->Post(w->GetNextButton(), zGuiEvent::ButtonUp);
    EXPECT_EQ(1, w->GetCurrentIndex());
    EXPECT_NE(nullptr, w->GetTexture());
}

// The two functions are static and need neither a window nor a device, so this test does without
// the fixture.
TEST(GuiTexBrowserNames, FormatsAndKindsHaveTheirTexts)
{
    const struct
    {
        int format;
        const char* text;
    } formats[] = {
        {0, "NoFormat (Error!)"},
        {zTexture2::X8R8G8B8, "X8R8G8B8 (32-bit, no alpha)"},
        {zTexture2::R5G6B5, "R5G6B5 (16-bit, no alpha)"},
        {zTexture2::A1R5G5B5, "A1R5G5B5 (16-bit, 1 bit alpha)"},
        {zTexture2::A4R4G4B4, "A4R4G4B4 (16-bit, 4 bit alpha)"},
        {zTexture2::P8, "P8 palettized)"},
        {zTexture2::G16R16, "G16R16 (two 16-bit integer channels)"},
        {zTexture2::DXT1, "DXT1 (compressed w/o alpha)"},
        {zTexture2::DXT2, "DXT2 (not supported)"},
        {zTexture2::DXT3, "DXT3 (compressed with explicit alpha)"},
        {zTexture2::DXT4, "DXT4 (not supported)"},
        {zTexture2::R16F, "R16F (one 16-bit float channel)"},
        {zTexture2::G16R16F, "G16R16F (two 16-bit float channels)"},
        {zTexture2::A16B16G16R16F, "A16B16G16R16F (four 16-bit float channels)"},
        {zTexture2::R32F, "R32F (one 32-bit float channel)"},
        {zTexture2::G32R32F, "G32R32F (two 32-bit float channels)"},
        {zTexture2::A32B32G32R32F, "A32B32G32R32F (four 32-bit float channels)"},
        // the engine's alpha-only format has no text of its own
        {zTexture2::A8, "Unknown!"},
        {-1, "Unknown!"},
    };
    for (const auto& f : formats)
    {
        EXPECT_STREQ(f.text, zGuiTexBrowserWindow::FormatToString(f.format)) << f.format;
    }
    const struct
    {
        int type;
        const char* text;
    } types[] = {{0, "NoType (Error!)"}, {1, "Unknown???"}, {2, "2D"}, {3, "3D"}, {4, "Cube"}, {5, "Unknown???"}};
    for (const auto& t : types)
    {
        EXPECT_STREQ(t.text, zGuiTexBrowserWindow::TypeToString(t.type)) << t.type;
    }
}
