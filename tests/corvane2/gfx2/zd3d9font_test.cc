/*
 * Tests the font resource from its description to the device font made from it. A test creates a
 * font through the resource server, may edit its description, and only then loads it, because
 * loading is what picks the face, scales the height and adds a font file. The graphics server
 * supplies the scale and the minimum height and remembers the current font, which unloading must
 * clear. Fonts are released by the test before the fixture deletes the kernel that owns the
 * servers. Private font files and the font map outlast a single font, so the tests also check or
 * undo what they leave in the process.
 */
#include "gfx2/zd3d9font.h"

#include "file/zfileserver2.h"
#include "gfx2/zfontmap.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "platform/gfx/font.h"
#include "platform/gfx/fontfixture.h"
#include "resource/zresourceserver.h"
#include "support/capturinglog.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A graphics server whose font scale and minimum height a test can set.
class FontTestGfx : public zGfxServer2
{
public:
    // Has to be called before a font is loaded, since the height of the device font is worked out
    // then.
    void SetFontScale(float s) { this->fontScale = s; }
    void SetMinFontHeight(int h) { this->minFontHeight = h; }
};
}

// Defines the ztestfontgfx_init and ztestfontgfx_new functions that SetUp hands to the kernel. It
// stands outside the unnamed namespaces, between the class and its first use.
z_implement_class(ztestfontgfx, FontTestGfx, "zgfxserver2", nullptr)

namespace
{
class D3D9FontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->ks = new zKernelServer;
        // The class must be known to the kernel before New can create an object of it by name.
        this->ks->AddModule("ztestfontgfx", ztestfontgfx_init, ztestfontgfx_new);
        this->gfx = static_cast<FontTestGfx*>(this->ks->New("ztestfontgfx", "/sys/servers/gfx"));
        this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
    }
    void TearDown() override
    {
        delete this->ks;
        this->ks = nullptr;
    }

    // Returns a font that has a description but is not loaded, so a test can still change the
    // description. The caller releases it.
    zD3D9Font* NewFont(const char* name, int height, const char* typeFace = "DejaVu Sans")
    {
        auto* font = static_cast<zD3D9Font*>(this->rs->NewResource("zd3d9font", name, zResource::Font));
        zFontDesc desc;
        desc.SetHeight(height);
        desc.SetTypeFace(typeFace);
        font->SetFontDesc(desc);
        return font;
    }

    // the pixel height the device font was made with
    static int DeviceHeight(zD3D9Font* font) { return font->GetD3DFont()->GetDesc().height; }

    // Owns both servers below; TearDown deletes only this one.
    zKernelServer* ks = nullptr;
    FontTestGfx* gfx = nullptr;
    zResourceServer* rs = nullptr;
};
}

TEST(ZD3D9Font, HeightsAreScaledTruncatedAndRaisedToTheMinimum)
{
    // The product is cut off, not rounded, before it is compared: 27 * 0.5 = 13.5 gives 13, and 25
    // * 0.5 = 12.5 gives 12. Results below the minimum are raised to it, so 20 * 0.5 = 10 becomes
    // 12. As an unsigned number -20 is far above 12 and so passes the minimum unchanged.
    struct Row { int height; float scale; int minimum; int expected; } rows[] = {
        {10, 1.0f, 12, 12}, {20, 0.5f, 12, 12}, {30, 0.5f, 12, 15}, {25, 0.5f, 12, 12}, {27, 0.5f, 12, 13},
        {16, 1.5f, 12, 24}, {0, 1.0f, 12, 12}, {12, 1.0f, 12, 12},
        // compared unsigned: a negative (em) height is kept
        {-20, 1.0f, 12, -20}, {-20, 0.5f, 12, -10},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.height << " x " << r.scale);
        EXPECT_EQ(zD3D9Font::ComputeFontHeight(r.height, r.scale, r.minimum), r.expected);
    }
}

