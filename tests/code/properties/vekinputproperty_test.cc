// The game's input property in the environment query manager's world, with a focus manager and an
// input time source of the test's own: a focus key going down moves no focus while the game's
// input property holds it, where the framework's would hand both focuses on.
#include <gtest/gtest.h>

#include <vector>

#include "pelluvia/properties/focusworld.h"
#include "properties/cameraproperty.h"
#include "properties/character/vekinputproperty.h"
#include "properties/inputproperty.h"

namespace
{
class VekInputPropertyTest : public focustest::FocusWorldTest
{
protected:
    void TearDown() override
    {
        this->actors.clear();
        focustest::FocusWorldTest::TearDown();
    }
    // a live entity with the game's input property, or the framework's, and a camera
    Game::Entity* Camera(bool gameInput)
    {
        Game::Property* input = gameInput ? static_cast<Game::Property*>(Properties::VekInputProperty::Create())
                                          : static_cast<Game::Property*>(Properties::InputProperty::Create());
        Game::Entity* entity = this->MakeEntity({input, Properties::CameraProperty::Create()});
        this->actors.push_back(entity);
        return entity;
    }
    // one input frame with the keys going down, then the begin-frame step of every input
    // property; the keys go up again in a frame of their own
    void FrameWithKeysDown(const std::vector<int>& keys)
    {
        for (bool down : {true, false})
        {
            this->inputTime->UpdateTime(0.1);
            this->input->BeginFrame();
            for (int key : keys)
            {
                this->Key(key, down);
            }
            const std::vector<Ptr<Game::Entity>> live = this->actors;
            for (const Ptr<Game::Entity>& entity : live)
            {
                entity->FindProperty(Properties::InputProperty::RTTI)->OnBeginFrame();
            }
            this->input->EndFrame();
        }
    }

    std::vector<Ptr<Game::Entity>> actors;
};

TEST_F(VekInputPropertyTest, AFocusKeyGoingDownMovesNoFocusFromTheGamesInputProperty)
{
    struct Case
    {
        const char* name;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"Tab", {Input2::Tab}},
        {"Control-Tab", {Input2::LeftControl, Input2::Tab}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game::Entity* holder = this->Camera(true);
        // the candidates Tab would hand the focus to: the framework's and the game's
        this->Camera(false);
        this->Camera(true);
        this->focus->SetFocusEntity(holder);
        this->FrameWithKeysDown(c.keys);
        EXPECT_EQ(holder, this->focus->GetInputFocusEntity());
        EXPECT_EQ(holder, this->focus->GetCameraFocusEntity());
        EXPECT_TRUE(static_cast<Properties::InputProperty*>(holder->FindProperty(Properties::InputProperty::RTTI))
                        ->HasFocus());
        this->focus->SetFocusEntity(nullptr);
        this->entities->RemoveAllEntities();
        this->actors.clear();
    }
}

// The same world hands the focus on when the framework's input property holds it: the keys reach
// the properties.
TEST_F(VekInputPropertyTest, TheFrameworksInputPropertyInTheSameWorldHandsTheFocusOnAtTab)
{
    Game::Entity* holder = this->Camera(false);
    Game::Entity* next = this->Camera(true);
    this->focus->SetFocusEntity(holder);
    this->FrameWithKeysDown({Input2::Tab});
    EXPECT_EQ(next, this->focus->GetInputFocusEntity());
    EXPECT_EQ(next, this->focus->GetCameraFocusEntity());
    // and the game's, holding it now, keeps it at the next Tab
    this->FrameWithKeysDown({Input2::Tab});
    EXPECT_EQ(next, this->focus->GetInputFocusEntity());
    EXPECT_EQ(next, this->focus->GetCameraFocusEntity());
}
}
