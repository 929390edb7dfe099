// The application's display mode and command line: each switch of the table, what is refused
// (logged, the earlier value kept), and the placement rules (a value switch in last place is
// absent, "-level" absent empties the start level).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "application/app.h"
#include "kernel/zkernelserver.h"
#include "support/capturinglog.h"

namespace
{
// Lets a test change the answer to the fullscreen question between two parses.
class CmdLineApp : public Application::App
{
public:
    bool forceFullscreen = false;
    bool GetForceFullscreen() const override { return this->forceFullscreen; }
};

// Tries the command line without opening the application: Parse hands over the words and calls
// SetupFromCmdLineArgs directly. The app keeps its values from one Parse to the next within a
// test, which several tests rely on; the next test gets a new fixture and so a new app.
class CmdLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Open is not called in these tests, so the fixture makes the kernel server itself, and
        // the refusals reach the log through it.
        this->ks = new zKernelServer;
        this->ks->SetLogHandler(&this->log);
        // The defaults must be there before a Parse, since a refused or absent size switch leaves
        // the value it finds.
        this->app.SetupDisplayMode();
    }
    void TearDown() override
    {
        this->ks->SetLogHandler(nullptr);
        delete this->ks;
    }

    // the words after the program's placeholder word 0
    void Parse(std::vector<const char*> words)
    {
        // The assignment drops the words of the previous call, so each Parse stands for one
        // complete command line. Parse({"-w", "800"}) hands over three words, with "-w" at index
        // 1.
        this->words = {"brinholt"};
        this->words.insert(this->words.end(), words.begin(), words.end());
        this->app.SetCmdLineArgs(zCmdLineArgs(int(this->words.size()), this->words.data()));
        this->app.SetupFromCmdLineArgs();
    }

    // Made in SetUp and deleted in TearDown, while app is a member: the app is constructed before
    // the kernel server exists and destroyed after it is gone.
    zKernelServer* ks = nullptr;
    testenv::CapturingLog log;
    CmdLineApp app;
    std::vector<const char*> words;
};

// Nothing is parsed here, so these are the values SetupDisplayMode left in SetUp. The switch table
// expects 1024 and 768 after a refusal, so a changed default has to be changed there too.
TEST_F(CmdLineTest, DisplayModeDefaultsAreTheApplicationsWindow)
{
    const zDisplayMode2& mode = this->app.GetDisplayMode();
    EXPECT_STREQ("Quorrel - Pelluvia - 1.0", mode.GetWindowTitle());
    EXPECT_STREQ("Icon", mode.GetIconName());
    EXPECT_EQ(0, mode.GetXPos());
    EXPECT_EQ(0, mode.GetYPos());
    EXPECT_EQ(1024, mode.GetWidth());
    EXPECT_EQ(768, mode.GetHeight());
    EXPECT_EQ(zDisplayMode2::Windowed, mode.GetType());
    EXPECT_FALSE(mode.GetVerticalSync());
    EXPECT_TRUE(mode.GetDialogBoxMode());
}

// One row of the table: the words to parse, a check run on the application afterwards, and the log
// text expected. The name appears in the failure message.
struct SwitchCase
{
    const char* name;
    std::vector<const char*> words;
    std::function<void(const Application::App&)> check;
    // a part of the log line the case must write; null: nothing is logged
    const char* logged;
};

