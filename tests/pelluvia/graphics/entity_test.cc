/*
 * Checks what a single graphics entity works out for itself: its clock, the variables in its
 * render contexts, its global and shadow boxes, its clip status against a box and its visibility
 * by distance and size. A test attaches entities to a small level, moves the clock and frame id by
 * hand through the server link or NextFrame, and then asks the entity. No visibility pass runs
 * here, so the light links that shape a shadow box are added and cleared by the tests themselves.
 * Entities are taken out of the level again before TearDown drops it and closes the engine.
 */
#include "graphics/entity.h"

#include <gtest/gtest.h>

#include "game/gametimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/lightentity.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "graphicsfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
using Graphics::Entity;
using Graphics::ServerLink;

class EntityTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        this->level = this->NewLevel(3, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(50.0f, 10.0f, 50.0f)));
        // The camera stands on the z axis 10 units from the origin, the distance that the
        // visibility limits below are measured against.
        this->PlaceCamera(this->level, vector3(0.0f, 0.0f, 10.0f), vector3(0.0f, 0.0f, 0.0f));
    }

    void TearDown() override
    {
        // The level's reference is dropped first, while the engine it was made in is still open.
        this->level = 0;
        GraphicsTest::TearDown();
    }

    float TimeVariable(Entity* e)
    {
        // Variables are stored under handles, so the name is looked up first. The result is used
        // without a null check: the entity must carry a "time" variable, as the first test below
        // establishes.
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("time");
        return e->GetRenderContext().GetVariableContext().GetVariable(h)->GetFloat();
    }

    Ptr<Graphics::Level> level;
};

TEST_F(EntityTest, ANewEntityCarriesTheThreeRenderVariablesInBothContexts)
{
    Ptr<Entity> e = Entity::Create();
    zVariableServer* vars = zVariableServer::Instance();
    // The main and the shadow context go through the same checks, since both are filled when the
    // entity is made, before it has a resource or a level.
    for (zRenderContext* context : {&e->GetRenderContext(), &e->GetShadowRenderContext()})
    {
        const zVariableContext& v = context->GetVariableContext();
        ASSERT_EQ(3, v.GetNumVariables());
        EXPECT_EQ(0.0f, v.GetVariable(vars->GetVariableHandleByName("time"))->GetFloat());
        EXPECT_EQ(1.0f, v.GetVariable(vars->GetVariableHandleByName("one"))->GetFloat());
        EXPECT_TRUE(v.GetVariable(vars->GetVariableHandleByName("wind"))->GetFloat4().isequal(vector4(1.0f, 0.0f, 0.0f, 0.5f), 0.0f));
    }
}

TEST_F(EntityTest, TheClockStartsAtZeroOnActivationAndRunsByItsFactor)
{
    const struct
    {
        float factor;
        double later;  // entity time 2 s of server time after activation
    } rows[] = {{1.0f, 2.0}, {2.0f, 4.0}, {0.5f, 1.0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.factor);
        ServerLink::SetTime(5.0);
        Ptr<Entity> e = this->NewShape(vector3(0.0f, 0.0f, 0.0f));
        // The factor is set before attaching; the entity's time counts from the server time at
        // attachment, here 5.
        e->SetTimeFactor(row.factor);
        this->level->AttachEntity(e);
        EXPECT_EQ(0.0, e->GetTime());
        // With factor 2 the clock reads (7 - 5) * 2 = 4. Setting the server back to 1 would give
        // (1 - 5) * 2 = -8, which is held at 0.
        ServerLink::SetTime(7.0);
        EXPECT_DOUBLE_EQ(row.later, e->GetTime());
        // a clock that went back never reads below 0
        ServerLink::SetTime(1.0);
        EXPECT_EQ(0.0, e->GetTime());
        this->level->RemoveEntity(e);
    }
}

