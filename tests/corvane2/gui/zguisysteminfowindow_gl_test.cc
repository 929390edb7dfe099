// The "System Information" tool window: four tabs, the assigns, time and resource counts on
// the first, and the loaded textures, meshes and animations on the others, largest first,
// each named by its file or, made in memory, by what kind of resource it is.
#include "toolwindowfixture.h"

#include <algorithm>
#include <cstdlib>

#include "file/zfileserver2.h"
#include "gfx2/ztexture2.h"
#include "gui/zguisysteminfowindow.h"
#include "resource/zresourceserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Fixture that opens the information window and reads it as a user would: activate a tab, let a
// frame fill its view, then compare the lines. Expected numbers come from the resource server or
// from the sizes of textures that the tests create.
class GuiSystemInfoTest : public ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        this->info = this->Open<zGuiSystemInfoWindow>("zguisysteminfowindow");
    }

    // the lines of a tab's view after one frame with that tab active
    std::vector<std::string> Lines(zGuiSystemInfoWindow::Tab tab)
    {
        // Tab first, frame second: a view is filled by the frame, and only while its tab is
        // active. With the order reversed, the lines would be those of the tab that was active
        // before.
        EXPECT_TRUE(this->info->GetTabbedLayout()->SetActiveTab(tab));
        this->Frame();
        std::vector<std::string> lines;
        zGuiTextView* view = this->info->GetTextView(tab);
        for (int i = 0; i < view->GetNumLines(); i++)
        {
            // Copied into strings of their own, so a list stays valid when a later frame fills the
            // view again.
            lines.push_back(view->GetLine(i));
        }
        return lines;
    }

    // Makes a square texture in memory with no file behind it. At four bytes a pixel it takes size
    // * size * 4 bytes, which is where the listed sizes come from.
    zTexture2* EmptyTexture(const char* name, int size, int usage)
    {
        zTexture2* tex = this->gfx->NewTexture(name);
        tex->SetType(zTexture2::TEXTURE_2D);
        tex->SetFormat(zTexture2::A8R8G8B8);
        tex->SetWidth(uint16_t(size));
        tex->SetHeight(uint16_t(size));
        // CreateEmpty lets Load succeed without a file. The cast is needed because the combined
        // flags are an int.
        tex->SetUsage(uint16_t(zTexture2::CreateEmpty | usage));
        EXPECT_TRUE(tex->Load()) << name;
        return tex;
    }

    // Fills in a count and a size in megabytes of 1048576 bytes. The format must hold a %d
    // followed by a floating-point conversion, in that order.
    static std::string Printf(const char* format, int count, int bytes)
    {
        char buf[256];
        std::snprintf(buf, sizeof(buf), format, count, double(bytes) / 1048576.0);
        return buf;
    }

    zGuiSystemInfoWindow* info = nullptr;
};

// Compares whole lines, so the size, the kind and the name must all match.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return lines.end() != std::find(lines.begin(), lines.end(), line);
}
}

TEST_F(GuiSystemInfoTest, FourTabsEachHoldATextView)
{
    EXPECT_STREQ("System Information", this->info->GetTitle());
    zGuiTabbedLayout* tab = this->info->GetTabbedLayout();
    ASSERT_NE(nullptr, tab);
    EXPECT_STREQ("Tab", tab->GetName());
    ASSERT_EQ(4, tab->GetNumTabs());
    const struct
    {
        const char* button;
        const char* view;
    } tabs[] = {{"Sys", "SysInfo"}, {"Tex", "Textures"}, {"Mesh", "Meshes"}, {"Anim", "Anims"}};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(tabs[i].button);
        EXPECT_STREQ(tabs[i].button, tab->GetTabButtonAt(i)->GetText());
        EXPECT_STREQ("GuiSmall", tab->GetTabButtonAt(i)->GetFont());
        // The index is cast to the window's Tab type, which ties the order of the buttons to the
        // enum: view i must sit in the layout behind button i.
        zGuiTextView* view = this->info->GetTextView(zGuiSystemInfoWindow::Tab(i));
        ASSERT_NE(nullptr, view);
        EXPECT_STREQ(tabs[i].view, view->GetName());
        EXPECT_EQ(tab->GetChildLayoutAt(i), view->GetParent());
    }
}