// All rows run in order on the same app. The display mode is reset for each, but the project
// directory, feature set and render path are not, so a new row that expects one of these to be
// empty would find what an earlier row set.
TEST_F(CmdLineTest, EachSwitchOfTheTable)
{
    using App = Application::App;
    // The refused numbers lie close around the accepted ones: "-aa" takes 0 and 16 but not 1, 17
    // or -4. A width of 70000 is more than 16 bits can hold, 65535 at most, so 1024 stays.
    const std::vector<SwitchCase> cases = {
        {"level", {"-level", "cottage"}, [](const App& a) { EXPECT_STREQ("cottage", a.GetStartupLevel().Get()); }, nullptr},
        {"level last is absent", {"-level"}, [](const App& a) { EXPECT_TRUE(a.GetStartupLevel().IsEmpty()); }, nullptr},
        {"level with a separator", {"-level", "levels/cottage"},
         [](const App& a) { EXPECT_TRUE(a.GetStartupLevel().IsEmpty()); }, "-level 'levels/cottage' refused"},
        {"level with a backslash", {"-level", "a\\b"},
         [](const App& a) { EXPECT_TRUE(a.GetStartupLevel().IsEmpty()); }, "refused"},
        {"level climbing up", {"-level", "..cottage"},
         [](const App& a) { EXPECT_TRUE(a.GetStartupLevel().IsEmpty()); }, "refused"},
        {"loadgame", {"-loadgame", "slot1"}, [](const App& a) { EXPECT_STREQ("slot1", a.GetLoadGame().Get()); }, nullptr},
        {"loadgame with a drive", {"-loadgame", "user:x"},
         [](const App& a) { EXPECT_TRUE(a.GetLoadGame().IsEmpty()); }, "-loadgame 'user:x' refused"},
        {"fullscreen anywhere", {"-x", "5", "-fullscreen", "-y", "6"},
         [](const App& a) { EXPECT_EQ(zDisplayMode2::Fullscreen, a.GetDisplayMode().GetType()); }, nullptr},
        {"x alone", {"-x", "300"},
         [](const App& a) {
             EXPECT_EQ(300, a.GetDisplayMode().GetXPos());
             // The y position keeps its default, so "-x" works without "-y" beside it.
             EXPECT_EQ(0, a.GetDisplayMode().GetYPos());
         },
         nullptr},
        {"size", {"-w", "800", "-h", "600"},
         [](const App& a) {
             EXPECT_EQ(800, a.GetDisplayMode().GetWidth());
             EXPECT_EQ(600, a.GetDisplayMode().GetHeight());
         },
         nullptr},
        {"width 0", {"-w", "0"}, [](const App& a) { EXPECT_EQ(1024, a.GetDisplayMode().GetWidth()); }, "-w 0 refused"},
        {"height below 0", {"-h", "-20"}, [](const App& a) { EXPECT_EQ(768, a.GetDisplayMode().GetHeight()); }, "-h -20 refused"},
        {"width beyond 16 bits", {"-w", "70000"}, [](const App& a) { EXPECT_EQ(1024, a.GetDisplayMode().GetWidth()); }, "-w 70000 refused"},
        {"width last is absent", {"-w"}, [](const App& a) { EXPECT_EQ(1024, a.GetDisplayMode().GetWidth()); }, nullptr},
        {"relsize", {"-relsize", "0.5"}, [](const App& a) { EXPECT_FLOAT_EQ(0.5f, a.GetDisplayMode().GetRelSize()); }, nullptr},
        {"aa 0", {"-aa", "0"}, [](const App& a) { EXPECT_EQ(0, a.GetDisplayMode().GetAntiAliasSamples()); }, nullptr},
        {"aa 16", {"-aa", "16"}, [](const App& a) { EXPECT_EQ(16, a.GetDisplayMode().GetAntiAliasSamples()); }, nullptr},
        {"aa 1", {"-aa", "1"}, [](const App& a) { EXPECT_EQ(0, a.GetDisplayMode().GetAntiAliasSamples()); }, "-aa 1 refused"},
        {"aa 17", {"-aa", "17"}, [](const App& a) { EXPECT_EQ(0, a.GetDisplayMode().GetAntiAliasSamples()); }, "-aa 17 refused"},
        {"aa negative", {"-aa", "-4"}, [](const App& a) { EXPECT_EQ(0, a.GetDisplayMode().GetAntiAliasSamples()); }, "-aa -4 refused"},
        {"adapter secondary", {"-adapter", "secondary"},
         [](const App& a) { EXPECT_EQ(zDisplayMode2::Secondary, a.GetDisplayMode().GetAdapter()); }, nullptr},
        {"adapter other word", {"-adapter", "Secondary"},
         [](const App& a) { EXPECT_EQ(zDisplayMode2::Primary, a.GetDisplayMode().GetAdapter()); }, nullptr},
        {"projdir", {"-projdir", "/games/brinholt"},
         [](const App& a) { EXPECT_STREQ("/games/brinholt", a.GetProjectDirectory().Get()); }, nullptr},
        {"featureset and renderpath", {"-featureset", "dx9", "-renderpath", "shaders:other.xml"},
         [](const App& a) {
             EXPECT_STREQ("dx9", a.GetFeatureSet().Get());
             // The colon that gets "user:x" refused for "-loadgame" is accepted in a render path.
             EXPECT_STREQ("shaders:other.xml", a.GetRenderPath().Get());
         },
         nullptr},
        {"switches are case-sensitive", {"-LEVEL", "cottage", "-W", "10"},
         [](const App& a) {
             // Neither spelling counts as a switch, and the row's null log text shows that unknown
             // words pass without a message.
             EXPECT_TRUE(a.GetStartupLevel().IsEmpty());
             EXPECT_EQ(1024, a.GetDisplayMode().GetWidth());
         },
         nullptr},
    };
    for (const SwitchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this reset the row "size" would leave 800 by 600, and the row "width 0" after it
        // would find 800 where it expects 1024.
        this->app.SetupDisplayMode();
        // Cleared last before the parse, so that a message from an earlier row cannot satisfy this
        // one.
        this->log.text.clear();
        this->Parse(c.words);
        c.check(this->app);
        if (c.logged)
        {
            EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
        }
        else
        {
            // An accepted or absent switch has to be silent, so the whole text is compared and any
            // line at all fails the row.
            EXPECT_EQ("", this->log.text);
        }
    }
}