TEST(ZD3D9Font, WeightsMapToPlatformWeights)
{
    EXPECT_EQ(zD3D9Font::WeightToPlatformWeight(zFontDesc::Thin), 100);
    EXPECT_EQ(zD3D9Font::WeightToPlatformWeight(zFontDesc::Light), 300);
    EXPECT_EQ(zD3D9Font::WeightToPlatformWeight(zFontDesc::Normal), 400);
    EXPECT_EQ(zD3D9Font::WeightToPlatformWeight(zFontDesc::Bold), 700);
    EXPECT_EQ(zD3D9Font::WeightToPlatformWeight(zFontDesc::ExtraBold), 800);
}

TEST_F(D3D9FontTest, AHeightOfTenWithTheDefaultScaleAndMinimumGivesTwelve)
{
    zD3D9Font* font = this->NewFont("f10", 10);
    ASSERT_TRUE(font->Load());
    EXPECT_EQ(font->GetState(), zResource::Valid);
    EXPECT_EQ(DeviceHeight(font), 12);
    // The face really found has to have the raised height too, not only the description it was
    // made from.
    EXPECT_EQ(font->GetD3DFont()->GetFace().GetLineHeight(), 12);
    font->Release();
}

TEST_F(D3D9FontTest, AHeightOfTwentyAtHalfScaleIsRaisedToTheMinimum)
{
    this->gfx->SetFontScale(0.5f);
    zD3D9Font* font = this->NewFont("f20", 20);
    ASSERT_TRUE(font->Load());
    EXPECT_EQ(DeviceHeight(font), 12);
    font->Release();
    zD3D9Font* big = this->NewFont("f40", 40);
    ASSERT_TRUE(big->Load());
    // 40 * 0.5 = 20 is above the minimum of 12, so here the scale shows by itself.
    EXPECT_EQ(DeviceHeight(big), 20);
    big->Release();
}

TEST_F(D3D9FontTest, TheDescriptionGivesWeightItalicQualityAndTypeface)
{
    zD3D9Font* font = this->NewFont("styled", 16, "DejaVu Serif");
    // Edits a copy of the font's description and sets it back before the load, which keeps the
    // height and typeface from NewFont.
    zFontDesc desc = font->GetFontDesc();
    desc.SetWeight(zFontDesc::Bold);
    desc.SetItalic(true);
    desc.SetAntiAliased(false);
    font->SetFontDesc(desc);
    ASSERT_TRUE(font->Load());
    const platform::gfx::FontDesc& d = font->GetD3DFont()->GetDesc();
    EXPECT_EQ(d.weight, 700);
    EXPECT_TRUE(d.italic);
    EXPECT_EQ(d.quality, platform::gfx::NonAntialiasedQuality);
    EXPECT_EQ(d.faceName, "DejaVu Serif");
    EXPECT_EQ(d.width, 0);
    EXPECT_EQ(d.charSet, 1);
    EXPECT_FALSE(font->GetD3DFont()->GetFace().IsSubstitute());
    font->Release();
}

TEST_F(D3D9FontTest, AMissingTypefaceLoadsWithAStandInAndALoggedLine)
{
    zD3D9Font* font = this->NewFont("arial", 16, "No Such Typeface Here");
    // The missing face is reported while the font loads, so the capture has to start just before
    // and end right after.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(font->Load());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("no font face 'No Such Typeface Here' is installed"), std::string::npos) << out;
    EXPECT_TRUE(font->GetD3DFont()->GetFace().IsSubstitute());
    font->Release();
}

