// The game's settings in the user profile, on the database fixture's profile "default": the
// defaults of a new profile, and what the application writes as it closes.
#include "game/vekuserprofile.h"

#include <gtest/gtest.h>

#include <string>

#include "application/vekapp.h"
#include "game/server.h"
#include "game/vekserver.h"
#include "pelluvia/db2/serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
class VekUserProfileTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        ASSERT_TRUE(this->profile->Load());
    }
    void TearDown() override
    {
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
        ASSERT_TRUE(this->profile->GetStream().HasAttr(d.key));
        EXPECT_EQ(d.value, this->Key(d.key));
    }
}

TEST_F(VekUserProfileTest, EachCloseRaisesTheRestartCounterAndWithoutALevelKeepsTheCurrentLevel)
{
    Application::VekApp app;
    Game::VekUserProfile::SetDefaults(this->profile);
    Game::VekUserProfile::WriteSettings(this->profile, 800, 600, false, "Low", true);
    EXPECT_EQ("1", this->Key("ApplicationRestartCounter"));
    EXPECT_EQ("800", this->Key("ScreenWidth"));
    EXPECT_EQ("600", this->Key("ScreenHeight"));
    EXPECT_EQ("false", this->Key("ShowHotspots"));
    EXPECT_EQ("Low", this->Key("GraphicsSetting"));
    EXPECT_EQ("true", this->Key("GameOver"));
    EXPECT_EQ("wahlraum", this->Key("CurrentLevel")) << "no game, no current level: the stored one stays";
    EXPECT_EQ("1.000000", this->Key("MusicVolume")) << "no audio manager: the stored volume stays";
    Game::VekUserProfile::WriteSettings(this->profile, 800, 600, false, "Low", true);
    EXPECT_EQ("2", this->Key("ApplicationRestartCounter"));
    EXPECT_EQ(2, app.GetRestartCounter());
}

TEST_F(VekUserProfileTest, AScreenWithoutASizeIsAnError)
{
    EXPECT_ENGINE_DEATH(Game::VekUserProfile::WriteSettings(this->profile, 0, 600, true, "High", false),
                        "screenSizeW");
    EXPECT_ENGINE_DEATH(Game::VekUserProfile::WriteSettings(this->profile, 800, 0, true, "High", false),
                        "screenSizeH");
}

TEST_F(VekUserProfileTest, TheGameServerHasNoDummyAttributeWithoutGlobals)
{
    Ptr<Game::VekServer> server = Game::VekServer::Create();
    EXPECT_TRUE(Game::Server::HasInstance());
    EXPECT_FALSE(server->HasDummyAttribute());
}
}
