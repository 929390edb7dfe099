// Skins without a device: texture names, brush lookup and resolution across skins, records
// that keep their addresses, colour and font commands, and sounds through the audio server.
#include "guifixture.h"

#include "audio3/dsutil.h"
#include "audio3/zdsound3.h"
#include "audio3/zdsoundserver3.h"
#include "corvane2/audio3/soundfixture.h"
#include "file/zfileserver2.h"
#include "gui/zguibrush.h"
#include "gui/zguiresource.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Fixture whose tests start with an open GUI and a fresh "user" skin set as the current one. The
// skin starts with no brushes, so a test can count on the ones it adds itself.
class GuiSkinTest : public GuiTest
{
protected:
    // The base SetUp comes first because the later lines use this->gui. The GUI has to be open
    // before NewSkin, and SetSkin makes the new skin the one that brush lookups try first.
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        this->skin = this->gui->NewSkin("user");
        this->gui->SetSkin(this->skin);
    }

    // Adds an 8 by 8 white brush at the texture's origin. The tests that use this helper set no
    // prefix or postfix, so the texture name is stored just as it is passed.
    void AddBrush(zGuiSkin* s, const char* name, const char* tex = "skin.dds")
    {
        s->AddBrush(name, tex, vector2(0.0f, 0.0f), vector2(8.0f, 8.0f), vector4(1.0f, 1.0f, 1.0f, 1.0f));
    }

    zGuiSkin* skin = nullptr;
};
}

TEST_F(GuiSkinTest, PrefixAndPostfixAreJoinedAroundTheNameOfBrushesAddedLater)
{
    // The skin is driven through its script commands here and read back through C++, so both the
    // command parsing and the stored result are checked.
    const std::string path = "/sys/share/rsrc/skins/user";
    this->Run(path + ".settextureprefix textures:gui/");
    this->Run(path + ".settexturepostfix .dds");
    this->Run(path + ".addbrush window skin 1 2 30 40 1 0.5 0.25 1");
    // Changing the prefix between the two brushes shows that names are joined when a brush is
    // added, not when it is looked up: "window" keeps textures:gui/ + skin + .dds, while "close_n"
    // gets other: + skin + .dds.
    this->Run(path + ".settextureprefix other:");
    this->Run(path + ".addbrush close_n skin 0 0 8 8 1 1 1 1");
    zGuiResource* window = this->skin->FindBrush("window");
    ASSERT_NE(nullptr, window);
    EXPECT_STREQ("textures:gui/skin.dds", window->GetTextureName());
    EXPECT_STREQ("other:skin.dds", this->skin->FindBrush("close_n")->GetTextureName());
    EXPECT_FLOAT_EQ(1.0f, window->GetRect().lo.x);
    EXPECT_FLOAT_EQ(2.0f, window->GetRect().lo.y);
    // The command takes a position and a size, but the record holds two corners: 1 + 30 = 31 and 2
    // + 40 = 42.
    EXPECT_FLOAT_EQ(31.0f, window->GetRect().hi.x);
    EXPECT_FLOAT_EQ(42.0f, window->GetRect().hi.y);
    EXPECT_TRUE(window->GetColor().isequal(vector4(1.0f, 0.5f, 0.25f, 1.0f), 0.0f));
    EXPECT_EQ("other:", this->Run(path + ".gettextureprefix"));
    // Brush lookup is case sensitive, so "Window" does not find "window".
    EXPECT_EQ(nullptr, this->skin->FindBrush("Window"));
}

TEST_F(GuiSkinTest, DefaultsAndColourAndFontCommands)
{
    const std::string path = "/sys/share/rsrc/skins/user";
    EXPECT_TRUE(this->skin->GetInactiveWindowColor().isequal(vector4(0.8f, 0.8f, 0.8f, 1.0f), 0.0f));
    EXPECT_STREQ("GuiDefault", this->skin->GetWindowFont());
    EXPECT_STREQ("GuiSmall", this->skin->GetButtonFont());
    this->Run(path + ".setactivewindowcolor 0.1 0.2 0.3 0.4");
    // Only the number of values in the returned text is checked. The values themselves are
    // compared as floats below, with a tolerance because they have passed through text.
    EXPECT_EQ(zString(this->Run(path + ".getactivewindowcolor").c_str()).Tokenize(" ").Size(), 4);
    EXPECT_TRUE(this->skin->GetActiveWindowColor().isequal(vector4(0.1f, 0.2f, 0.3f, 0.4f), 1e-7f));
    this->Run(path + ".setwindowborder 0.01 0.02 0.03 0.04");
    EXPECT_TRUE(this->skin->GetWindowBorder().isequal(vector4(0.01f, 0.02f, 0.03f, 0.04f), 1e-7f));
    this->Run(path + ".setlabelfont GuiDefault");
    EXPECT_EQ("GuiDefault", this->Run(path + ".getlabelfont"));
    EXPECT_ENGINE_DEATH(this->skin->SetWindowFont(nullptr), "fnt");
}