TEST_F(D3D9FontTest, UnloadingTheCurrentFontLeavesTheServerWithoutOne)
{
    zD3D9Font* current = this->NewFont("current", 16);
    zD3D9Font* other = this->NewFont("other", 16);
    ASSERT_TRUE(current->Load());
    ASSERT_TRUE(other->Load());
    this->gfx->SetFont(current);
    // Unloading a font that is not the current one must leave the current one in place, so the
    // server may only let go of the font that is being unloaded.
    other->Unload();
    EXPECT_EQ(this->gfx->GetFont(), current);
    current->Unload();
    EXPECT_EQ(this->gfx->GetFont(), nullptr);
    EXPECT_TRUE(current->IsUnloaded());
    // loads again after an unload
    EXPECT_TRUE(current->Load());
    current->Release();
    other->Release();
}

TEST_F(D3D9FontTest, LossAndResetMoveTheStateOnlyWithADeviceFont)
{
    zD3D9Font* font = this->NewFont("lost", 16);
    // Without a device font there is nothing to lose, so neither call may move the state away from
    // Unloaded. Otherwise a restore could make a font look valid that was never loaded.
    font->OnLost();
    EXPECT_EQ(font->GetState(), zResource::Unloaded);
    font->OnRestored();
    EXPECT_EQ(font->GetState(), zResource::Unloaded);
    ASSERT_TRUE(font->Load());
    // This time the events go through the resource server, by resource type, instead of straight
    // to the font.
    this->rs->OnLost(zResource::Font);
    EXPECT_EQ(font->GetState(), zResource::Lost);
    this->rs->OnRestored(zResource::Font);
    EXPECT_EQ(font->GetState(), zResource::Valid);
    font->Release();
}

TEST_F(D3D9FontTest, AFontFileIsAddedForTheProcessWhileTheFontIsLoaded)
{
    const std::string dir = testenv::MakeTempDir("fontfiles");
    ASSERT_FALSE(fonttest::MakePrivateFontFile(dir, "zq.ttf").empty());
    // The folder ends in a slash because the assign's name is simply replaced by it:
    // "myfonts:zq.ttf" becomes the folder followed by "zq.ttf".
    zFileServer2::Instance()->SetAssign(zString("myfonts"), zString((dir + "/").c_str()));
    zD3D9Font* font = this->NewFont("private", 16, fonttest::PrivateFamily);
    zFontDesc desc = font->GetFontDesc();
    desc.SetFilename("myfonts:zq.ttf");
    font->SetFontDesc(desc);
    ASSERT_TRUE(font->Load());
    // The family exists only in the private file, so a face that is no substitute shows that the
    // file was added before the face was looked up.
    EXPECT_FALSE(font->GetD3DFont()->GetFace().IsSubstitute());
    EXPECT_EQ(font->GetD3DFont()->GetFace().GetPath(), dir + "/zq.ttf");
    font->Unload();
    // removed again: the family is no longer there
    EXPECT_FALSE(platform::gfx::RemovePrivateFontFile((dir + "/zq.ttf").c_str()));
    font->Release();
}

TEST_F(D3D9FontTest, DestroyingALoadedFontUnloadsItAndRemovesItsFile)
{
    const std::string dir = testenv::MakeTempDir("fontfiles2");
    ASSERT_FALSE(fonttest::MakePrivateFontFile(dir, "zq.ttf").empty());
    zD3D9Font* font = this->NewFont("doomed", 16, fonttest::PrivateFamily);
    zFontDesc desc = font->GetFontDesc();
    // Uses the plain path, without an assign as in the test above.
    desc.SetFilename((dir + "/zq.ttf").c_str());
    font->SetFontDesc(desc);
    ASSERT_TRUE(font->Load());
    this->gfx->SetFont(font);
    // The font is still loaded and still the server's current one when it goes away. Its
    // destruction has to do the whole unload, or the server would keep a pointer to a deleted
    // font.
    font->Release();
    EXPECT_EQ(this->gfx->GetFont(), nullptr);
    // False means that there was nothing left to remove, so the font had already taken its file
    // out.
    EXPECT_FALSE(platform::gfx::RemovePrivateFontFile((dir + "/zq.ttf").c_str()));
}