TEST_F(EntityTest, ATimeSourceDrivesTheClockAndTheFactorIsIgnored)
{
    Ptr<Game::GameTimeSource> source = Game::GameTimeSource::Create();
    // The source already stands at 100 when the entity is activated, so a first reading of 0 shows
    // that the entity counts from the source's time at activation and not from the source's own
    // start.
    source->UpdateTime(100.0);
    ServerLink::SetTime(5.0);
    Ptr<Entity> e = this->NewShape(vector3(0.0f, 0.0f, 0.0f));
    e->SetTimeSource(source);
    e->SetTimeFactor(2.0f);
    this->level->AttachEntity(e);
    EXPECT_EQ(0.0, e->GetTime());
    // UpdateTime adds to the source, which now stands at 101.5 and leaves 1.5 for the entity. Had
    // the server clock and the factor been used, the result would be (50 - 5) * 2 = 90.
    source->UpdateTime(1.5);
    ServerLink::SetTime(50.0);
    EXPECT_DOUBLE_EQ(1.5, e->GetTime());
    this->level->RemoveEntity(e);
}

TEST_F(EntityTest, RenderVariablesTakeTheTransformAndTheClock)
{
    ServerLink::SetTime(1.0);
    Ptr<Entity> e = this->NewShape(vector3(3.0f, 0.0f, 0.0f));
    this->level->AttachEntity(e);
    ServerLink::SetTime(3.5);
    // The render context takes its values at this call: activated at 1 and updated at 3.5, the
    // entity passes on a time of 2.5.
    e->UpdateRenderContextVariables();
    EXPECT_FLOAT_EQ(2.5f, this->TimeVariable(e));
    EXPECT_TRUE(e->GetRenderContext().GetTransform().translation().isequal(vector3(3.0f, 0.0f, 0.0f), 0.0f));
    // no shadow resource: the shadow context is never touched
    EXPECT_FALSE(e->GetShadowRenderContext().HasRootNode());
    EXPECT_FALSE(e->GetShadowRenderContext().GetTransform().translation().isequal(vector3(3.0f, 0.0f, 0.0f), 0.0f));
    // The flags are kept from before the change, so the comparison shows that SetRenderFlag leaves
    // the shadow context alone while no shadow resource is set.
    const uint32_t shadowFlags = e->GetShadowRenderContext().GetFlags();
    e->SetRenderFlag(zRenderContext::ShapeVisible, false);
    EXPECT_EQ(shadowFlags, e->GetShadowRenderContext().GetFlags());
    EXPECT_FALSE(e->GetRenderContext().GetFlag(zRenderContext::ShapeVisible));
    this->level->RemoveEntity(e);
}

TEST_F(EntityTest, AShadowResourceGetsItsOwnContextAndFollowsTheEntity)
{
    // The script must exist before the entity is attached, because attaching is what loads the
    // resources.
    this->WriteBox("test/shadow", vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.1f, 0.5f));
    Ptr<Entity> e = this->NewShape(vector3(0.0f, 0.0f, 0.0f));
    e->SetShadowResourceName("test/shadow");
    this->level->AttachEntity(e);
    ASSERT_NE(nullptr, e->GetShadowResource());
    EXPECT_EQ(e->GetShadowResource()->GetNode(), e->GetShadowRenderContext().GetRootNode());
    e->SetRenderFlag(zRenderContext::ShapeVisible, false);
    EXPECT_FALSE(e->GetShadowRenderContext().GetFlag(zRenderContext::ShapeVisible));

    this->level->RemoveEntity(e);
    EXPECT_EQ(nullptr, e->GetShadowResource());
    // Removal gives up both the shape's and the shadow's resource, though the test still holds the
    // entity itself.
    EXPECT_EQ(0, this->resourceManager->GetNumResources());
}

TEST_F(EntityTest, TheGlobalBoxIsTheLocalBoxThroughTheTransformAndAMoveOutsideACellOnlyMarksIt)
{
    Ptr<Entity> e = this->NewShape(vector3(0.0f, 0.0f, 0.0f));
    this->level->AttachEntity(e);
    Ptr<Entity> loose = Entity::Create();
    EXPECT_TRUE(e->GetBox().vmax.isequal(vector3(0.5f, 0.5f, 0.5f), 0.0f));

    matrix44 m;
    // The local box reaches 0.5 from its centre. Doubled in x it reaches 1, and moved to (1, 2, 3)
    // it spans 0 to 2 in x, 1.5 to 2.5 in y and 2.5 to 3.5 in z.
    m.scale(vector3(2.0f, 1.0f, 1.0f));
    m.set_translation(vector3(1.0f, 2.0f, 3.0f));
    e->SetTransform(m);
    EXPECT_TRUE(e->GetBox().vmin.isequal(vector3(0.0f, 1.5f, 2.5f), 1e-6f));
    EXPECT_TRUE(e->GetBox().vmax.isequal(vector3(2.0f, 2.5f, 3.5f), 1e-6f));

    // This entity has no resource and no cell. Its transform may still be set, and its box is then
    // worked out on request as a single point at its position.
    loose->SetTransform(m);
    EXPECT_EQ(nullptr, loose->GetCell());
    EXPECT_TRUE(loose->GetBox().vmin.isequal(vector3(1.0f, 2.0f, 3.0f), 1e-6f));
    this->level->RemoveEntity(e);
}