TEST_F(GuiSkinTest, EndBrushesChangesNothingAndDuplicatesAreFatal)
{
    this->AddBrush(this->skin, "a");
    this->Run("/sys/share/rsrc/skins/user.endbrushes");
    EXPECT_EQ(1, this->skin->GetNumBrushes());
    // Both ways of adding a brush share one set of names, so a dynamic brush may not reuse "a"
    // either. EscapeRegex is needed because the assertion text holds parentheses, which a regular
    // expression would take as a group.
    EXPECT_ENGINE_DEATH(this->AddBrush(this->skin, "a"), testenv::EscapeRegex("!this->FindBrush(name)"));
    EXPECT_ENGINE_DEATH(this->skin->AddDynamicBrush("a", 4, 4), testenv::EscapeRegex("!this->FindBrush(name)"));
}

TEST_F(GuiSkinTest, ABrushOnlyTheSystemSkinHasResolvesThereAndTheUserGuiComesBack)
{
    zGuiSkin* sys = this->gui->NewSkin("system");
    this->AddBrush(sys, "sysonly");
    this->gui->SetSystemSkin(sys);
    zGuiBrush brush("sysonly");
    // The current skin has no such brush, so the lookup goes on to the system skin. The checks
    // below make sure that the detour leaves the user skin and the user root window in place for
    // whatever runs next.
    zGuiResource* res = brush.GetGuiResource();
    EXPECT_EQ(sys->FindBrush("sysonly"), res);
    EXPECT_EQ(sys, brush.GetSkin());
    // Resolving a brush also marks its record as used in this frame.
    EXPECT_TRUE(res->IsUsedThisFrame());
    EXPECT_FALSE(this->gui->IsSystemGuiActive());
    EXPECT_EQ(this->skin, this->gui->GetSkin());
    EXPECT_STREQ("UserRootWindow", this->gui->GetRootWindow());
}

TEST_F(GuiSkinTest, AnUnknownBrushIsFatalAfterALoggedReason)
{
    zGuiBrush brush("nowhere");
    // The pattern wants the logged reason first and the fatal message after it. The (.|\n)*
    // between them also spans line breaks.
    EXPECT_ENGINE_DEATH(brush.GetGuiResource(),
                        "brush 'nowhere' is defined neither(.|\n)*zGuiBrush: could not resolve brush 'nowhere'!");
    // A brush without a name is no error: it resolves to null and Load returns false, while a name
    // that cannot be found is fatal.
    zGuiBrush empty;
    EXPECT_EQ(nullptr, empty.GetGuiResource());
    EXPECT_FALSE(empty.Load());
}

TEST_F(GuiSkinTest, ResolvedBrushesSurviveASkinGrowingAndResolveAgainAfterItIsEmptied)
{
    this->AddBrush(this->skin, "first");
    zGuiBrush brush("first");
    zGuiResource* res = brush.GetGuiResource();
    // far more records than the first block holds: the array of records moves, the records not
    for (int i = 0; i < 600; i++)
    {
        // The names run from "more0" to "more599", as a repeated name would be fatal.
        this->AddBrush(this->skin, ("more" + std::to_string(i)).c_str());
    }
    // The brush keeps a pointer to its record, so a record that moved while the skin grew would
    // leave that pointer dangling. The same address and the name read through it show that it did
    // not move.
    EXPECT_EQ(res, brush.GetGuiResource());
    EXPECT_STREQ("first", brush.GetGuiResource()->GetName());

    // BeginBrushes empties the skin, which is why "first" can be added again without tripping the
    // duplicate check. The brush must notice that its record is gone and look the name up anew,
    // which gives "again.dds".
    this->skin->BeginBrushes();
    EXPECT_FALSE(brush.IsResolved());
    this->AddBrush(this->skin, "first", "again.dds");
    EXPECT_STREQ("again.dds", brush.GetGuiResource()->GetTextureName());
}