TEST_F(D3D9FontTest, AFontFileThatIsNoFontStopsTheProgram)
{
    const std::string dir = testenv::MakeTempDir("badfont");
    ASSERT_TRUE(testenv::WriteFile(dir + "/bad.ttf", "nothing"));
    zD3D9Font* font = this->NewFont("bad", 16);
    zFontDesc desc = font->GetFontDesc();
    desc.SetFilename((dir + "/bad.ttf").c_str());
    font->SetFontDesc(desc);
    // The text is the condition of the engine's assertion. A font file without any font ends the
    // program and does not fall back to a substitute.
    EXPECT_ENGINE_DEATH(font->Load(), "expression: numFonts > 0");
    font->Release();
}

TEST_F(D3D9FontTest, TheDeviceFontOfAnUnloadedFontIsAnAssertion)
{
    zD3D9Font* font = this->NewFont("none", 16);
    // Callers may ask for the device font only while the font is loaded; they get an assertion,
    // not a null pointer.
    EXPECT_ENGINE_DEATH(font->GetD3DFont(), "expression: this->d3dFont");
    font->Release();
}

// The data folder's font map ("home:export/fonts.map" here) decides the file of the names it
// lists: a relative file name is read beside the map, comments and blanks are skipped, and a
// broken line or a file without a font is logged and leaves its name to fontconfig.
TEST_F(D3D9FontTest, FaceNamesOfTheDataFoldersFontMapTakeTheMappedFile)
{
    const std::string home = testenv::MakeTempDir("fontmaphome");
    std::filesystem::create_directories(home + "/export/fonts");
    ASSERT_FALSE(fonttest::MakePrivateFontFile(home + "/export/fonts", "zq.ttf").empty());
    ASSERT_TRUE(testenv::WriteFile(home + "/export/fonts.map",
                                   "# the sample's faces\n"
                                   "\n"
                                   "Tahoma = fonts/zq.ttf   # beside the map\n"
                                   "no equals sign here\n"
                                   "Georgia = fonts/missing.ttf\n"));
    zFileServer2* files = zFileServer2::Instance();
    // The assign belongs to the shared file server, so the old value is kept and put back after
    // the loads.
    const zString oldHome = files->GetAssign(zString("home"));
    files->SetAssign(zString("home"), zString((home + "/").c_str()));
    testenv::CapturingLog log;
    // The map's messages come while the fonts below are loaded, so the handler has to be in place
    // before the first of them.
    this->ks->SetLogHandler(&log);
    zD3D9Font* mapped = this->NewFont("mapped", 16, "Tahoma");
    ASSERT_TRUE(mapped->Load());
    zD3D9Font* left = this->NewFont("left", 16, "Georgia");
    ASSERT_TRUE(left->Load());
    // The log is a local object, so the kernel must let go of it before the test ends.
    this->ks->SetLogHandler(nullptr);
    files->SetAssign(zString("home"), oldHome);

    EXPECT_EQ(mapped->GetD3DFont()->GetFace().GetPath(), home + "/export/fonts/zq.ttf");
    EXPECT_FALSE(mapped->GetD3DFont()->GetFace().IsSubstitute());
    // The entry is dropped because its file is missing, yet the font still loads, with a face
    // found in another way.
    EXPECT_NE(left->GetD3DFont()->GetFace().GetPath(), home + "/export/fonts/missing.ttf");
    EXPECT_TRUE(log.Contains("zFontMap: 'home:export/fonts.map' line 4 is not 'face name = font file', skipped"))
        << log.text;
    EXPECT_TRUE(log.Contains("line 5: no font in '" + home + "/export/fonts/missing.ttf', 'Georgia' is left"))
        << log.text;
    EXPECT_EQ(-1, zFontMap::Load("home:no/such/fonts.map"));
    mapped->Release();
    left->Release();
    // The map applies to the whole process. Left in place, it would still send "Tahoma" to the
    // test's file in later tests.
    platform::gfx::ClearFontMap();
}
