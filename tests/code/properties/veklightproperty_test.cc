// The game's lights: the name a light takes from its "_ID", which names are on at the first
// start of a game, and that a saved game loaded again keeps every light as it was saved (the
// lights' rows written to the world file of the entity tests' small world and read back).
#include "properties/location/veklightproperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "entityworld.h"

namespace
{
using Properties::VekLightProperty;

TEST(VekLightPropertyTest, ALightIsNamedAfterTheLastPieceOfItsId)
{
    struct Case
    {
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"a|b|c", "c"}, {"first_lamp", "first_lamp"}, {"cottage|first_daylight", "first_daylight"},
        {"a||b|", "b"}, {"", ""}, {"|", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(c.name, VekLightProperty::NameFromId(c.id).Get());
    }
}

TEST(VekLightPropertyTest, OnlyANameThatBeginsWithFirstIsOnAtTheFirstStart)
{
    struct Case
    {
        const char* name;
        bool on;
    };
    const Case cases[] = {
        {"first_x", true}, {"first_", true}, {"x_first_y", false}, {"First_x", false}, {"first", false}, {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.on, VekLightProperty::IsOnAtFirstStart(c.name));
    }
}

class VekLightSaveTest : public entityworld::EntityWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("INSERT INTO _Categories VALUES ('Light', 0, 0, '', '_Instance_Light')");
        statements.push_back("CREATE TABLE '_Instance_Light' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"_ID\" TEXT,\"Active\" INTEGER,\"FirstRun\" INTEGER)");
        const char* rows[][2] = {{"01", "cottage|first_daylight"}, {"02", "cottage|first_lamp"},
                                 {"03", "cottage|candle"}, {"04", "cottage|x_first_y"}};
        for (const auto& row : rows)
        {
            statements.push_back(std::string("INSERT INTO _Instance_Light VALUES (X'000102030405060708090A0B0C0D0E") +
                                 row[0] + "', 'cottage', '', '" + row[1] + "', 0, 0)");
        }
    }
    void TearDown() override
    {
        this->lights.clear();
        entityworld::EntityWorldTest::TearDown();
    }
    // the level's lights started as the level starts them: one entity per row, in row order
    void StartLights()
    {
        this->LoadLevel("cottage");
        this->lights.clear();
        for (const char* id : {"cottage|first_daylight", "cottage|first_lamp", "cottage|candle", "cottage|x_first_y"})
        {
            zArray<Managers::CategoryManager::Entry> rows =
                this->categoryManager->FindMatchingInstances(Attr::Attribute(Attr::ID_, id), true, true);
            ASSERT_EQ(1, rows.Size()) << id;
            Ptr<Game::Entity> light = entityworld::CreateBareEntity("Light", rows[0].GetValues(), rows[0].GetRowIndex(),
                                                                    Game::Entity::LivePool);
            light->AttachProperty(VekLightProperty::Create());
            this->entityManager->AttachEntity(light);
            light->OnLoad();
            light->OnStart();
            this->lights.push_back(light);
        }
    }
    // which lights are on, by their "Active", as "<name>=<0 or 1>"
    std::vector<std::string> Switches() const
    {
        std::vector<std::string> out;
        for (const Ptr<Game::Entity>& light : this->lights)
        {
            out.push_back(std::string(light->GetString(Attr::Name).Get()) + "=" +
                          (light->GetBool(Attr::Active) ? "1" : "0"));
        }
        return out;
    }
    void Switch(int light, bool on)
    {
        Ptr<Actions::SetActive> set = Actions::SetActive::Create();
        set->SetStatus(on);
        this->lights[size_t(light)]->HandleMessage(set);
    }
    // the game saved to the world file, the level left, and the file opened again, as a load does
    void SaveAndLoad()
    {
        this->categoryManager->CommitChanges();
        for (const Ptr<Game::Entity>& light : this->lights)
        {
            this->entityManager->RemoveEntity(light);
        }
        this->lights.clear();
        this->gameServer->RemoveManager(this->entityManager);
        this->gameServer->RemoveManager(this->categoryManager);
        this->dbServer->CloseDatabase();
        ASSERT_TRUE(this->dbServer->OpenDatabase(this->worldPath.c_str()));
        this->gameServer->AttachManager(this->categoryManager);
        this->gameServer->AttachManager(this->entityManager);
    }

    std::vector<Ptr<Game::Entity>> lights;
};

// The first start switches by name; the story then switches two lights; the saved game loaded
// again starts every light as saved, not by its name again.
TEST_F(VekLightSaveTest, ALoadedGameKeepsEveryLightAsItWasSaved)
{
    this->StartLights();
    ASSERT_FALSE(this->HasFatalFailure());
    EXPECT_EQ((std::vector<std::string>{"first_daylight=1", "first_lamp=1", "candle=0", "x_first_y=0"}),
              this->Switches())
        << "the first start";
    this->Switch(1, false);
    this->Switch(2, true);
    const std::vector<std::string> saved{"first_daylight=1", "first_lamp=0", "candle=1", "x_first_y=0"};
    EXPECT_EQ(saved, this->Switches());

    this->SaveAndLoad();
    ASSERT_FALSE(this->HasFatalFailure());
    EXPECT_EQ((std::vector<std::string>{"1 1", "0 1", "1 1", "0 1"}),
              this->QueryFile("SELECT Active || ' ' || FirstRun FROM _Instance_Light ORDER BY Guid"))
        << "the switches and the first start's mark are in the saved file";
    this->StartLights();
    ASSERT_FALSE(this->HasFatalFailure());
    EXPECT_EQ(saved, this->Switches()) << "loaded";

    // and once more: a second save and load changes nothing
    this->SaveAndLoad();
    this->StartLights();
    EXPECT_EQ(saved, this->Switches()) << "loaded again";
}
}
