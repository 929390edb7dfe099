// The cottage's wall safe over the whole engine and the built data folder: its door and its number
// wheels are state objects whose bodies hang on the wall (nothing under them holds them up), as
// does the handle's body, the
// door shut in a new game and swung open in "Opening", each wheel showing the digit of its state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "message/switchactivestate.h"
#include "pelluvia/properties/propertyqueries.h"
#include "physics/composite.h"
#include "physics/rigidbody.h"
#include "properties/stateproperty.h"
#include "soundinggameworld.h"

using gamestatetest::SoundingGameWorldTest;

namespace
{
using Strings = std::vector<std::string>;
using propertytest::Attached;
using propertytest::GraphicsOf;
using propertytest::PhysicsOf;

class SampleSafeGlTest : public SoundingGameWorldTest
{
protected:
    void Frames(int n)
    {
        for (int i = 0; i < n; i++)
        {
            this->gameTime->UpdateTime(this->gameTime->GetTime() + 0.02);
            this->physics->SetTime(this->physics->GetTime() + 0.02);
            this->entities->OnFrame();
        }
    }
    Game::Entity* Named(const char* name) const
    {
        for (Game::Entity* entity : this->entities->GetEntities())
        {
            if (entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == name))
            {
                return entity;
            }
        }
        return nullptr;
    }
    static void Switch(Game::Entity* entity, const char* state)
    {
        Ptr<Message::SwitchActiveState> msg = Message::SwitchActiveState::Create();
        msg->SetStateName(state);
        entity->HandleMessage(msg);
    }
    // the state shown, the state of the body and the state property's
    static void ExpectIn(Game::Entity* entity, const std::string& piece, const char* state)
    {
        SCOPED_TRACE(state);
        EXPECT_EQ(Strings{piece}, Attached(GraphicsOf(entity)));
        EXPECT_EQ(state, std::string(PhysicsOf(entity)->GetPhysicsEntity()->GetComposite()->GetName().Get()));
        EXPECT_EQ(state, std::string(entity->GetString(Attr::State).Get()));
    }
    // where the body of the state shown is in the world
    static vector3 BodyAt(Game::Entity* entity)
    {
        return PhysicsOf(entity)->GetPhysicsEntity()->GetComposite()->GetMasterBody()->GetTransform().translation();
    }

};

TEST_F(SampleSafeGlTest, TheDoorTheWheelsAndTheHandleHangStillOnTheWallAndShowTheirStates)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->ContinueGame());
    Game::Entity* safe = this->Named("Tresor");
    ASSERT_NE(nullptr, safe);
    ExpectIn(safe, "cottage/safe/model/Closed/door", "Closed");
    std::vector<Game::Entity*> wheels;
    for (int i = 1; i <= 6; i++)
    {
        wheels.push_back(this->Named(("Tresorrad" + std::to_string(i)).c_str()));
        ASSERT_NE(nullptr, wheels.back()) << i;
        ExpectIn(wheels.back(), "cottage/safewheel/model/State0/wheel", "State0");
    }
    // the handle: a body the mouse can point at
    Game::Entity* handle = this->Named("Griff");
    ASSERT_NE(nullptr, handle);
    ASSERT_NE(nullptr, PhysicsOf(handle));
    const vector3 door = BodyAt(safe);
    const vector3 wheel = BodyAt(wheels[2]);
    const vector3 grip = BodyAt(handle);

    // two seconds: a body that fell would be on the floor by now
    this->Frames(100);
    EXPECT_NEAR(1.3f, door.y, 0.01f);
    EXPECT_NEAR(1.4f, wheel.y, 0.01f);
    EXPECT_NEAR(door.y, BodyAt(safe).y, 0.01f);
    EXPECT_NEAR(door.x, BodyAt(safe).x, 0.01f);
    EXPECT_NEAR(wheel.y, BodyAt(wheels[2]).y, 0.01f);
    EXPECT_NEAR(1.17f, grip.y, 0.01f);
    EXPECT_NEAR(grip.y, BodyAt(handle).y, 0.01f);
    EXPECT_NEAR(1.17f, handle->GetMatrix44(Attr::Transform).translation().y, 0.01f) << "the graphics follow";

    // the knob stands upright on the upright door at every digit, only its plate changes: its
    // body, which the knob's graphics follow, keeps the door's axes
    for (int digit = 9; digit >= 0; digit--)
    {
        const std::string state = "State" + std::to_string(digit);
        SCOPED_TRACE(state);
        Switch(wheels[2], state.c_str());
        this->Frames(1);
        ExpectIn(wheels[2], "cottage/safewheel/model/" + state + "/wheel", state.c_str());
        const matrix44 knob = PhysicsOf(wheels[2])->GetPhysicsEntity()->GetComposite()->GetMasterBody()->GetTransform();
        EXPECT_LT((knob.y_axis() - vector3(0.0f, 1.0f, 0.0f)).len(), 0.01f) << "its up stays up";
        EXPECT_LT((knob.z_axis() - vector3(0.0f, 0.0f, 1.0f)).len(), 0.01f) << "its side stays along the door";
    }
    Switch(wheels[2], "State7");
    ExpectIn(wheels[2], "cottage/safewheel/model/State7/wheel", "State7");
    Switch(safe, "Opening");
    ExpectIn(safe, "cottage/safe/model/Opening/door", "Opening");
    this->Frames(100);
    ExpectIn(safe, "cottage/safe/model/Opening/door", "Opening");
    EXPECT_NEAR(door.y, BodyAt(safe).y, 0.01f) << "the open door hangs on too";
    EXPECT_LT(BodyAt(safe).x, door.x - 0.2f) << "swung out into the room";
    EXPECT_NEAR(wheel.y, BodyAt(wheels[2]).y, 0.01f);
    Switch(safe, "Closing");
    ExpectIn(safe, "cottage/safe/model/Closing/door", "Closing");
}
}
