// The shelf's close-up in the cottage, in the game's own program on the built data folder, played
// with the mouse: a right click on the shelf takes the camera to the shelf's view, and the game
// is saved in it. Loaded in a new run of the program, the game is in the close-up again, looking
// at the shelf, and a click on empty space leaves it as it leaves a close-up never saved: the
// camera goes back to the room's path and the player goes on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "attr/frameworkattributes.h"
#include "code/application/vekapptest.h"
#include "game/entity.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/interaction/userinteraction.h"
#include "message/settransform.h"
#include "properties/interaction/lookproperty.h"

namespace
{
using Managers::UserInteraction;

class SampleCloseUpGlTest : public apptest::VekAppTest
{
protected:
    static Game::Entity* Shelf() { return Managers::EntityManager::Instance()->GetEntityByName("Shelf", true); }
    static int GameState() { return UserInteraction::Instance()->GetGameState(); }
    static Game::Entity* Focus() { return Managers::VekCameraManager::Instance()->GetFocusEntity(); }
    static std::string CameraPath()
    {
        Game::Entity* camera = Managers::VekCameraManager::Instance()->GetActiveCamera();
        return (camera && camera->HasAttr(Attr::CameraPath)) ? camera->GetString(Attr::CameraPath).Get() : "";
    }
    static bool InCloseUp()
    {
        auto* look = static_cast<Properties::LookProperty*>(Shelf()->FindProperty(Properties::LookProperty::RTTI));
        return look && look->IsInCloseUp();
    }
    // the mouse on a point of the screen where the game finds what wanted asks for under it;
    // false when no point of a grid over the screen does
    template<typename Wanted> bool PointWhere(Wanted wanted, vector2& found)
    {
        for (int y = 3; y < 22; y++)
        {
            for (int x = 2; x < 15; x++)
            {
                const vector2 at(x / 16.0f, y / 24.0f);
                this->MouseTo(at);
                if (!Managers::EnvQueryManager::IsMouseOverGui() && wanted())
                {
                    found = at;
                    return true;
                }
            }
        }
        return false;
    }
    // the mouse on the first point of the shelf's box where the game finds the shelf under it
    bool PointAtTheShelf(vector2& found)
    {
        const vector3 base = PositionOf(Shelf());
        for (float dy : {0.0f, 0.1f, -0.1f, 0.2f, -0.2f})
        {
            for (float dx : {0.0f, 0.2f, -0.2f, 0.4f, -0.4f})
            {
                const vector2 at = OnScreen(base + vector3(dx, dy, 0.1f));
                if ((at.x <= 0.003f) || (at.x >= 0.997f) || (at.y <= 0.003f) || (at.y >= 0.997f))
                {
                    continue;
                }
                this->MouseTo(at);
                if (UserInteraction::Instance()->GetEntityUnderMouse() == Shelf())
                {
                    found = at;
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(SampleCloseUpGlTest, AGameSavedInTheShelfsCloseUpLoadsInItAndAClickOnEmptySpaceLeavesIt)
{
    this->Open({"-level", "cottage"});
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->Settle();
    ASSERT_NE(nullptr, Shelf());
    const std::string roomPath = CameraPath();
    ASSERT_FALSE(roomPath.empty());

    // Tobin by the north wall, where the room's camera turns to show the shelf
    {
        const vector3 place(-2.0f, 0.0f, -2.0f);
        matrix44 m = Tobin()->GetMatrix44(Attr::Transform);
        m.set_translation(place);
        Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
        msg->SetMatrix(m);
        Tobin()->HandleMessage(msg);
        ASSERT_TRUE(this->StepUntil([&] { return Flat(PositionOf(Tobin()), place) < 0.05f; }, 10.0));
        this->Settle();
    }
    vector2 atShelf;
    ASSERT_TRUE(this->PointAtTheShelf(atShelf)) << "the shelf is in sight once Tobin stands by the north wall";
    apptest::PushMouseButton(atShelf, SDL_BUTTON_RIGHT, true);
    this->Step();
    apptest::PushMouseButton(atShelf, SDL_BUTTON_RIGHT, false);
    ASSERT_TRUE(this->StepUntil([] { return UserInteraction::CloseUp == GameState(); }, 30.0))
        << "the camera arrives at the shelf; game state " << GameState();
    ASSERT_EQ(Shelf(), Focus());
    const std::string closeUpPath = CameraPath();
    ASSERT_NE(roomPath, closeUpPath);

    // the in-game menu does not open in a close-up (Escape leaves it alone): the game is saved as
    // a closing of the window saves it to continue
    ASSERT_TRUE(this->SaveAndLoadInANewRun("closeup.bh", "cottage"));

    EXPECT_TRUE(this->StepUntil([] { return UserInteraction::CloseUp == GameState(); }, 20.0))
        << "in the close-up again; game state " << GameState();
    EXPECT_TRUE(InCloseUp());
    EXPECT_EQ(Shelf(), Focus()) << "looking at the shelf";
    EXPECT_EQ(closeUpPath, CameraPath());

    vector2 empty;
    ASSERT_TRUE(this->PointWhere([] { return !Managers::EnvQueryManager::Instance()->GetEntityUnderMouse(); }, empty))
        << "some empty space in the close-up's view";
    this->ClickOnScreen(empty);
    EXPECT_TRUE(this->StepUntil([] { return UserInteraction::CloseUp != GameState(); }, 20.0))
        << "a click on empty space leaves the close-up";
    EXPECT_FALSE(InCloseUp());
    EXPECT_EQ(UserInteraction::Normal, GameState());
    EXPECT_NE(Shelf(), Focus()) << "the camera is Tobin's again";
    EXPECT_EQ(roomPath, CameraPath()) << "on the room's path";
}
}