TEST_F(GuiSystemInfoTest, TheSysTabShowsTheAssignsTheTimeAndTheResourceCounts)
{
    zFileServer2* fs = zFileServer2::Instance();
    zResourceServer* rs = zResourceServer::Instance();
    // The clock is set before the frame that writes the line, and the line shows it with four
    // decimals, as 123.2500.
    this->timeServer->SetTime(123.25);
    const std::vector<std::string> lines = this->Lines(zGuiSystemInfoWindow::SysTab);
    // Resolves the assign through the file server, so the expected text holds on whatever machine
    // the test runs.
    const auto dir = [fs](const char* label, const char* assign) {
        return std::string(label) + fs->ManglePath(assign).Get();
    };
    // The counts are read after the frame that filled the view. This works because nothing creates
    // or releases a resource in between.
    const std::vector<std::string> expected = {
        dir("Home Directory:\t\t", "home:"),
        dir("User Directory:\t\t", "user:"),
        dir("Project Directory:\t", "proj:"),
        dir("Texture Directory:\t", "textures:"),
        dir("Mesh Directory:\t\t", "meshes:"),
        dir("Shader Directory:\t", "shaders:"),
        "Corvane Time:\t\t123.2500",
        Printf("Number of Meshes:\t%d (%.3f MB)", rs->GetNumResources(zResource::Mesh),
               rs->GetResourceByteSize(zResource::Mesh)),
        Printf("Number of Textures:\t%d (%.3f MB)", rs->GetNumResources(zResource::Texture),
               rs->GetResourceByteSize(zResource::Texture)),
        "Number of Shaders:\t" + std::to_string(rs->GetNumResources(zResource::Shader)),
        Printf("Number of Animations:\t%d (%.3f MB)", rs->GetNumResources(zResource::Animation),
               rs->GetResourceByteSize(zResource::Animation)),
        "Number of Fonts:\t" + std::to_string(rs->GetNumResources(zResource::Font)),
        Printf("Num Sound Resources:\t%d (%.3f MBytes)", rs->GetNumResources(zResource::SoundResource),
               rs->GetResourceByteSize(zResource::SoundResource)),
        "Num Sound Instances:\t" + std::to_string(rs->GetNumResources(zResource::SoundInstance)),
    };
    // Comparing the whole lists also checks the order and that no line is missing or extra.
    EXPECT_EQ(expected, lines);
    // the sample's GUI fonts and skin textures are there to be counted
    EXPECT_GE(rs->GetNumResources(zResource::Font), 2);
    // Guards against a list that matches merely because the counts are zero on both sides.
    EXPECT_GE(rs->GetNumResources(zResource::Texture), 1);
}

