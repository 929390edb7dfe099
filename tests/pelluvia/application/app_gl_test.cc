// The application opens and closes the framework in its fixed orders; the time sources and
// the held servers are in place; a machine without sound still starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appfixture.h"
#include "audio/server.h"
#include "db2/server.h"
#include "foundation/server.h"
#include "game/server.h"
#include "game/systemtimesource.h"
#include "graphics/server.h"
#include "input2/inputserver.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/timemanager.h"
#include "navigation/server.h"
#include "particle/zparticleserver2.h"
#include "physics/server.h"
#include "platform/sys/deviceprobe.h"
#include "script/server.h"
#include "ui/server.h"
#include "vfx/server.h"

namespace
{
using apptest::AppTest;

// Opens and closes the application once and compares the whole trace both times. TakeSteps empties
// the log, so the second comparison sees the closing lines alone.
TEST_F(AppTest, ServersAndManagersOpenAndCloseInTheirOrders)
{
    ASSERT_TRUE(this->OpenApp());
    // Whole vectors are compared, so an added, missing or swapped step fails the test, and a
    // deliberate change of the start-up order has to be entered here too.
    const std::vector<std::string> opened = {
        "Foundation server open",
        "Script server open",
        "Db2 server created",
        "Input2 server open",
        "Physics server open",
        "Graphics server open",
        "Audio server open",
        "VFX server created",
        "Navigation server created",
        "entity and environment loaders attached",
        "engine GUI server open",
        "UI server open",
        "game server open",
        "time manager attached",
        "category manager attached",
        "global attributes manager attached",
        "entity manager attached",
        "environment query manager attached",
        "focus manager attached",
        "save-game manager attached",
        "set-up manager attached",
        "factory manager attached",
        "layer manager attached",
        "script template manager attached",
        "debug manager attached",
    };
    EXPECT_EQ(opened, this->TakeSteps());
    // the loader server came before the profile and command line were read, with its profile
    EXPECT_TRUE(this->app->loaderOpenAtProfile);

    EXPECT_TRUE(this->app->IsOpen());
    EXPECT_TRUE(Foundation::Server::Instance()->IsOpen());
    EXPECT_TRUE(Script::Server::Instance()->IsOpen());
    // Db2, and VFX and Navigation below, exist without being open. The trace tells them apart as
    // well: their lines say "created" and later "released", not "open" and "closed".
    EXPECT_FALSE(Db2::Server::Instance()->IsOpen());
    EXPECT_TRUE(Input2::InputServer::Instance()->IsOpen());
    EXPECT_TRUE(Physics::Server::Instance()->IsOpen());
    EXPECT_TRUE(Graphics::Server::Instance()->IsOpen());
    EXPECT_TRUE(Audio::Server::Instance()->IsOpen());
    EXPECT_FALSE(VFX::Server::Instance()->IsOpen());
    EXPECT_FALSE(Navigation::Server::Instance()->IsOpen());
    EXPECT_TRUE(UI::Server::Instance()->IsOpen());
    EXPECT_TRUE(Game::Server::Instance()->IsOpen());
    ASSERT_NE(nullptr, this->app->GetLoaderServer());
    // The trace names the same two, the entity and the environment loader.
    EXPECT_EQ(2, this->app->GetLoaderServer()->GetNumLoaders());
    EXPECT_EQ(this->app->GetLoaderServer()->GetUserProfile(), Loader::UserProfile::GetCurrent());
    EXPECT_TRUE(Loader::UserProfile::GetCurrent()->IsLoaded());

    // the four sources in their order
    Managers::TimeManager* timeManager = Managers::TimeManager::Instance();
    // An ASSERT, because the loop below asks for the sources at 0 to 3 and must not run with
    // fewer.
    ASSERT_EQ(4, timeManager->GetNumTimeSources());
    const char* sources[] = {"Game::SystemTimeSource", "Game::GameTimeSource", "Game::InputTimeSource",
                             "Game::GuiTimeSource"};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_STREQ(sources[i], timeManager->GetTimeSourceAt(i)->GetRtti()->GetName().Get());
    }

