#pragma once
// The world a level is loaded into, over the whole engine as the application builds it: a
// Foundation server on the built data folder (its start-up script defines the content
// assigns), a small headless window under an open graphics server, open physics, the
// navigation server (closed: the set-up opens it), the UI server the loading window joins,
// the database server, and the loader server, whose "default" profile (in a private "user:"
// folder) holds a new game copied from the sample's world database. The game server runs
// the category, global-attributes, entity, set-up, factory and environment-entity managers,
// and the loader server has the entity loader and the environment loader attached. An
// environment query manager exists for the picking entities to join (unattached: no mouse test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db2/server.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "game/server.h"
#include "graphics/server.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/enventitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/factorymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/setupmanager.h"
#include "navigation/server.h"
#include "physics/server.h"
#include "ui/server.h"

namespace loadertest
{
// A loader server that keeps every frame of the loading screen: its text and progress value.
class RecordingLoader : public Loader::Server
{
    FOUNDATION_DECLARE_CLASS(RecordingLoader);

public:
    void UpdateProgressDisplay() override;

    struct Frame
    {
        std::string text;
        int progress;
    };
    std::vector<Frame> frames;
    // the texts of the frames, in order
    std::vector<std::string> Texts() const;
};

class LevelWorldTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // runs statements on the current game's database file through a connection of its own
    // (the database server must have it closed or be done reading)
    void RunOnGame(const std::vector<std::string>& statements);
    // the "Id" of every game entity the entity manager holds, sorted; the shared environment
    // entity is left out
    std::vector<std::string> EntityIds() const;
    // the entities of the category "_Environment" the entity manager holds
    int NumEnvironmentEntities() const;

    // the headless window's size: small, as the software rasteriser draws every pixel; a fixture
    // whose pictures need more (an offscreen picture is cut to the display's depth buffer) sets
    // it in its constructor
    int displayWidth = 160;
    int displayHeight = 120;
    Foundation::Server* foundation = nullptr;
    Ptr<Graphics::Server> graphics;
    Ptr<Physics::Server> physics;
    Ptr<Navigation::Server> navigation;
    Ptr<UI::Server> ui;
    Ptr<Db2::Server> db;
    Ptr<RecordingLoader> loader;
    Ptr<Game::Server> game;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::EntityManager> entities;
    Ptr<Managers::SetupManager> setup;
    Ptr<Managers::FactoryManager> factory;
    Ptr<Managers::EnvEntityManager> envEntities;
    Ptr<Managers::EnvQueryManager> envQuery;
};
}
