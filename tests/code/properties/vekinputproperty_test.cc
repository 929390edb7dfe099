// The game's input property in the environment query manager's world, with a focus manager and an
// input time source of the test's own: a focus key going down moves no focus while the game's
// input property holds it, where the framework's would hand both focuses on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "attr/attributetable.h"
#include "envqueryworld.h"
#include "game/inputtimesource.h"
#include "managers/focusmanager.h"
#include "properties/cameraproperty.h"
#include "properties/character/vekinputproperty.h"
#include "properties/inputproperty.h"

namespace
{
using Input2::InputEvent;
using Managers::FocusManager;

class VekInputPropertyTest : public envquerytest::EnvQueryWorldTest
{
protected:
    void SetUp() override
    {
        envquerytest::EnvQueryWorldTest::SetUp();
        this->inputTime = Game::InputTimeSource::Create();
        this->focus = FocusManager::Create();
        // the properties' columns, which a category's table would hold
        this->table = Attr::AttributeTable::Create();
        this->table->AddColumn(Attr::InputFocus);
        this->table->AddColumn(Attr::CameraFocus);
        this->table->AddColumn(Attr::FieldOfView);
    }
    void TearDown() override
    {
        this->focus->SetFocusEntity(nullptr);
        this->entities->RemoveAllEntities();
        this->focus = 0;
        this->inputTime = 0;
        this->actors.clear();
        this->table = 0;
        envquerytest::EnvQueryWorldTest::TearDown();
    }
    // a live entity with a camera and the game's input property, or the framework's
    Game::Entity* Camera(bool gameInput)
    {
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Thing");
        entity->SetAttrTable(this->table);
        entity->SetAttrTableRowIndex(this->table->AddRow());
        if (gameInput)
        {
            entity->AttachProperty(Properties::VekInputProperty::Create());
        }
        else
        {
            entity->AttachProperty(Properties::InputProperty::Create());
        }
        entity->AttachProperty(Properties::CameraProperty::Create());
        this->entities->AttachEntity(entity);
        this->actors.push_back(entity);
        return entity;
    }
    // one input frame: the keys going down, then the begin-frame step of every input property
    void FrameWithKeysDown(const std::vector<int>& keys)
    {
        this->inputTime->UpdateTime(0.1);
        this->input->BeginFrame();
        for (int key : keys)
        {
            InputEvent e;
            e.SetType(InputEvent::KeyDown);
            e.SetKey(key);
            this->input->PutEvent(e);
        }
        std::vector<Ptr<Game::Entity>> live = this->actors;
        for (const Ptr<Game::Entity>& entity : live)
        {
            entity->FindProperty(Properties::InputProperty::RTTI)->OnBeginFrame();
        }
        this->input->EndFrame();
        // every key up again before the next frame
        this->input->BeginFrame();
        for (int key : keys)
        {
            InputEvent e;
            e.SetType(InputEvent::KeyUp);
            e.SetKey(key);
            this->input->PutEvent(e);
        }
        this->input->EndFrame();
    }

    Ptr<Game::InputTimeSource> inputTime;
    Ptr<FocusManager> focus;
    Ptr<Attr::AttributeTable> table;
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
