#pragma once
// A small world for the managers that build on entities: the database server's fixture with
// two categories in its world database, a current game opened from it, and the game server
// with the category and entity managers attached and the level "cottage" loaded.
//
// "Item": template "oil_can" ("Oil Can"); instances "oil_can" (cottage) and "rusty_key"
// (garden, so only in the database until a search reads it).
// "Actor": no template table; instances "tobin", "camera_a", "camera_b", "camera_c" (cottage).
// "data:" is a folder of the test's own, without a blueprints file until WriteBluePrints.
#include <string>

#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "pelluvia/db2/serverfixture.h"

namespace worldtest
{
class WorldTest : public db2test::ServerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // writes "data:tables/blueprints.xml"
    void WriteBluePrints(const std::string& xml);
    // the row of the loaded instance whose "Id" is the id; -1 when not loaded
    static int RowOf(const char* category, const char* id);

    // the guid of the "rusty_key" instance, which lives in the garden
    static zGuid RustyKeyGuid();

    std::string dataDir;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
};
}
