// The managers on the sample world database, read from the built data folder as the program
// reads it: a new game copies "export:db/world.db4" into the profile and opens the copy.
#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "game/gametimesource.h"
#include "game/server.h"
#include "kernel/ztimeserver.h"
#include "managers/globalattrsmanager.h"
#include "managers/timemanager.h"
#include "serverfixture.h"

namespace
{
class ManagersSampleWorldTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
    }
    void TearDown() override
    {
        this->gameServer->Close();
        this->gameServer = 0;
        db2test::ServerTest::TearDown();
    }

    Ptr<Game::Server> gameServer;
};

TEST_F(ManagersSampleWorldTest, ANewGameStartsInTheCottageWithTheSamplesGlobals)
{
    Ptr<Managers::GlobalAttrsManager> globals = Managers::GlobalAttrsManager::Create();
    this->gameServer->AttachManager(globals);
    ASSERT_TRUE(globals->HasAttr(Attr::CurrentLevel));
    EXPECT_STREQ("cottage", globals->GetAttr(Attr::CurrentLevel).GetString().Get());
    EXPECT_EQ(7, globals->GetAttrs().GetAttrs().Size()) << "every column of the sample's row";
    EXPECT_EQ(0, globals->GetAttr(Attr::AttrId(zString("BellRings"))).GetInt());
}

TEST_F(ManagersSampleWorldTest, ANewGamesTimeSourcesStartAtZeroWithFactorOne)
{
    zTimeServer::Instance()->StopTime();
    Ptr<Managers::TimeManager> time = Managers::TimeManager::Create();
    this->gameServer->AttachManager(time);
    Ptr<Game::GameTimeSource> game = Game::GameTimeSource::Create();
    time->AttachTimeSource(game);
    game->SetTimeFactor(3.0f);
    game->UpdateTime(0.2);

    this->gameServer->Load();
    EXPECT_EQ(0.0, game->GetTime());
    EXPECT_EQ(1.0f, game->GetTimeFactor());
}
}
