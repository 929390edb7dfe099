/*
 * Checks who holds the input focus and who the camera focus, and how each is set, passed on,
 * claimed at start-up and lost on removal. The manager keeps one entity for each focus, while the
 * input and camera properties carry a flag of their own, and the tests compare the two. Entities
 * are built by hand with chosen properties, and the order in which they are attached decides who
 * comes next in a search. The input focus has to be cleared before the manager is destroyed.
 */
#include "managers/focusmanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "mathlib/zmath.h"
#include "properties/cameraproperty.h"
#include "properties/inputproperty.h"
#include "properties/videocameraproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "worldfixture.h"

namespace
{
using Managers::FocusManager;

// The cottage's actors as entities of their own making: Tobin with an input property (and a
// camera property where a test asks for it), and the cameras A, B and C.
class FocusManagerTest : public worldtest::WorldTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the game server that the focus manager is
        // attached to.
        worldtest::WorldTest::SetUp();
        this->focus = FocusManager::Create();
        this->gameServer->AttachManager(this->focus);
    }
    void TearDown() override
    {
        // The manager insists on having no input focus when it is destroyed, so both focuses are
        // cleared while everything still exists. The fixture's reference is dropped last, which
        // keeps the manager alive through the base clean-up.
        this->focus->SetFocusEntity(nullptr);
        worldtest::WorldTest::TearDown();
        this->focus = 0;
    }
    // Bits that can be combined: Input | Camera is 3, and 3 & Camera gives 2, so both properties
    // are attached. VideoCamera has its own bit and does not imply Camera, although its property
    // derives from the camera property.
    enum Props
    {
        Input = 1,
        Camera = 2,
        VideoCamera = 4,
    };
    // an entity on the actor's row with the properties, attached (activated)
    Game::Entity* Actor(const char* id, int props)
    {
        Game::Entity* entity = Game::Entity::Create();
        entity->SetCategory("Actor");
        entity->SetAttrTable(this->categories->GetInstanceTable("Actor"));
        // The entity is bound to its row before it gets properties and is activated, because the
        // focus claims are attributes stored in that row. The id must belong to a loaded actor, as
        // RowOf gives -1 otherwise.
        entity->SetAttrTableRowIndex(RowOf("Actor", id));
        if (props & Input)
        {
            entity->AttachProperty(Properties::InputProperty::Create());
        }
        if (props & Camera)
        {
            entity->AttachProperty(Properties::CameraProperty::Create());
        }
        if (props & VideoCamera)
        {
            entity->AttachProperty(Properties::VideoCameraProperty::Create());
        }
        this->entities->AttachEntity(entity);
        return entity;
    }
    static bool HasInputFocus(Game::Entity* entity)
    {
        // The entity must have an input property; the result of the search is used without a
        // check.
        return static_cast<Properties::InputProperty*>(entity->FindProperty(Properties::InputProperty::RTTI))
            ->HasFocus();
    }
    static bool HasCameraFocus(Game::Entity* entity)
    {
        // Also works for an entity with a video camera property, which the search finds through
        // its base class. The entity must have one of the two.
        return static_cast<Properties::CameraProperty*>(entity->FindProperty(Properties::CameraProperty::RTTI))
            ->HasFocus();
    }

    Ptr<FocusManager> focus;
};

TEST_F(FocusManagerTest, SetFocusEntityFlagsOnlyThePlayer)
{
    Game::Entity* tobin = this->Actor("tobin", Input | Camera);
    Game::Entity* a = this->Actor("camera_a", Input | Camera);
    Game::Entity* b = this->Actor("camera_b", Camera);
    ASSERT_TRUE(HasCameraFocus(a)) << "a camera's attribute claims the focus until a focus is set";

    this->focus->SetFocusEntity(tobin);
    EXPECT_EQ(tobin, this->focus->GetFocusEntity());
    EXPECT_EQ(tobin, this->focus->GetInputFocusEntity());
    EXPECT_EQ(tobin, this->focus->GetCameraFocusEntity());
    EXPECT_TRUE(HasInputFocus(tobin));
    EXPECT_TRUE(HasCameraFocus(tobin));
    // Setting a focus has to clear the flag on the other entities too, including camera A's, which
    // was claimed through its attribute and never granted by the manager.
    EXPECT_FALSE(HasInputFocus(a));
    EXPECT_FALSE(HasCameraFocus(a));
    EXPECT_FALSE(HasCameraFocus(b));
}

