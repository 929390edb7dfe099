// The navigation blockade property on a grid map: the shapes it knows, the blockade actions,
// saving and loading its active flag, and path searches round an active box.
#include "properties/navigationblockadeproperty.h"

#include <gtest/gtest.h>

#include "actorworld.h"
#include "attr/frameworkattributes.h"
#include "game/server.h"
#include "navigation/activateblockade.h"
#include "navigation/blockade.h"
#include "navigation/deactivateblockade.h"

namespace
{
using Properties::NavigationBlockadeProperty;

class BlockadeTest : public propertytest::ActorWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::ActorWorldTest::SetUp();
        // a grid of 9 by 9 nodes a metre apart round the origin, each linked to its 8 neighbours
        this->map = Navigation::Map::Create();
        const zArray<int> none;
        for (int z = 0; z < 9; z++)
        {
            for (int x = 0; x < 9; x++)
            {
                const int i = this->map->AddNode(vector3(float(x - 4), 0.0f, float(z - 4)), none);
                if (x > 0)
                {
                    this->map->Connect(i, i - 1);
                }
                if (z > 0)
                {
                    this->map->Connect(i, i - 9);
                    if (x > 0)
                    {
                        this->map->Connect(i, i - 10);
                    }
                    if (x < 8)
                    {
                        this->map->Connect(i, i - 8);
                    }
                }
            }
        }
        this->navServer->SetMap(this->map);
        this->table->AddColumn(Attr::BlockadeShape);
        this->table->AddColumn(Attr::BlockadeIsActive);
    }
    // a wall across the grid along z at x = 0 (1.2 thick, leaving a gap at z = 4 unless full)
    static matrix44 Wall(bool full)
    {
        matrix44 m;
        m.scale(vector3(1.2f, 2.0f, full ? 9.5f : 7.5f));
        m.translate(vector3(0.0f, 0.0f, full ? 0.0f : -0.5f));
        return m;
    }
    // a blockade entity on a new row of the shape and flag
    Game::Entity* Blockade(const char* shape, bool active, const matrix44& place)
    {
        const int row = this->AddRow({"gate", "", "", place});
        this->table->SetString(this->table->GetColumnIndex(Attr::BlockadeShape), row, shape);
        this->table->SetBool(this->table->GetColumnIndex(Attr::BlockadeIsActive), row, active);
        return this->Load(row);
    }
    // an entity of the row, started as a loaded level starts it
    Game::Entity* Load(int row)
    {
        Game::Entity* entity = this->MakeOnRow(row, {"NavigationBlockadeProperty"});
        if (!Game::Server::Instance()->IsStarted())
        {
            entity->OnStart();
        }
        return entity;
    }
    static NavigationBlockadeProperty* PropertyOf(Game::Entity* entity)
    {
        return static_cast<NavigationBlockadeProperty*>(entity->FindProperty(NavigationBlockadeProperty::RTTI));
    }
    template <class ACTION> static void Run(Game::Entity* entity)
    {
        Ptr<ACTION> action = ACTION::Create();
        entity->HandleMessage(action);
    }
    int DisabledNodes() const
    {
        int n = 0;
        for (int i = 0; i < this->map->GetNumNodes(); i++)
        {
            n += this->map->IsNodeEnabled(i) ? 0 : 1;
        }
        return n;
    }
    // the points of a completed path from x = -3 to x = 3 at z = -2; empty when there is none
    std::vector<vector3> Crossing()
    {
        Ptr<Navigation::Path3D> path = this->navServer->FindPath(vector3(-3, 0, -2), vector3(3, 0, -2));
        for (int i = 0; i < 100 && !path->IsCompleted(); i++)
        {
            this->navServer->OnBeginFrame();
        }
        std::vector<vector3> points;
        for (int i = 0; i < path->GetPoints().Size(); i++)
        {
            points.push_back(path->GetPoints()[i]);
        }
        return points;
    }

    Ptr<Navigation::Map> map;
};

TEST_F(BlockadeTest, BoxAndSphereAreTheShapesOtherNamesBlockNothing)
{
    const struct
    {
        const char* shape;
        bool made;
    } cases[] = {{"box", true}, {"sphere", true}, {"Box", false}, {"cylinder", false}, {"", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shape);
        Game::Entity* entity = this->Blockade(c.shape, false, Wall(false));
        Navigation::Blockade* blockade = PropertyOf(entity)->GetBlockade();
        EXPECT_EQ(c.made, 0 != blockade);
        EXPECT_EQ(c.made ? 1 : 0, this->navServer->GetNumBlockades());
        EXPECT_EQ(0, this->DisabledNodes());
        Run<Actions::ActivateBlockade>(entity);
        EXPECT_EQ(c.made, this->DisabledNodes() > 0);
        Run<Actions::DeactivateBlockade>(entity);
        EXPECT_EQ(0, this->DisabledNodes());
        this->entities->RemoveEntity(entity);
        EXPECT_EQ(0, this->navServer->GetNumBlockades());
    }
}

TEST_F(BlockadeTest, PathsGoRoundAnActiveBoxAndThroughItOnceDeactivated)
{
    Game::Entity* gate = this->Blockade("box", true, Wall(false));
    // the wall's nodes: x = 0 from z = -4 to z = 3
    EXPECT_EQ(8, this->DisabledNodes());
    std::vector<vector3> round = this->Crossing();
    ASSERT_FALSE(round.empty());
    bool viaGap = false;
    for (const vector3& p : round)
    {
        viaGap = viaGap || p.z > 3.0f;
    }
    EXPECT_TRUE(viaGap) << "the path passes the wall's end";
    EXPECT_NEAR(3.0f, round.back().x, 1e-4f);

    Run<Actions::DeactivateBlockade>(gate);
    EXPECT_EQ(0, this->DisabledNodes());
    for (const vector3& p : this->Crossing())
    {
        EXPECT_NEAR(-2.0f, p.z, 0.6f) << "straight across";
    }
}

TEST_F(BlockadeTest, ADeactivatedBlockadeIsSavedAndLoadedInactive)
{
    Game::Entity* gate = this->Blockade("box", true, Wall(true));
    const int row = gate->GetAttrTableRowIndex();
    Run<Actions::DeactivateBlockade>(gate);
    gate->OnSave();
    EXPECT_FALSE(gate->GetBool(Attr::BlockadeIsActive));
    this->entities->RemoveEntity(gate);

    Game::Entity* loaded = this->Load(row);
    ASSERT_NE(nullptr, PropertyOf(loaded)->GetBlockade());
    EXPECT_FALSE(PropertyOf(loaded)->GetBlockade()->IsActive());
    EXPECT_EQ(0, this->DisabledNodes());
    EXPECT_FALSE(this->Crossing().empty());
    Run<Actions::ActivateBlockade>(loaded);
    EXPECT_EQ(9, this->DisabledNodes());
    loaded->OnSave();
    EXPECT_TRUE(loaded->GetBool(Attr::BlockadeIsActive));
}

// Without a blockade there is no flag to save: the loaded value stays.
TEST_F(BlockadeTest, WithoutABlockadeSavingLeavesTheFlagAsLoaded)
{
    Game::Entity* entity = this->Blockade("cone", true, Wall(false));
    Run<Actions::DeactivateBlockade>(entity);
    entity->OnSave();
    EXPECT_TRUE(entity->GetBool(Attr::BlockadeIsActive));
}
}
