// An overhead text label over a live game entity in an empty world of the whole engine (the
// loader's level-world fixture): each render places it over the entity's position through the
// level's camera, below the screen when the entity is behind the camera or too far, and not at
// all while the entity is not active.
#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "gfx2/zcamera2.h"
#include "graphics/cameraentity.h"
#include "graphics/level.h"
#include "guinodes.h"
#include "pelluvia/loader/levelworld.h"
#include "ui/factorymanager.h"
#include "ui/overheadtextlabel.h"

namespace
{
class OverHeadTextLabelGlTest : public loadertest::LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        // the UI server stays closed in this world: the elements come from a factory of ours
        this->elementFactory = UI::FactoryManager::Create();
        this->setup->SetupEmptyWorld();
        ASSERT_NE(nullptr, this->graphics->GetLevel());
        this->camera = Graphics::CameraEntity::Create();
        this->camera->SetCamera(zCamera2(60.0f, 4.0f / 3.0f, 0.1f, 1000.0f));
        this->camera->SetTransform(matrix44());
        this->graphics->GetLevel()->SetCamera(this->camera);
        this->item = this->factory->CreateEntityByTemplate("Item", "oil_can", Game::Entity::LivePool);
        this->entities->AttachEntity(this->item);
        ASSERT_TRUE(this->item->IsActive());
        this->label = this->NewLabel();
    }

    void TearDown() override
    {
        this->root.Destroy();
        this->item = nullptr;
        this->camera = nullptr;
        this->elementFactory = nullptr;
        LevelWorldTest::TearDown();
    }

    // a label with its text label "Oil can", shown for 5 seconds
    UI::OverHeadTextLabel* NewLabel()
    {
        zTransformNode* node = uitest::NewGuiNode(nullptr, "overheadtest", "OverHeadTextLabel",
                                                  vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                                  vector3(0.5f, 0.1f, 0.01f));
        uitest::NewTextLabelGuiNode(node, "name", "Oil can", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 0.2f));
        auto* l = static_cast<UI::OverHeadTextLabel*>(this->root.Build(node, "OverHeadTextLabel"));
        l->SetEntity(this->item);
        l->Display("", 5.0);
        return l;
    }

    // the item's position in the world
    void PutItem(const vector3& p)
    {
        matrix44 m;
        m.translate(p);
        this->item->SetMatrix44(Attr::Transform, m);
    }

    Ptr<UI::FactoryManager> elementFactory;
    Ptr<Graphics::CameraEntity> camera;
    Ptr<Game::Entity> item;
    uitest::GuiRoot root;
    UI::OverHeadTextLabel* label = nullptr;
};
}

TEST_F(OverHeadTextLabelGlTest, EachRenderPlacesItOverItsEntityThroughTheLevelsCamera)
{
    ASSERT_TRUE(this->label->IsVisible());
    const struct
    {
        vector3 world;
        vector3 offset;
        bool placed;
    } cases[] = {
        {vector3(0.0f, 0.0f, -10.0f), vector3(0.0f, 0.0f, 0.0f), true},
        // raised by its offset: above the middle of the screen
        {vector3(0.0f, 0.0f, -10.0f), vector3(0.0f, 2.0f, 0.0f), true},
        // behind the camera, or beyond the distance: below the screen
        {vector3(0.0f, 0.0f, 10.0f), vector3(0.0f, 0.0f, 0.0f), false},
        {vector3(0.0f, 0.0f, -99.0f), vector3(0.0f, 0.0f, -2.0f), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.world.z << " " << c.offset.y << " " << c.offset.z);
        this->PutItem(c.world);
        this->label->SetWorldOffset(c.offset);
        this->label->OnRender();
        const vector2 at = this->label->GetScreenPosition();
        if (c.placed)
        {
            EXPECT_NEAR((c.world + c.offset).len(), this->label->GetDistance(), 1e-3f);
            EXPECT_NEAR(0.5f, at.x, 1e-3f);
            if (c.offset.y > 0.0f)
            {
                EXPECT_LT(at.y, 0.5f - 0.01f);
            }
            else
            {
                EXPECT_NEAR(0.5f, at.y, 1e-3f);
            }
        }
        else
        {
            EXPECT_FLOAT_EQ(-1.0f, this->label->GetDistance());
            EXPECT_NEAR(0.0f, at.x, 1e-3f);
            EXPECT_NEAR(2.0f, at.y, 1e-3f);
        }
    }
}

TEST_F(OverHeadTextLabelGlTest, AHiddenLabelOrAnEntityThatLeftTheWorldIsNotPlaced)
{
    this->PutItem(vector3(0.0f, 0.0f, -10.0f));
    this->label->OnRender();
    const vector2 placed = this->label->GetScreenPosition();
    this->PutItem(vector3(0.0f, 0.0f, 10.0f));
    // hidden: no placing
    this->label->SetVisible(false);
    this->label->OnRender();
    EXPECT_NEAR(placed.y, this->label->GetScreenPosition().y, 1e-5f);
    // the entity gone from the world: no placing either
    this->label->SetVisible(true);
    this->entities->RemoveEntity(this->item);
    ASSERT_FALSE(this->item->IsActive());
    this->label->OnRender();
    EXPECT_NEAR(placed.y, this->label->GetScreenPosition().y, 1e-5f);
}