TEST_F(FocusManagerTest, TheFocusCameraGivesTheGraphicsCameraItsFieldOfView)
{
    // graphics entities keep their shader variables in the variable server
    zRoot* variables = this->ks->New("zvariableserver", "/sys/servers/variable");
    Ptr<Graphics::Level> level = Graphics::Level::Create();
    Graphics::CellTreeBuilder().Build(level, 1, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(10.0f, 10.0f, 10.0f)));
    // The level must be linked before the focus is set, because the field of view is handed to the
    // camera of the linked level.
    Graphics::ServerLink::SetLevel(level);
    // Starts with values of its own, so that the angle checked below can only come from the focus
    // change.
    level->GetCamera()->SetCamera(zCamera2(10.0f, 4.0f / 3.0f, 0.1f, 100.0f));
    Game::Entity* a = this->Actor("camera_a", Camera);
    this->focus->SetCameraFocusEntity(a);
    const zCamera2& description = level->GetCamera()->GetCamera();
    // The description holds radians: 60 degrees is about 1.0472.
    EXPECT_NEAR(60.0f * Z_PI / 180.0f, description.GetAngleOfView(), 1e-6f) << "the default 60 degrees";
    EXPECT_TRUE(description.IsProjDirty()) << "the projection is built again";
    // Undone in reverse order: the focus goes while the level is still linked, then the link and
    // the level, and the variable server last, because graphics entities keep their variables in
    // it.
    this->focus->SetFocusEntity(nullptr);
    Graphics::ServerLink::SetLevel(0);
    level = 0;
    variables->Release();
}

TEST_F(FocusManagerTest, TheCameraFocusAloneCanMoveToAnotherEntity)
{
    Game::Entity* tobin = this->Actor("tobin", Input | Camera);
    Game::Entity* a = this->Actor("camera_a", Camera);
    this->focus->SetFocusEntity(tobin);
    this->focus->SetCameraFocusEntity(a);
    EXPECT_EQ(tobin, this->focus->GetInputFocusEntity());
    EXPECT_EQ(a, this->focus->GetCameraFocusEntity());
    EXPECT_TRUE(HasInputFocus(tobin));
    EXPECT_FALSE(HasCameraFocus(tobin));
    // GetFocusEntity is valid only while one entity holds both focuses. Once they are split,
    // callers must use the separate getters.
    EXPECT_ENGINE_DEATH(this->focus->GetFocusEntity(), "this->cameraFocusEntity == this->inputFocusEntity");
}

TEST_F(FocusManagerTest, TheCameraFocusCyclesThroughTheCamerasSkippingOtherEntities)
{
    this->Actor("tobin", Input);
    Game::Entity* a = this->Actor("camera_a", Camera);
    Game::Entity* b = this->Actor("camera_b", Camera);
    Game::Entity* c = this->Actor("camera_c", Camera);
    this->focus->SetCameraFocusEntity(b);
    // The entities were attached as Tobin, A, B, C. From B the search reaches C, wraps past Tobin,
    // who has no camera property, to A, and then returns to B.
    const std::vector<Game::Entity*> expected = {c, a, b};
    for (Game::Entity* next : expected)
    {
        this->focus->SetCameraFocusToNextEntity();
        EXPECT_EQ(next, this->focus->GetCameraFocusEntity());
        EXPECT_TRUE(HasCameraFocus(next));
    }
    // The last step ended on B, so the flags that C and A received on the way must be gone again.
    EXPECT_FALSE(HasCameraFocus(a));
    EXPECT_FALSE(HasCameraFocus(c));
}

TEST_F(FocusManagerTest, BothFocusesGoToTheNextEntityThatCanTakeBoth)
{
    Game::Entity* tobin = this->Actor("tobin", Input | Camera);
    this->Actor("camera_a", Camera);
    Game::Entity* b = this->Actor("camera_b", Input | Camera);
    this->focus->SetFocusEntity(tobin);
    // A candidate needs both properties, so from Tobin the search passes over camera A and stops
    // at B.
    this->focus->SetFocusToNextEntity();
    EXPECT_EQ(b, this->focus->GetFocusEntity()) << "camera A has no input property";
    this->focus->SetFocusToNextEntity();
    EXPECT_EQ(tobin, this->focus->GetFocusEntity()) << "the search wraps around";
}

TEST_F(FocusManagerTest, WithoutAFocusTheSearchStartsAfterTheFirstEntityAndVisitsItLast)
{
    Game::Entity* tobin = this->Actor("tobin", Input);
    this->Actor("camera_a", Camera);
    // With no focus set, the search begins behind the first entity: camera A has no input
    // property, so it wraps around and ends at Tobin.
    this->focus->SetInputFocusToNextEntity();
    EXPECT_EQ(tobin, this->focus->GetInputFocusEntity()) << "the only candidate, visited last";
}

TEST_F(FocusManagerTest, TheVideoCameraWinsTheDefaultChoiceFromTheNextFrame)
{
    Game::Entity* a = this->Actor("camera_a", Camera);
    // Attached between two plain cameras, so it can win neither by being first nor by being last,
    // only through its property class.
    Game::Entity* video = this->Actor("camera_b", VideoCamera);
    this->Actor("camera_c", Camera);
    this->focus->SetCameraFocusEntity(a);

    EXPECT_TRUE(this->focus->SetDefaultCameraFocusEntity());
    EXPECT_EQ(a, this->focus->GetCameraFocusEntity()) << "the current camera stays until the next frame";
    // The old camera's flag drops at once although the manager still names it, so for the rest of
    // this frame the two views disagree.
    EXPECT_FALSE(HasCameraFocus(a));
    // The pending choice takes effect in the manager's frame.
    this->gameServer->OnFrame();
    EXPECT_EQ(video, this->focus->GetCameraFocusEntity());
    EXPECT_TRUE(HasCameraFocus(video));
}