TEST_F(GuiSkinTest, SettingANameForgetsTheResolvedRecord)
{
    this->AddBrush(this->skin, "a");
    this->AddBrush(this->skin, "b");
    zGuiBrush brush("a");
    EXPECT_STREQ("a", brush.GetGuiResource()->GetName());
    // Without dropping the old record here, the brush would go on returning "a" under its new
    // name.
    brush.SetName("b");
    EXPECT_FALSE(brush.IsResolved());
    EXPECT_STREQ("b", brush.GetGuiResource()->GetName());
}

TEST_F(GuiSkinTest, EmptyBrushNameHasNoScreenSize)
{
    // An empty name resolves to null, so there is no record to take a size from, and the call dies
    // instead of returning a zero size.
    EXPECT_ENGINE_DEATH(this->gui->ComputeScreenSpaceBrushSize(""), "res");
}

//------------------------------------------------------------------------------
namespace
{
class GuiSkinSoundTest : public GuiSkinTest
{
protected:
    void SetUp() override
    {
        GuiSkinTest::SetUp();
        // The rate is set through a static call and so outlives the fixture. That is why TearDown
        // puts it back to 0.
        CSoundManager::SetOfflineRate(22050);
        this->audio = static_cast<zDSoundServer3*>(this->ks->New("zdsoundserver3", "/sys/servers/audio"));
        ASSERT_TRUE(this->audio->Open());
        this->dir = testenv::MakeTempDir("guisounds");
        // The assign ends in a slash so that "sounds:click.wav" names the click.wav that a test
        // writes into the temporary directory.
        zFileServer2::Instance()->SetAssign("sounds", (this->dir + "/").c_str());
    }
    void TearDown() override
    {
        // The GUI closes before the audio server it plays through, and both before the base
        // TearDown. TearDown also runs when the ASSERT in SetUp fails, hence the IsOpen checks.
        if (this->gui->IsOpen())
        {
            this->gui->Close();
        }
        if (this->audio->IsOpen())
        {
            this->audio->Close();
        }
        CSoundManager::SetOfflineRate(0);
        GuiSkinTest::TearDown();
    }
    zDSoundServer3* audio = nullptr;
    std::string dir;
};
}

TEST_F(GuiSkinSoundTest, SoundsAreOneShotsFoundByTheirFirstEntryAndPlayedByTheServer)
{
    ASSERT_TRUE(testenv::WriteFile(this->dir + "/click.wav", soundtest::Wav(1, 22050, 16, soundtest::Ramp(4000))));
    const std::string path = "/sys/share/rsrc/skins/user";
    this->Run(path + ".setsound ButtonClick sounds:click.wav");
    // A second entry under the same name does not replace the first. other.wav is not written in
    // this test, so GetSound could not load it if the later entry won.
    this->Run(path + ".setsound ButtonClick sounds:other.wav");
    EXPECT_EQ("ButtonClick", this->Run(path + ".getsound ButtonClick"));
    // An unknown name gives an empty string here and a volume of 0.0 below, not a failure.
    EXPECT_EQ("", this->Run(path + ".getsound Nothing"));
    this->Run(path + ".setsoundvolume ButtonClick 0.5");
    EXPECT_EQ("0.5", this->Run(path + ".getsoundvolume ButtonClick"));
    EXPECT_EQ("0.0", this->Run(path + ".getsoundvolume Nothing"));

    zSound3* snd = this->skin->GetSound("ButtonClick");
    ASSERT_NE(nullptr, snd);
    EXPECT_EQ(zString("sounds:click.wav"), snd->GetFilename());
    EXPECT_TRUE(snd->IsLoaded());
    EXPECT_TRUE(snd->GetAmbient());
    EXPECT_FALSE(snd->GetLooping());
    EXPECT_FALSE(snd->GetStreaming());
    EXPECT_EQ(5, snd->GetNumTracks());
    EXPECT_EQ(10, snd->GetPriority());
    EXPECT_EQ(nullptr, this->skin->GetSound("Nothing"));

    this->gui->PlaySound("ButtonClick");
    EXPECT_TRUE(snd->IsPlaying());
    // Playing an unknown sound must simply return. The test would notice a failure only by dying
    // here.
    this->gui->PlaySound("Nothing");
}

TEST_F(GuiSkinSoundTest, ASoundFileThatDoesNotLoadIsFatal)
{
    // SetSound accepts a file that is not there. Loading happens in GetSound, so that is where the
    // failure shows.
    this->skin->SetSound("ButtonClick", "sounds:missing.wav");
    EXPECT_ENGINE_DEATH(this->skin->GetSound("ButtonClick"),
                        "GUI event 'ButtonClick' does not exist(.|\n)*"
                        "zGuiSkin::GetSound\\(\\): could not load sound file 'sounds:missing.wav'!");
}
