// The sample's entities with their placement, graphics and bodies, loaded from the built data
// folder over the whole engine: the cottage's items and its crate, the garden's gate and the
// sign that swings by it.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/internalswitchactivestate.h"
#include "pelluvia/loader/levelworld.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "properties/pathanimproperty.h"
#include "properties/physicsproperty.h"
#include "properties/stategraphicsproperty.h"
#include "propertyqueries.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using propertytest::Attached;
using propertytest::GraphicsOf;
using propertytest::PhysicsOf;

class SamplePropertiesGlTest : public loadertest::LevelWorldTest
{
protected:
    void SetUp() override
    {
        loadertest::LevelWorldTest::SetUp();
        this->gameTime = Game::GameTimeSource::Create();
        this->gameTime->UpdateTime(0.0);
    }
    void TearDown() override
    {
        loadertest::LevelWorldTest::TearDown();
        this->gameTime = 0;
    }
    // loads the level with the layers active
    void Load(const char* level, const char* layers)
    {
        this->RunOnGame({std::string("UPDATE _Instance_Levels SET _Layers = '") + layers + "' WHERE Id = '" + level +
                         "'"});
        this->loader->OpenProgressIndicator();
        ASSERT_TRUE(this->loader->LoadLevel(level));
    }
    // the live entity whose attribute holds the value
    Game::Entity* Find(const Attr::AttrId& attr, const char* value) const
    {
        const zArray<Ptr<Game::Entity>>& all = this->entities->GetEntities();
        for (int i = 0; i < all.Size(); i++)
        {
            if (all[i]->HasAttr(attr) && (all[i]->GetString(attr) == value))
            {
                return all[i];
            }
        }
        ADD_FAILURE() << "no entity of " << value;
        return nullptr;
    }
    static matrix44 At(const vector3& pos)
    {
        matrix44 m;
        m.set_translation(pos);
        return m;
    }
    void Frame(double frameTime)
    {
        this->gameTime->UpdateTime(frameTime);
        this->physics->SetTime(this->physics->GetTime() + frameTime);
        this->entities->OnFrame();
    }

    Ptr<Game::GameTimeSource> gameTime;
};

TEST_F(SamplePropertiesGlTest, TheCottagesItemsAndCrateHaveTheirBodiesAndGraphics)
{
    // the letter's row names the one layer "items quest"
    this->Load("cottage", "items;items quest");
    struct Case
    {
        const char* id;          // "Id" of the row
        const char* body;        // the composite, or empty for none
        const char* graphics;    // the resource of its one graphics entity
    };
    const Case cases[] = {
        {"oil_can", "items/oilcan", "items/oilcan"},
        {"letter", "", "items/letter"},
        {"cottage_crate", "cottage/crate", "cottage/crate/model"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        Game::Entity* entity = this->Find(Attr::Id, c.id);
        ASSERT_NE(nullptr, entity);
        Properties::PhysicsProperty* physics = PhysicsOf(entity);
        ASSERT_NE(nullptr, physics);
        const std::string body(c.body);
        EXPECT_EQ(!body.empty(), physics->IsEnabled());
        if (!body.empty())
        {
            ASSERT_NE(nullptr, physics->GetPhysicsEntity());
            EXPECT_EQ(body, physics->GetPhysicsEntity()->GetResourceName().Get());
        }
        zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
        EXPECT_EQ(Strings{c.graphics}, Attached(gfx));
    }
    // the crate stands on the floor where its row puts it, and stays there
    Game::Entity* crate = this->Find(Attr::Id, "cottage_crate");
    for (int frame = 0; frame < 30; frame++)
    {
        this->Frame(0.02);
    }
    gfxutiltest::ExpectNear(At(vector3(-3.0f, 0.3f, -3.0f)),
                            GraphicsOf(crate)[0]->GetTransform(), "crate");
}

TEST_F(SamplePropertiesGlTest, TheGardenGateShowsOneStateAndTheSignSwingsByIt)
{
    this->Load("garden", "quest");
    Game::Entity* gate = this->Find(Attr::Id, "garden_gate");
    ASSERT_NE(nullptr, gate);
    zArray<Ptr<Graphics::Entity>> pieces = GraphicsOf(gate);
    EXPECT_EQ(9, pieces.Size());
    EXPECT_EQ((Strings{"garden/gate/model/closed/left", "garden/gate/model/closed/right",
                       "garden/gate/model/closed/latch"}),
              Attached(pieces));
    Ptr<Message::InternalSwitchActiveState> open = Message::InternalSwitchActiveState::Create();
    open->SetStateName("open");
    gate->HandleMessage(open);
    EXPECT_EQ((Strings{"garden/gate/model/open/left", "garden/gate/model/open/right", "garden/gate/model/open/latch"}),
              Attached(pieces));
    EXPECT_EQ("open", std::string(PhysicsOf(gate)->GetPhysicsEntity()->GetComposite()->GetName().Get()));

    // the sign hangs by the gate on its path and swings about x
    Game::Entity* sign = this->Find(Attr::ID_, "garden_sign");
    ASSERT_NE(nullptr, sign);
    EXPECT_TRUE(sign->GetBool(Attr::AnimPlaying));
    zArray<Ptr<Graphics::Entity>> board = GraphicsOf(sign);
    ASSERT_EQ(1, board.Size());
    const vector3 hook(0.9f, 1.3f, 3.8f);
    gfxutiltest::ExpectNear(At(hook), board[0]->GetTransform(), "at rest");
    this->Frame(0.6);
    this->Frame(0.3);   // two key frames on: the widest swing
    const matrix44& swung = board[0]->GetTransform();
    EXPECT_NEAR(hook.x, swung.translation().x, 1e-4f);
    EXPECT_NEAR(hook.y, swung.translation().y, 1e-4f);
    EXPECT_NEAR(hook.z, swung.translation().z, 1e-4f);
    EXPECT_NEAR(std::cos(18.0f * 3.14159265f / 180.0f), swung.m[1][1], 1e-3f);
}
}