TEST_F(GuiSystemInfoTest, TexturesAreListedLargestFirstByFileOrByKind)
{
    // 64 * 64 * 4 = 16384 bytes, or 0.0156 MB, is shown as 0.016. In the same way 32 gives 4096
    // bytes and 0.004, and 16 gives 1024 bytes and 0.001.
    this->gfx->NewRenderTarget("wtTarget", 64, 64, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor);
    this->EmptyTexture("wtDynamic", 32, zTexture2::Dynamic);
    this->EmptyTexture("wtPlain", 16, 0);
    const std::vector<std::string> lines = this->Lines(zGuiSystemInfoWindow::TexTab);
    EXPECT_EQ(size_t(zResourceServer::Instance()->GetNumResources(zResource::Texture)), lines.size());
    EXPECT_TRUE(Contains(lines, "0.016: RenderTarget: wtTarget"));
    EXPECT_TRUE(Contains(lines, "0.004: DynamicTexture: wtDynamic"));
    // This texture has no file and is neither a render target nor dynamic, so it gets a general
    // label without its name.
    EXPECT_TRUE(Contains(lines, "0.001: <UnknownTextureType>"));
    // a texture read from a file goes by its file name
    bool skin = false;
    // Larger than any size in the list, so the first line passes the comparison.
    double previous = 1e9;
    for (const std::string& line : lines)
    {
        // strtod stops at the colon after the number, so the line need not be split.
        const double mb = std::strtod(line.c_str(), nullptr);
        // Equal sizes are allowed, as different sizes can look the same after rounding to three
        // decimals.
        EXPECT_LE(mb, previous) << line;
        previous = mb;
        skin = skin || line.find(": textures:gui/skin.dds") != std::string::npos;
    }
    EXPECT_TRUE(skin);
}

TEST_F(GuiSystemInfoTest, MeshesAndAnimationsMadeInMemoryAreNamedByTheirKind)
{
    this->gfx->NewMesh("wtMesh");
    // The animation has no file either, and its kind is not one that gets a label of its own, so
    // the line leaves out its name.
    zResourceServer::Instance()->NewResource("zmemoryanimation", "wtAnim", zResource::Animation);
    EXPECT_TRUE(Contains(this->Lines(zGuiSystemInfoWindow::MeshTab), "0.000: DynamicMesh: wtMesh"));
    EXPECT_TRUE(Contains(this->Lines(zGuiSystemInfoWindow::AnimTab), "0.000: <UnknownResourceType>"));
}

TEST_F(GuiSystemInfoTest, OnlyTheActiveTabIsRebuilt)
{
    this->Lines(zGuiSystemInfoWindow::SysTab);
    const int texLines = this->info->GetTextView(zGuiSystemInfoWindow::TexTab)->GetNumLines();
    EXPECT_EQ(0, texLines) << "the texture tab was never active";
    // Created before the texture tab is first activated, it must be in the list that activation
    // builds. Its 8 * 8 * 4 = 256 bytes round to 0.000.
    this->gfx->NewRenderTarget("wtLater", 8, 8, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor);
    EXPECT_TRUE(Contains(this->Lines(zGuiSystemInfoWindow::TexTab), "0.000: RenderTarget: wtLater"));
}

TEST_F(GuiSystemInfoTest, HidingReleasesTheTabsWithTheirViews)
{
    this->info->Hide();
    EXPECT_EQ(nullptr, this->info->GetTabbedLayout());
    for (int i = 0; i < zGuiSystemInfoWindow::NumTabs; i++)
    {
        EXPECT_EQ(nullptr, this->info->GetTextView(zGuiSystemInfoWindow::Tab(i)));
    }
    // A frame with the window hidden must cope with the views being gone.
    this->Frame();
    this->info->Show();
    // Six directories, the time and seven resource lines make 14, so the tabs built anew are
    // filled like the first ones.
    EXPECT_EQ(14u, this->Lines(zGuiSystemInfoWindow::SysTab).size());
}

TEST_F(GuiSystemInfoTest, SomethingElseThanAResourceInAPoolIsAnAssertion)
{
    zRoot* pool = zResourceServer::Instance()->GetResourcePool(zResource::Texture);
    // New with a plain name creates the object under the current one, so pushing the pool puts the
    // intruder among the textures. PopCwd restores the current object before the frame runs.
    this->ks->PushCwd(pool);
    this->ks->New("zroot", "intruder");
    this->ks->PopCwd();
    // The pool is not walked until the texture tab is active, so the assertion fires inside Lines
    // and not when the object is created.
    EXPECT_ENGINE_DEATH(this->Lines(zGuiSystemInfoWindow::TexTab),
                        testenv::AssertionRegex("child->IsA(this->rsrcClass)", "gui/zguisysteminfowindow.cc"));
}
