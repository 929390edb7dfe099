#pragma once
// The sample world as a new game opens it, read from the built data folder: the database
// server on a new game, an open game server with the category manager and the entity manager
// attached. Loading a level's rows and making its entities is the test's.
#include <gtest/gtest.h>

#include "file/zfileserver2.h"
#include "game/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "pelluvia/db2/serverfixture.h"

namespace sampletest
{
class SampleGameWorldTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->gameServer = Game::Server::Create();
        ASSERT_TRUE(this->gameServer->Open());
        this->categories = Managers::CategoryManager::Create();
        this->entities = Managers::EntityManager::Create();
        this->gameServer->AttachManager(this->categories);
        this->gameServer->AttachManager(this->entities);
    }
    // after the test's own managers are gone
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        this->gameServer->Close();
        this->entities = 0;
        this->categories = 0;
        this->gameServer = 0;
        db2test::ServerTest::TearDown();
    }

    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
};
}