TEST_F(FocusManagerTest, WithoutCamerasThereIsNoDefaultCamera)
{
    this->Actor("tobin", Input);
    EXPECT_FALSE(this->focus->SetDefaultCameraFocusEntity());
    // A frame is run to show that the failed choice left nothing pending.
    this->gameServer->OnFrame();
    EXPECT_EQ(nullptr, this->focus->GetCameraFocusEntity());
}

TEST_F(FocusManagerTest, ANullInputFocusLeavesEveryInputPropertyWithout)
{
    Game::Entity* tobin = this->Actor("tobin", Input);
    this->focus->SetInputFocusEntity(tobin);
    this->focus->SetInputFocusEntity(nullptr);
    EXPECT_EQ(nullptr, this->focus->GetInputFocusEntity());
    EXPECT_FALSE(HasInputFocus(tobin));
}

TEST_F(FocusManagerTest, EntitiesClaimTheirSavedFocusAndTheFirstStartedCameraHoldsIt)
{
    // Built without the Actor helper, because the saved claim must be in the row before the entity
    // is attached and activated.
    Game::Entity* tobin = Game::Entity::Create();
    tobin->SetCategory("Actor");
    tobin->SetAttrTable(this->categories->GetInstanceTable("Actor"));
    tobin->SetAttrTableRowIndex(RowOf("Actor", "tobin"));
    tobin->AttachProperty(Properties::InputProperty::Create());
    // Makes sure the category has the InputFocus attribute before SetBool writes to it; additions
    // must stand between the Begin and End calls.
    this->categories->BeginAddCategoryAttrs("Actor");
    this->categories->AddCategoryAttr(Attr::InputFocus);
    this->categories->EndAddCategoryAttrs();
    tobin->SetBool(Attr::InputFocus, true);
    this->entities->AttachEntity(tobin);
    EXPECT_EQ(tobin, this->focus->GetInputFocusEntity()) << "claimed at activation";

    Game::Entity* a = this->Actor("camera_a", Camera);
    Game::Entity* b = this->Actor("camera_b", Camera);
    EXPECT_EQ(nullptr, this->focus->GetCameraFocusEntity()) << "cameras claim at start";
    // Cameras claim in turn as the entities start. A comes first, and granting it the focus clears
    // B's claim, so B has nothing left to ask for.
    this->gameServer->Start();
    EXPECT_EQ(a, this->focus->GetCameraFocusEntity()) << "taking the focus cleared the other camera's claim";
    EXPECT_FALSE(HasCameraFocus(b));
    // Balances the Start above, so that the clean-up meets a stopped game.
    this->gameServer->Stop();
}

TEST_F(FocusManagerTest, RemovingTheFocusEntityClearsTheFocusAndRemovingAnotherDoesNot)
{
    Game::Entity* tobin = this->Actor("tobin", Input | Camera);
    Game::Entity* a = this->Actor("camera_a", Camera);
    this->focus->SetCameraFocusEntity(a);
    this->focus->SetInputFocusEntity(tobin);

    // Attached after the focus was set, so its flag was not cleared: B claims to have the camera
    // focus while the manager names A.
    Game::Entity* b = this->Actor("camera_b", Camera);
    ASSERT_TRUE(HasCameraFocus(b)) << "never focused: its attribute still claims";
    // Removal must go by the entity the manager holds and not by the flag, or taking B away would
    // wrongly clear A's focus.
    this->entities->RemoveEntity(b);
    EXPECT_EQ(a, this->focus->GetCameraFocusEntity());

    this->entities->RemoveEntity(a);
    // Only the camera focus ends here; Tobin keeps the input focus until his own removal below.
    EXPECT_EQ(nullptr, this->focus->GetCameraFocusEntity());
    this->entities->RemoveEntity(tobin);
    EXPECT_EQ(nullptr, this->focus->GetInputFocusEntity());
}

TEST_F(FocusManagerTest, AFocusEntityWithoutTheNeededPropertyIsAnError)
{
    Game::Entity* a = this->Actor("camera_a", Camera);
    Game::Entity* tobin = this->Actor("tobin", Input);
    // The expected texts are the names of the variables in the failing checks.
    EXPECT_ENGINE_DEATH(this->focus->SetInputFocusEntity(a), "inputProp");
    EXPECT_ENGINE_DEATH(this->focus->SetCameraFocusEntity(tobin), "cameraProp");
}

TEST_F(FocusManagerTest, TheFocusMustBeClearedBeforeTheManagerGoes)
{
    Game::Entity* tobin = this->Actor("tobin", Input);
    this->focus->SetInputFocusEntity(tobin);
    // Removing the manager from the server is not enough to destroy it, since the fixture still
    // holds a reference; both have to go before the check on the input focus runs.
    EXPECT_ENGINE_DEATH(
        {
            this->gameServer->RemoveManager(this->focus);
            this->focus = 0;
        },
        "this->inputFocusEntity.isvalid");
}
}