    this->app->Close();
    // The managers go first, in a single step, then the servers roughly in reverse: Foundation
    // came up first and goes down last. The two GUI servers are the exception, the engine's one
    // being first both to open and to close.
    const std::vector<std::string> closed = {
        "framework managers removed",
        "game server closed",
        "engine GUI server closed",
        "UI server closed",
        "Loader server closed",
        "Navigation server released",
        "VFX server released",
        "Audio server closed",
        "Graphics server closed",
        "Physics server closed",
        "Input2 server closed",
        "Db2 server released",
        "Script server closed",
        "Foundation server closed",
    };
    EXPECT_EQ(closed, this->TakeSteps());
    EXPECT_FALSE(this->app->IsOpen());
    // After Close the servers checked here must be gone, not merely closed, so the question is
    // whether an instance exists at all.
    EXPECT_FALSE(Foundation::Server::HasInstance());
    EXPECT_FALSE(Game::Server::HasInstance());
    EXPECT_FALSE(Graphics::Server::HasInstance());
    EXPECT_FALSE(UI::Server::HasInstance());
    EXPECT_FALSE(Loader::Server::HasInstance());
    EXPECT_EQ(nullptr, Loader::UserProfile::GetCurrent());
}

TEST_F(AppTest, TheCommandLineReachesTheServers)
{
    // The project directory is given with its trailing slash and is expected back unchanged. The
    // script directory is not among the words, so its value below comes from elsewhere in the
    // start-up.
    ASSERT_TRUE(this->OpenApp({"-level", "cottage", "-projdir", BRINHOLT_DATA_DIR "/"}));
    EXPECT_STREQ("cottage", this->app->GetStartupLevel().Get());
    EXPECT_STREQ(BRINHOLT_DATA_DIR "/", Foundation::Server::Instance()->GetProjectDirectory().Get());
    EXPECT_STREQ("home:export/scripts/", Foundation::Server::Instance()->GetScriptDirectory().Get());
}

TEST_F(AppTest, WithoutASoundDeviceTheProgramRunsSilent)
{
    platform::SetAudioProbe([] { return false; });
    const bool opened = this->OpenApp();
    // The probe is shared by the whole process, so it is reset before the first assertion: a
    // failing ASSERT_TRUE returns from the test at once and would leave the false probe to the
    // tests that follow.
    platform::SetAudioProbe(nullptr);
    ASSERT_TRUE(opened);
    // The audio server opens all the same, so code that uses it needs no separate path for a
    // silent machine; the missing device shows in the log instead.
    EXPECT_TRUE(Audio::Server::Instance()->IsOpen());
    EXPECT_TRUE(this->app->log.Contains("no sound device, the game runs without sound")) << this->app->log.text;
}

TEST_F(AppTest, TheSystemTimeSourceWritesTheServersItHas)
{
    ASSERT_TRUE(this->OpenApp());
    Managers::TimeManager::Instance()->Update();
    Managers::TimeManager::Instance()->Update();
    const double t = Game::SystemTimeSource::Instance()->GetTime();
    // Time must have moved on from 0 first. Were it still 0, servers that nobody had written to
    // could equal it and the comparisons below would prove nothing.
    ASSERT_GT(t, 0.0);
    // The source is not updated between reading t and these checks, so the servers must hold
    // exactly the time of the last Update.
    EXPECT_DOUBLE_EQ(t, Graphics::Server::Instance()->GetTime());
    EXPECT_DOUBLE_EQ(t, Physics::Server::Instance()->GetTime());
    EXPECT_DOUBLE_EQ(t, Audio::Server::Instance()->GetTime());
    EXPECT_DOUBLE_EQ(t, VFX::Server::Instance()->GetTime());
    EXPECT_DOUBLE_EQ(t, zParticleServer2::Instance()->GetTime());
}
}