TEST_F(CmdLineTest, WithoutLevelTheStartLevelIsEmptiedEvenWhenSetBefore)
{
    this->Parse({"-level", "cottage", "-loadgame", "slot1"});
    ASSERT_STREQ("cottage", this->app.GetStartupLevel().Get());
    // Even without a single word the parse writes both values: "cottage" and "slot1" give way to
    // empty strings.
    this->Parse({});
    EXPECT_TRUE(this->app.GetStartupLevel().IsEmpty());
    EXPECT_TRUE(this->app.GetLoadGame().IsEmpty());
}

// The counterpart to the start level: these values survive a parse that does not supply them. The
// adapter shows it too, still being secondary after three parses without "-adapter".
TEST_F(CmdLineTest, ValueSwitchesInLastPlaceKeepTheEarlierValue)
{
    this->Parse({"-projdir", "/p", "-featureset", "dx9", "-renderpath", "r.xml", "-adapter", "secondary"});
    // The switch is there but no word follows it, so it counts as absent and "/p" stays.
    this->Parse({"-projdir"});
    EXPECT_STREQ("/p", this->app.GetProjectDirectory().Get());
    this->Parse({"-featureset"});
    EXPECT_STREQ("dx9", this->app.GetFeatureSet().Get());
    this->Parse({"-renderpath"});
    EXPECT_STREQ("r.xml", this->app.GetRenderPath().Get());
    // "-adapter" without its word takes "primary"
    ASSERT_EQ(zDisplayMode2::Secondary, this->app.GetDisplayMode().GetAdapter());
    // The switch without a word is not the same as no switch: it resets the adapter instead of
    // keeping it.
    this->Parse({"-adapter"});
    EXPECT_EQ(zDisplayMode2::Primary, this->app.GetDisplayMode().GetAdapter());
}

TEST_F(CmdLineTest, ForcedFullscreenWithoutTheSwitch)
{
    this->app.forceFullscreen = true;
    // With no words given, fullscreen can come from the forced answer alone.
    this->Parse({});
    EXPECT_EQ(zDisplayMode2::Fullscreen, this->app.GetDisplayMode().GetType());
    this->app.forceFullscreen = false;
    // The display mode is not reset in between and was fullscreen after the last parse. Windowed
    // here therefore shows that each parse decides the type anew; "-x" has no part in it.
    this->Parse({"-x", "1"});
    EXPECT_EQ(zDisplayMode2::Windowed, this->app.GetDisplayMode().GetType());
}
}
