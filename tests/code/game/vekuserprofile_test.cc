// The game's settings in the user profile, on the database fixture's profile "default": the
// defaults of a new profile, what the application writes as it closes, and a hand-edited profile's
// damaged keys.
#include "game/vekuserprofile.h"

#include <gtest/gtest.h>

#include <string>

#include "application/vekapp.h"
#include "game/server.h"
#include "game/vekserver.h"
#include "pelluvia/db2/serverfixture.h"
#include "support/capturinglog.h"
#include "support/testenv.h"

namespace
{
// Each test starts with the base fixture set up and its profile loaded, and ends with the profile
// closed. Tests change settings through the static functions of Game::VekUserProfile and read the
// result back with Key, so they compare the stored text and not a parsed value.
class VekUserProfileTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        // A failed load is fatal here: gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(this->profile->Load());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the profile comes from the base fixture, so it is closed while
        // that fixture still stands.
        this->profile->Close();
        db2test::ServerTest::TearDown();
    }
    std::string Key(const char* key) { return this->profile->GetStream().GetString(key).Get(); }
};

TEST_F(VekUserProfileTest, ANewProfileGetsTheElevenDefaults)
{
    Game::VekUserProfile::SetDefaults(this->profile);
    const struct
    {
        const char* key;
        const char* value;
    } defaults[] = {
        {"MusicVolume", "1.000000"},    {"EffectVolume", "1.000000"},  {"SpeechVolume", "1.000000"},
        {"ScreenWidth", "1024"},        {"ScreenHeight", "768"},       {"ShowHotspots", "true"},
        {"GraphicsSetting", "High"},    {"StartLevel", "wahlraum"},    {"CurrentLevel", "wahlraum"},
        {"ApplicationRestartCounter", "0"}, {"GameOver", "false"},
    };
    for (const auto& d : defaults)
    {
        SCOPED_TRACE(d.key);
        // Fatal, so that a missing key ends the test before Key reads it.
        ASSERT_TRUE(this->profile->GetStream().HasAttr(d.key));
        // The text must match exactly: a volume is stored as "1.000000", and "1" would fail.
        EXPECT_EQ(d.value, this->Key(d.key));
    }
}

TEST_F(VekUserProfileTest, EachCloseRaisesTheRestartCounterAndWithoutALevelKeepsTheCurrentLevel)
{
    Application::VekApp app;
    Game::VekUserProfile::SetDefaults(this->profile);
    // Every value passed differs from its default (1024, 768, true, High, false), so a key that
    // was not written shows up in the checks below.
    Game::VekUserProfile::WriteSettings(this->profile, 800, 600, false, "Low", true);
    EXPECT_EQ("1", this->Key("ApplicationRestartCounter"));
    EXPECT_EQ("800", this->Key("ScreenWidth"));
    EXPECT_EQ("600", this->Key("ScreenHeight"));
    EXPECT_EQ("false", this->Key("ShowHotspots"));
    EXPECT_EQ("Low", this->Key("GraphicsSetting"));
    EXPECT_EQ("true", this->Key("GameOver"));
    EXPECT_EQ("wahlraum", this->Key("CurrentLevel")) << "no game, no current level: the stored one stays";
    EXPECT_EQ("1.000000", this->Key("MusicVolume")) << "no audio manager: the stored volume stays";
    // The same values again, so the counter is what moves: 0 from the defaults, 1 after the first
    // call, 2 now.
    Game::VekUserProfile::WriteSettings(this->profile, 800, 600, false, "Low", true);
    EXPECT_EQ("2", this->Key("ApplicationRestartCounter"));
    EXPECT_EQ(2, app.GetRestartCounter());
}

// A size of 0 would start the next run without a window: the default size is written instead.
TEST_F(VekUserProfileTest, AScreenWithoutASizeSavesTheDefaultSizeLogged)
{
    const struct
    {
        int width;
        int height;
    } cases[] = {{0, 600}, {800, 0}, {0, 0}};
    // One zero is enough to replace both sides: 800 x 0 is stored as 1024 x 768, not as 800 x 768.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        testenv::CapturingLog log;
        this->ks->SetLogHandler(&log);
        Game::VekUserProfile::SaveSettings(this->profile, c.width, c.height, true, "High", false);
        // The log lives for one pass of the loop, so the kernel must let go of it before the pass
        // ends.
        this->ks->SetLogHandler(nullptr);
        EXPECT_EQ("1024", this->Key("ScreenWidth"));
        EXPECT_EQ("768", this->Key("ScreenHeight"));
        // From the second pass on the keys already hold 1024 and 768, so this message is what
        // shows that the case was caught again.
        EXPECT_TRUE(log.Contains("cannot be saved; 1024 x 768 is written")) << log.text;
    }
}

