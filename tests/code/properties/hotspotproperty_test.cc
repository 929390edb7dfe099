// Properties::HotspotProperty on the entity tests' small world: as it is activated, the safe's
// hotspot tells the safe minigame whether the safe's door is open.
#include "properties/interaction/hotspotproperty.h"

#include <gtest/gtest.h>

#include "gameworld.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "properties/stateproperty.h"

namespace
{
// Builds one-row worlds in which an entity of category Safe carries a hotspot, and checks what its
// activation does to the safe minigame's door flag. WithHotspot makes the instance row, attaches
// the property and then the entity; the tests read the flag straight afterwards. The property is
// never handed the manager, so the tests control the link only by creating the manager beforehand
// or leaving it out.
class HotspotPropertyTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        // The base statements go first because the next insert needs the _Categories table, which
        // this fixture does not create.
        gametest::GameWorldTest::AddTables(statements);
        statements.push_back("INSERT INTO _Categories VALUES ('Safe', 0, 0, '', '_Instance_Safe')");
        statements.push_back("CREATE TABLE '_Instance_Safe' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"State\" TEXT)");
    }
    // an attached, live entity of the name in the state, with a hotspot
    Ptr<Game::Entity> WithHotspot(const char* name, const char* state)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::State, zString(state)));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Safe", attrs);
        Ptr<Game::Entity> entity =
            entityworld::CreateBareEntity("Safe", entry.GetValues(), entry.GetRowIndex(), Game::Entity::LivePool);
        // The property must be on the entity before AttachEntity, so that it takes part in the
        // activation the tests look at.
        entity->AttachProperty(Properties::HotspotProperty::Create());
        this->entityManager->AttachEntity(entity);
        return entity;
    }
};

TEST_F(HotspotPropertyTest, TheSafesHotspotTellsTheMinigameWhetherItsDoorIsOpen)
{
    struct Row
    {
        const char* state;
        bool open;
    };
    // Both moving states follow their target, and the match is case-sensitive: "open" counts as
    // closed.
    const Row rows[] = {{"Open", true}, {"Opening", true}, {"Closed", false}, {"Closing", false}, {"open", false}};
    Ptr<Managers::VekSafeMinigameManager> safe = Managers::VekSafeMinigameManager::Create();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.state);
        // the opposite first, so that the hotspot has to set it
        safe->SetDoorOpen(!row.open);
        Ptr<Game::Entity> entity = this->WithHotspot("Tresor", row.state);
        EXPECT_EQ(row.open, safe->IsDoorOpen());
        // Each row reuses the name "Tresor", so the entity leaves the world before the next one
        // enters.
        this->entityManager->RemoveEntity(entity);
    }
}

TEST_F(HotspotPropertyTest, AnotherEntitysHotspotLeavesTheSafesDoorAlone)
{
    Ptr<Managers::VekSafeMinigameManager> safe = Managers::VekSafeMinigameManager::Create();
    // Each half presets the opposite of what its entity's state would write: true against
    // "Closed", then false against "Open". "Tresor2" also shows that a name merely beginning with
    // "Tresor" does not match.
    safe->SetDoorOpen(true);
    this->WithHotspot("GardenGate", "Closed");
    EXPECT_TRUE(safe->IsDoorOpen());
    safe->SetDoorOpen(false);
    this->WithHotspot("Tresor2", "Open");
    EXPECT_FALSE(safe->IsDoorOpen());
}

TEST_F(HotspotPropertyTest, TheSafesHotspotWithoutAMinigameActivatesQuietly)
{
    // A manager left alive by another test would defeat this case, so its absence is required
    // first.
    ASSERT_FALSE(Managers::VekSafeMinigameManager::HasInstance());
    Ptr<Game::Entity> entity = this->WithHotspot("Tresor", "Open");
    EXPECT_TRUE(entity->IsActive());
    EXPECT_FALSE(static_cast<Properties::HotspotProperty*>(entity->FindProperty(Properties::HotspotProperty::RTTI))
                     ->GetShowHotspot())
        << "without a \"ShowHotspot\" of its own it does not glow";
}
}
