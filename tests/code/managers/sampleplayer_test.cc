// The sample world's player character, read from the built data folder as the program reads it:
// each level the player can start in has a Tobin of the category "PC", and he is the one the
// player-character manager picks. The bodies are the tests' own (a physics server without a
// level).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bodyproperty.h"
#include "managers/factorymanager.h"
#include "pelluvia/managers/entityworld.h"
#include "physics/server.h"
#include "pelluvia/managers/samplegameworld.h"

namespace sampleplayertest
{
// bare entities; the player characters with a body
class BodyFactory : public Managers::FactoryManager
{
public:
    Game::Entity* CreateEntityByCategory(const zString& category, Attr::AttributeTable* table, int row,
                                         int pool) const override
    {
        Game::Entity* entity = entityworld::CreateBareEntity(category, table, row, pool);
        if (category == Managers::VekPcManager::PcCategory)
        {
            entity->AttachProperty(new gametest::BodyProperty(this->heard));
        }
        return entity;
    }
    std::vector<std::string>* heard = nullptr;
};

// the manager in a level of the test's naming
class LevelPcManager : public Managers::VekPcManager
{
public:
    zString levelName;

protected:
    zString GetGameLevelName() const override { return this->levelName; }
};
}

namespace
{
class SamplePlayerTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        this->physics = Physics::Server::Create();
        sampletest::SampleGameWorldTest::SetUp();
        this->factory = new sampleplayertest::BodyFactory;
        this->factory->heard = &this->heard;
        this->pcs = new sampleplayertest::LevelPcManager;
    }
    void TearDown() override
    {
        this->pcs = 0;
        this->factory = 0;
        sampletest::SampleGameWorldTest::TearDown();
        this->physics = 0;
    }
    // the level's rows, its player characters made as live entities
    void Load(const char* level)
    {
        this->pcs->levelName = level;
        this->categories->LoadInstances(level);
        Db2::ValueTable* rows = this->categories->GetInstanceTable(Managers::VekPcManager::PcCategory);
        for (int row = 0; row < rows->GetNumRows(); row++)
        {
            this->entities->AttachEntity(this->factory->CreateEntityByCategory(Managers::VekPcManager::PcCategory,
                                                                               rows, row, Game::Entity::LivePool));
        }
    }
    std::string PcId() const { return this->pcs->GetPcEntity()->GetString(Attr::Id).Get(); }

    Ptr<Physics::Server> physics;
    Ptr<sampleplayertest::BodyFactory> factory;
    Ptr<sampleplayertest::LevelPcManager> pcs;
    std::vector<std::string> heard;
};

TEST_F(SamplePlayerTest, EachStartLevelHasItsTobinAsThePlayerCharacter)
{
    for (const char* level : {"cottage", "garden"})
    {
        SCOPED_TRACE(level);
        this->entities->RemoveAllEntities();
        this->heard.clear();
        this->Load(level);
        this->pcs->OnStart();
        ASSERT_NE(nullptr, this->pcs->GetPcEntity());
        EXPECT_STREQ("Tobin", this->pcs->GetPcEntity()->GetString(Attr::Name).Get());
        EXPECT_EQ(std::string("cottage") == level ? "tobin" : "tobin_garden", this->PcId());
        EXPECT_EQ(nullptr, this->pcs->GetSurplusPc());
        EXPECT_EQ(std::vector<std::string>({this->PcId() + " MoveStop"}), this->heard) << "he stands";
        EXPECT_STREQ("", this->pcs->GetPcEntity()->GetString(Attr::CurrentEntry).Get())
            << "the sample's levels have no default entry";
        EXPECT_TRUE(this->pcs->GetPcEntity()->GetBool(Attr::MoveState)) << "he may walk";
        EXPECT_FALSE(this->pcs->GetPcEntity()->GetBool(Attr::TransferredPC));
    }
}
}