// The file is the player's to edit: a text of the wrong type reads as the default, is logged with
// the file and the key, and stays in the file at exit until the player saves settings.
TEST_F(VekUserProfileTest, AKeyOfTheWrongTypeReadsAsTheDefaultAndStaysUntilTheSettingsAreSaved)
{
    Application::VekApp app;
    Game::VekUserProfile::SetDefaults(this->profile);
    zStream& stream = this->profile->GetStream();
    stream.SetString("ShowHotspots", "maybe");
    stream.SetString("ScreenWidth", "wide");
    // Begins with a digit but is no whole number, so the count starts again from 0 and the save
    // below stores 1, not 4.
    stream.SetString("ApplicationRestartCounter", "3x");

    testenv::CapturingLog log;
    this->ks->SetLogHandler(&log);
    // The variable carries the default in: a failed read returns false and leaves it as it was.
    bool hotspots = true;
    EXPECT_FALSE(Game::VekUserProfile::ReadBool(this->profile, "ShowHotspots", hotspots));
    EXPECT_TRUE(hotspots) << "the default stays";
    int width = 1024;
    EXPECT_FALSE(Game::VekUserProfile::ReadInt(this->profile, "ScreenWidth", width));
    EXPECT_EQ(1024, width);
    // A missing key also returns false and keeps the 7, but unlike a damaged one it logs nothing.
    int missing = 7;
    EXPECT_FALSE(Game::VekUserProfile::ReadInt(this->profile, "NoSuchKey", missing));
    EXPECT_EQ(7, missing);
    this->ks->SetLogHandler(nullptr);
    const std::string file = this->profile->GetProfileFilePath().Get();
    EXPECT_TRUE(log.Contains(file + ": \"ShowHotspots\" is 'maybe', not true or false")) << log.text;
    EXPECT_TRUE(log.Contains(file + ": \"ScreenWidth\" is 'wide', not a whole number")) << log.text;
    EXPECT_FALSE(log.Contains("NoSuchKey")) << "a missing key is no damage";

    // Damage is judged key by key: the width stays "wide" while the height beside it becomes 600.
    Game::VekUserProfile::SaveSettings(this->profile, 800, 600, false, "Low", false);
    EXPECT_EQ("maybe", this->Key("ShowHotspots"));
    EXPECT_EQ("wide", this->Key("ScreenWidth"));
    EXPECT_EQ("600", this->Key("ScreenHeight")) << "the readable keys are written";
    EXPECT_EQ("1", this->Key("ApplicationRestartCounter")) << "the program's own record is always written";

    // The next call repeats the same arguments, so this flag alone makes the damaged keys be
    // overwritten.
    app.SetSettingsSaved(true);
    Game::VekUserProfile::SaveSettings(this->profile, 800, 600, false, "Low", false);
    EXPECT_EQ("false", this->Key("ShowHotspots"));
    EXPECT_EQ("800", this->Key("ScreenWidth"));
}

// No fixture is needed, as these functions work on texts and key names without a profile.
TEST(VekUserProfileKeys, TextsReadAsTheirTypeOrNot)
{
    using P = Game::VekUserProfile;
    // A number must fill the whole text, so "12px" fails, and must fit its type: 99999999999 is
    // beyond a 32-bit int. "nan" and "inf" are refused although C's own float parsing accepts
    // them. A bool may also be 1 or 0.
    const struct
    {
        const char* text;
        P::KeyType type;
        bool readable;
    } cases[] = {
        {"1024", P::IntKey, true},      {"-3", P::IntKey, true},          {"", P::IntKey, false},
        {"wide", P::IntKey, false},     {"12px", P::IntKey, false},       {"99999999999", P::IntKey, false},
        {"0.5", P::FloatKey, true},     {"1.000000", P::FloatKey, true},  {"loud", P::FloatKey, false},
        {"nan", P::FloatKey, false},    {"inf", P::FloatKey, false},      {"true", P::BoolKey, true},
        {"false", P::BoolKey, true},    {"1", P::BoolKey, true},          {"0", P::BoolKey, true},
        {"maybe", P::BoolKey, false},   {"anything", P::StringKey, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.readable, P::IsTextOfType(c.text, c.type));
    }
    // The type follows from the key's name alone; one key of each type is tried.
    EXPECT_EQ(P::FloatKey, P::TypeOfKey("MusicVolume"));
    EXPECT_EQ(P::IntKey, P::TypeOfKey("ApplicationRestartCounter"));
    EXPECT_EQ(P::BoolKey, P::TypeOfKey("GameOver"));
    EXPECT_EQ(P::StringKey, P::TypeOfKey("GraphicsSetting"));
}

TEST_F(VekUserProfileTest, TheGameServerHasNoDummyAttributeWithoutGlobals)
{
    // The local pointer holds the server through both checks and is destroyed before TearDown
    // runs.
    Ptr<Game::VekServer> server = Game::VekServer::Create();
    EXPECT_TRUE(Game::Server::HasInstance());
    EXPECT_FALSE(server->HasDummyAttribute());
}
}
