// The sample garden's gate as a state object over the whole engine and the built data folder:
// shut in a new game, it opens through "opening" when asked, and a saved game keeps it open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "audio3/zsound3.h"
#include "game/gametimesource.h"
#include "message/switchactivestate.h"
#include "pelluvia/properties/propertyqueries.h"
#include "physics/composite.h"
#include "properties/stateproperty.h"
#include "soundinggameworld.h"

using gamestatetest::SoundingGameWorldTest;

namespace
{
using Strings = std::vector<std::string>;
using propertytest::Attached;
using propertytest::GraphicsOf;
using propertytest::PhysicsOf;

class SampleGateGlTest : public SoundingGameWorldTest
{
protected:
    // the cues of the sound effects still playing
    Strings Sounds() const
    {
        Strings cues;
        for (int i = 0; i < this->banks.GetServer()->GetNumSoundEffects(); i++)
        {
            cues.push_back(this->banks.GetServer()->GetSoundEffectAt(i)->GetFilename().Get());
        }
        return cues;
    }
    void Frame(double frameTime)
    {
        this->gameTime->UpdateTime(frameTime);
        this->physics->SetTime(this->physics->GetTime() + frameTime);
        this->entities->OnFrame();
    }
    Game::Entity* Gate() const
    {
        for (Game::Entity* entity : this->entities->GetEntities())
        {
            if (entity->HasAttr(Attr::Id) && (entity->GetString(Attr::Id) == "garden_gate"))
            {
                return entity;
            }
        }
        return nullptr;
    }
    static Strings Pieces(const char* state)
    {
        const std::string node = std::string("garden/gate/model/") + state;
        return {node + "/left", node + "/right", node + "/latch"};
    }
    // the state shown, the state of the body and the state property's
    static void ExpectIn(Game::Entity* gate, const char* state)
    {
        SCOPED_TRACE(state);
        EXPECT_EQ(Pieces(state), Attached(GraphicsOf(gate)));
        EXPECT_EQ(state, std::string(PhysicsOf(gate)->GetPhysicsEntity()->GetComposite()->GetName().Get()));
        EXPECT_EQ(state, std::string(gate->GetString(Attr::State).Get()));
    }

};

TEST_F(SampleGateGlTest, TheGateOpensThroughOpeningAndASavedGameKeepsItOpen)
{
    // a new game in the garden, where the gate stands in the gateway
    this->saveGames->SetStartLevelOverride("garden");
    ASSERT_TRUE(this->saveGames->NewGame());
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->ContinueGame());
    Game::Entity* gate = this->Gate();
    ASSERT_NE(nullptr, gate);
    ExpectIn(gate, "closed");

    Ptr<Message::SwitchActiveState> open = Message::SwitchActiveState::Create();
    open->SetStateName("open");
    gate->HandleMessage(open);
    ExpectIn(gate, "opening");
    EXPECT_EQ(Strings{"gate_creak"}, this->Sounds());
    this->Frame(1.0);
    ExpectIn(gate, "opening");
    this->Frame(0.5);
    ExpectIn(gate, "open");

    ASSERT_TRUE(this->saveGames->SaveGame("gate"));
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->NewGame());
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->LoadGame("gate"));
    gate = this->Gate();
    ASSERT_NE(nullptr, gate);
    ExpectIn(gate, "open");
    auto* state = static_cast<Properties::StateProperty*>(gate->FindProperty(Properties::StateProperty::RTTI));
    ASSERT_NE(nullptr, state);
    EXPECT_FALSE(state->IsInTransition()) << "entered at once, not through opening";
}
}