TEST_F(EntityTest, ABoxIsInsideClippedOrOutsideAnEntitysBox)
{
    Ptr<Entity> e = this->NewShape(vector3(0.0f, 0.0f, 0.0f));
    this->level->AttachEntity(e);
    // The entity's box spans -0.5 to 0.5. The second box covers 0.3 to 0.7 in x and crosses the
    // face at 0.5; the third starts at that face, and mere contact counts as clipped; the last
    // starts at 1.8, well clear.
    const struct
    {
        const char* what;
        bbox3 box;
        int status;
    } rows[] = {
        {"inside", bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(0.2f, 0.2f, 0.2f)), Entity::Inside},
        {"across a face", bbox3(vector3(0.5f, 0.0f, 0.0f), vector3(0.2f, 0.2f, 0.2f)), Entity::Clipped},
        {"touching a face", bbox3(vector3(0.7f, 0.0f, 0.0f), vector3(0.2f, 0.2f, 0.2f)), Entity::Clipped},
        {"apart", bbox3(vector3(2.0f, 0.0f, 0.0f), vector3(0.2f, 0.2f, 0.2f)), Entity::Outside},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.status, e->GetBoxClipStatus(row.box));
    }
    this->level->RemoveEntity(e);
}

TEST_F(EntityTest, TheDistanceAndScreenSizeLimitsDecideLodVisibility)
{
    // the camera stands 10 units from the origin
    const struct
    {
        const char* what;
        vector3 pos;
        float maxDistance;
        float minSize;
        bool visible;
    } rows[] = {
        {"within reach", vector3(0.0f, 0.0f, 0.0f), 10000.0f, 0.0f, true},
        {"beyond the distance", vector3(0.0f, 0.0f, 0.0f), 9.5f, 0.0f, false},
        {"distance 0 at the camera", vector3(0.0f, 0.0f, 10.0f), 0.0f, 0.0f, true},
        {"distance 0 elsewhere", vector3(0.0f, 0.0f, 9.0f), 0.0f, 0.0f, false},
        {"large enough", vector3(0.0f, 0.0f, 0.0f), 10000.0f, 0.05f, true},
        {"too small on the screen", vector3(0.0f, 0.0f, 0.0f), 10000.0f, 0.5f, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Ptr<Entity> e = this->NewShape(row.pos);
        this->level->AttachEntity(e);
        // The limits are set after attaching and count at the next test, without the entity having
        // to be attached again.
        e->SetMaxVisibleDistance(row.maxDistance);
        e->SetMinVisibleSize(row.minSize);
        EXPECT_EQ(row.visible, e->TestLodVisibility());
        this->level->RemoveEntity(e);
    }
}

// The server counts frames from 0: an entity made before the first frame has no shadow box
// for it yet and must compute one, not take the empty box of its construction.
TEST_F(EntityTest, AFreshEntityComputesItsShadowBoxInTheFirstFrame)
{
    // The fixture starts at frame id 1, so the first frame has to be set by hand, before the
    // entity is made.
    ServerLink::SetFrameId(0);
    // The box lies away from the origin, at 9.5 to 10.5 in x and z, so an empty box left at the
    // origin could not pass for it. With no light linked, the shadow box is just the entity's
    // global box.
    this->WriteBox("test/crate", vector3(10.0f, 1.0f, 10.0f), vector3(0.5f, 1.0f, 0.5f));
    Ptr<Entity> crate = Entity::Create();
    crate->SetResourceName("test/crate");
    this->level->AttachEntity(crate);
    EXPECT_TRUE(crate->GetShadowBox().vmin.isequal(vector3(9.5f, 0.0f, 9.5f), 1e-5f));
    EXPECT_TRUE(crate->GetShadowBox().vmax.isequal(vector3(10.5f, 2.0f, 10.5f), 1e-5f));
    this->level->RemoveEntity(crate);
}

// a directional light casting shadows whose z axis points up: a shadow is swept downwards by
// the height of its entity
Ptr<Graphics::LightEntity> ShadowCastingSun()
{
    Ptr<Graphics::LightEntity> sun = Graphics::LightEntity::Create();
    sun->SetLightType(zLight::Directional);
    sun->SetCastShadows(true);
    matrix44 up;
    // Row 2 becomes (0, 1, 0), the upward z axis, and row 1 becomes (0, 0, -1) to keep the axes at
    // right angles.
    up.m[1][1] = 0.0f;
    up.m[1][2] = -1.0f;
    up.m[2][1] = 1.0f;
    up.m[2][2] = 0.0f;
    sun->SetTransform(up);
    return sun;
}

TEST_F(EntityTest, TheShadowBoxSweepsAwayFromShadowCastingLightsOncePerFrame)
{
    // The pole is 2 units high, from 0 to 2 in y, and spans -0.5 to 0.5 in x and z; the numbers
    // below all start from these.
    this->WriteBox("test/pole", vector3(0.0f, 1.0f, 0.0f), vector3(0.5f, 1.0f, 0.5f));
    Ptr<Entity> pole = Entity::Create();
    pole->SetResourceName("test/pole");
    this->level->AttachEntity(pole);

    Ptr<Graphics::LightEntity> sun = ShadowCastingSun();
    Ptr<Graphics::LightEntity> lamp = Graphics::LightEntity::Create();
    lamp->SetRange(6.0f);
    lamp->SetCastShadows(true);
    matrix44 m;
    m.set_translation(vector3(-3.0f, 0.0f, 0.0f));
    lamp->SetTransform(m);
    Ptr<Graphics::LightEntity> dim = Graphics::LightEntity::Create();
    dim->SetLightType(zLight::Directional);
    this->level->AttachEntity(sun);
    this->level->AttachEntity(lamp);
    this->level->AttachEntity(dim);

    pole->AddLink(Entity::LightLink, dim);
    // A shadow box is kept for the frame it was computed in, so each change of links or settings
    // needs a new frame before it shows.
    this->NextFrame(1.0);
    EXPECT_TRUE(pole->GetShadowBox().vmin.isequal(vector3(-0.5f, 0.0f, -0.5f), 1e-5f)) << "no shadow-casting light";

    pole->AddLink(Entity::LightLink, sun);
    EXPECT_TRUE(pole->GetShadowBox().vmin.isequal(vector3(-0.5f, 0.0f, -0.5f), 1e-5f)) << "cached for the frame";
    this->NextFrame(2.0);
    const bbox3 swept = pole->GetShadowBox();
    // The sweep adds the pole's height below it, 0 - 2 = -2, and leaves the top at 2.
    EXPECT_NEAR(-2.0f, swept.vmin.y, 1e-5f);
    EXPECT_NEAR(2.0f, swept.vmax.y, 1e-5f);

    // the point lamp stretches the box to where its range ends behind the pole
    pole->ClearLinks(Entity::LightLink);
    pole->AddLink(Entity::LightLink, lamp);
    this->NextFrame(3.0);
    // The lamp stands at x = -3 with a range of 6, so its light ends at -3 + 6 = 3.
    EXPECT_NEAR(3.0f, pole->GetShadowBox().vmax.x, 1e-5f);

    // The lamp stays linked and still casts shadows; the flag alone brings the box back to the
    // pole's own 0.5.
    pole->SetNoShadowExtension(true);
    this->NextFrame(4.0);
    EXPECT_NEAR(0.5f, pole->GetShadowBox().vmax.x, 1e-5f);
    pole->ClearLinks(Entity::LightLink);
    // The list type is written out because the elements are Ptrs to two different classes, from
    // which no common type could be deduced.
    for (Entity* e : std::initializer_list<Entity*>{pole, sun, lamp, dim})
    {
        this->level->RemoveEntity(e);
    }
}

// An offscreen renderer sees the level through its own camera within the frame, and its pass
// links other lights: the box it leaves must not stand for the main camera's pass.
TEST_F(EntityTest, TheShadowBoxOfOneCamerasPassIsNotReusedByAnotherCameraInTheSameFrame)
{
    this->WriteBox("test/pole", vector3(0.0f, 1.0f, 0.0f), vector3(0.5f, 1.0f, 0.5f));
    Ptr<Entity> pole = Entity::Create();
    pole->SetResourceName("test/pole");
    this->level->AttachEntity(pole);
    Ptr<Graphics::LightEntity> sun = ShadowCastingSun();
    this->level->AttachEntity(sun);
    // Holding the main camera in a Ptr keeps it alive while the level is given the other one.
    Ptr<Graphics::CameraEntity> mainCamera = this->level->GetCamera();
    Ptr<Graphics::CameraEntity> offscreenCamera = Graphics::CameraEntity::Create();

    // The frame id stays the same from here to the end of the test, so nothing but the change of
    // camera can make the entity compute its box anew.
    this->NextFrame(1.0);
    // the offscreen pass first: its camera sees no shadow-casting light on the pole
    this->level->SetCamera(offscreenCamera);
    EXPECT_NEAR(0.0f, pole->GetShadowBox().vmin.y, 1e-5f) << "offscreen pass, no light";
    // then the main pass, whose light pass linked the sun
    this->level->SetCamera(mainCamera);
    pole->AddLink(Entity::LightLink, sun);
    EXPECT_NEAR(-2.0f, pole->GetShadowBox().vmin.y, 1e-5f) << "main pass, swept by the sun";
    EXPECT_NEAR(-2.0f, pole->GetShadowBox().vmin.y, 1e-5f) << "cached for the main pass";
    // and the offscreen camera again in the same frame, without the sun
    this->level->SetCamera(offscreenCamera);
    // The links are cleared by hand, as a new visibility pass would do. A result of 0 and not -2
    // shows that the main camera's box was not handed back.
    pole->ClearLinks(Entity::LightLink);
    EXPECT_NEAR(0.0f, pole->GetShadowBox().vmin.y, 1e-5f) << "offscreen pass again";

    // The level gets its own camera back before the entities are removed.
    this->level->SetCamera(mainCamera);
    this->level->RemoveEntity(pole);
    this->level->RemoveEntity(sun);
}

TEST_F(EntityTest, MisuseIsFatal)
{
    // The fatal calls run in a death test's child process, so the entity in this process stays as
    // it was and serves for the next check. Not yet attached, it is inactive and has no cell; once
    // attached, the opposite calls become the misuse.
    Ptr<Entity> e = this->NewShape(vector3(0.0f, 0.0f, 0.0f));
    EXPECT_ENGINE_DEATH(e->OnDeactivate(), testenv::AssertionRegex("this->active", "graphics/entity.cc"));
    EXPECT_ENGINE_DEATH(e->OnRemoveFromCell(), testenv::AssertionRegex("this->cell != 0", "graphics/entity.cc"));
    EXPECT_ENGINE_DEATH(e->AddLink(Entity::CameraLink, 0), testenv::AssertionRegex("entity", "graphics/entity.h"));
    this->level->AttachEntity(e);
    EXPECT_ENGINE_DEATH(e->OnActivate(), testenv::AssertionRegex("!this->active", "graphics/entity.cc"));
    EXPECT_ENGINE_DEATH(e->OnAttachToCell(e->GetCell()), testenv::AssertionRegex("this->cell == 0", "graphics/entity.cc"));
    Ptr<Entity> other = this->NewShape(vector3(0.0f, 0.0f, 0.0f));
    // AddLink accepts any entity that is not null, even a plain shape as a light. The wrong type
    // is caught later, when the shadow box goes through the light links.
    e->AddLink(Entity::LightLink, other);
    EXPECT_ENGINE_DEATH(e->GetShadowBox(), testenv::AssertionRegex("lightEntity->IsA(LightEntity::RTTI)", "graphics/entity.cc"));
    this->level->RemoveEntity(e);
}
}
