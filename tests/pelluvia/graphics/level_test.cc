/*
 * Runs the level's visibility pass over small scenes and checks what it leaves behind: links
 * between camera, lights and shapes, the two visibility flags of each shape, and the server link's
 * counters. A test attaches shapes and lights, calls UpdateVisibility once for a frame, and reads
 * the results; a second pass is preceded by NextFrame, as shadow boxes are kept per frame. The
 * camera later uses the same links to forward the frame calls. Tests take their entities out of
 * the level before they end.
 */
#include "graphics/level.h"

#include <gtest/gtest.h>

#include "graphics/cameraentity.h"
#include "graphics/cell.h"
#include "graphics/lightentity.h"
#include "graphics/serverlink.h"
#include "graphicsfixture.h"

namespace gfxtest
{
// counts the frame calls the camera forwards to what it sees
class RecordingEntity : public Graphics::Entity
{
    FOUNDATION_DECLARE_CLASS(RecordingEntity);

public:
    void OnRenderBefore() override
    {
        this->before++;
    }
    void OnRenderAfter() override
    {
        this->after++;
    }
    int before = 0;
    int after = 0;
};
}
// Together with the declaring macro this gives the class its own type information and a Create
// that returns a RecordingEntity. It stands outside the namespace and so uses the full name.
FOUNDATION_IMPLEMENT_CLASS(gfxtest::RecordingEntity, "GfxTest::RecordingEntity", Graphics::Entity);

namespace
{
using Graphics::Entity;
using Graphics::LightEntity;
using Graphics::ServerLink;

// The camera stands at (0, 2, 20) and looks down the -z axis to the origin; it sees 100 units.
class VisibilityTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Given as centre and half size, the level spans -200 to 200 in x and z, large enough for
        // whole cells to lie outside the view.
        this->level = this->NewLevel(3, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(200.0f, 10.0f, 200.0f)));
        this->PlaceCamera(this->level, vector3(0.0f, 2.0f, 20.0f), vector3(0.0f, 2.0f, 0.0f));
    }

    void TearDown() override
    {
        this->level = 0;
        GraphicsTest::TearDown();
    }

    Ptr<Entity> Shape(const vector3& pos)
    {
        Ptr<Entity> shape = this->NewShape(pos);
        this->level->AttachEntity(shape);
        return shape;
    }

    Ptr<LightEntity> Light(zLight::Type type, const vector3& pos, float range, bool castShadows)
    {
        Ptr<LightEntity> light = LightEntity::Create();
        light->SetLightType(type);
        light->SetRange(range);
        light->SetCastShadows(castShadows);
        matrix44 m;
        // Only the position is set, so the light's z axis stays +z. For a directional light that
        // axis decides which way shadows sweep.
        m.set_translation(pos);
        light->SetTransform(m);
        this->level->AttachEntity(light);
        return light;
    }

    // Looks in the list of a alone. A link kept on both sides needs two calls with the entities
    // swapped.
    static bool Linked(Entity* a, int linkType, Entity* b)
    {
        for (int i = 0; i < a->GetNumLinks(linkType); i++)
        {
            if (a->GetLinkAt(linkType, i) == b)
            {
                return true;
            }
        }
        return false;
    }

    static uint32_t Flags(Entity* e)
    {
        // Other render flags are masked out, so a test can compare the result with exactly the
        // bits it expects.
        return e->GetRenderContext().GetFlags() & (zRenderContext::ShapeVisible | zRenderContext::ShadowVisible);
    }

    void Remove(Entity* e)
    {
        this->level->RemoveEntity(e);
    }

    Ptr<Graphics::Level> level;
};

TEST_F(VisibilityTest, TheCameraSeesTheShapesInItsViewAndLinksThemBothWays)
{
    // With the camera at z = 20 looking towards -z, the first shape is 20 units ahead, the second
    // 20 behind, the third 110 ahead and so past the 100 unit limit, and the fourth 10 ahead but
    // 60 to the side.
    Ptr<Entity> ahead = this->Shape(vector3(0.0f, 0.0f, 0.0f));
    Ptr<Entity> behind = this->Shape(vector3(0.0f, 0.0f, 40.0f));
    Ptr<Entity> beyondFar = this->Shape(vector3(0.0f, 0.0f, -90.0f));
    Ptr<Entity> aside = this->Shape(vector3(60.0f, 0.0f, 10.0f));
    // in a cell of its own wholly behind the camera
    Ptr<Entity> farBehind = this->Shape(vector3(150.0f, 0.0f, 150.0f));
    Graphics::CameraEntity* camera = this->level->GetCamera();

    this->level->UpdateVisibility();

    EXPECT_TRUE(Linked(camera, Entity::CameraLink, ahead));
    EXPECT_TRUE(Linked(ahead, Entity::CameraLink, camera));
    EXPECT_EQ(uint32_t(zRenderContext::ShapeVisible | zRenderContext::ShadowVisible), Flags(ahead));
    EXPECT_EQ(0, behind->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(0, beyondFar->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(0, aside->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(1, camera->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(1, ServerLink::GetCounter(ServerLink::ShapesVisible));
    EXPECT_GT(ServerLink::GetCounter(ServerLink::CellsOutsideCamera), 0);

    // links are rebuilt from scratch each frame
    matrix44 m;
    // At z = 60 the shape is now behind the camera, so links left over from the first pass would
    // show.
    m.set_translation(vector3(0.0f, 0.0f, 60.0f));
    ahead->SetTransform(m);
    this->NextFrame(1.0);
    this->level->UpdateVisibility();
    EXPECT_EQ(0, camera->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(0, ahead->GetNumLinks(Entity::CameraLink));
    for (Entity* e : {ahead.get(), behind.get(), beyondFar.get(), aside.get(), farBehind.get()})
    {
        this->Remove(e);
    }
}

TEST_F(VisibilityTest, APointLightLightsOnlyTheShapesItsRangeReaches)
{
    Ptr<Entity> near = this->Shape(vector3(0.0f, 0.0f, 0.0f));
    Ptr<Entity> far = this->Shape(vector3(8.0f, 0.0f, -10.0f));
    // The light reaches 5 units around (0, 3, 0), down to y = -2, and so takes in the box at the
    // origin. The other shape begins at x = 7.5, out of reach but still in view.
    Ptr<LightEntity> light = this->Light(zLight::Point, vector3(0.0f, 3.0f, 0.0f), 5.0f, false);

    this->level->UpdateVisibility();

    EXPECT_TRUE(Linked(this->level->GetCamera(), Entity::CameraLink, light));
    EXPECT_TRUE(Linked(light, Entity::LightLink, near));
    EXPECT_TRUE(Linked(near, Entity::LightLink, light));
    EXPECT_FALSE(Linked(far, Entity::LightLink, light));
    EXPECT_TRUE(Linked(this->level->GetCamera(), Entity::CameraLink, far));
    EXPECT_EQ(1, ServerLink::GetCounter(ServerLink::LightVisible));
    // One shape is lit and two are visible: being seen does not depend on being lit.
    EXPECT_EQ(1, ServerLink::GetCounter(ServerLink::ShapesLit));
    EXPECT_EQ(2, ServerLink::GetCounter(ServerLink::ShapesVisible));
    this->Remove(near);
    this->Remove(far);
    this->Remove(light);
}

TEST_F(VisibilityTest, ADirectionalLightLightsEveryShapeTheCameraCouldSee)
{
    Ptr<Entity> a = this->Shape(vector3(0.0f, 0.0f, 0.0f));
    Ptr<Entity> b = this->Shape(vector3(-30.0f, 0.0f, -60.0f));
    // Range and position would not reach either shape, at 1 unit around y = 50; a directional
    // light is not limited by them.
    Ptr<LightEntity> sun = this->Light(zLight::Directional, vector3(0.0f, 50.0f, 0.0f), 1.0f, false);

    this->level->UpdateVisibility();

    EXPECT_TRUE(Linked(a, Entity::LightLink, sun));
    EXPECT_TRUE(Linked(b, Entity::LightLink, sun));
    this->Remove(a);
    this->Remove(b);
    this->Remove(sun);
}

TEST_F(VisibilityTest, ALightOutsideTheViewLightsNothingEvenWhereItsRangeReachesASeenShape)
{
    // a long wall runs across the view; the light sits at its far end, out of the view
    this->WriteBox("test/wall", vector3(0.0f, 0.0f, 0.0f), vector3(60.0f, 1.0f, 0.5f));
    Ptr<Entity> wall = Entity::Create();
    wall->SetResourceName("test/wall");
    matrix44 m;
    m.set_translation(vector3(0.0f, 1.0f, -10.0f));
    wall->SetTransform(m);
    this->level->AttachEntity(wall);
    // The wall reaches x = 60 and the lamp covers 54 to 60, so they overlap. At 30 units from the
    // camera the view is only about 23 units wide to each side at most, which leaves the lamp well
    // outside.
    Ptr<LightEntity> lamp = this->Light(zLight::Point, vector3(57.0f, 1.0f, -10.0f), 3.0f, false);
    // These two conditions make the case meaningful: the lamp is out of view, yet its range
    // touches the wall. Without both, missing links would prove nothing.
    ASSERT_EQ(Entity::Outside, this->level->GetCamera()->GetBoxClipStatus(lamp->GetBox()));
    ASSERT_NE(Entity::Outside, lamp->GetBoxClipStatus(wall->GetBox())) << "the lamp would light the wall";

    this->level->UpdateVisibility();

    EXPECT_TRUE(Linked(this->level->GetCamera(), Entity::CameraLink, wall));
    EXPECT_EQ(0, lamp->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(0, lamp->GetNumLinks(Entity::LightLink));
    EXPECT_EQ(0, wall->GetNumLinks(Entity::LightLink));
    // The lamp is dropped before any cell is searched on its behalf.
    EXPECT_EQ(0, ServerLink::GetCounter(ServerLink::CellsVisitedLight));
    this->Remove(wall);
    this->Remove(lamp);
}

TEST_F(VisibilityTest, AHiddenShapeGetsNoLinksAndCastsNoShadow)
{
    Ptr<Entity> hidden = this->Shape(vector3(0.0f, 0.0f, 0.0f));
    Ptr<LightEntity> sun = this->Light(zLight::Directional, vector3(0.0f, 50.0f, 0.0f), 1.0f, true);
    hidden->SetVisible(false);
    // The flags are cleared by hand beforehand, so finding them still at 0 shows that the pass did
    // not turn them on.
    hidden->SetRenderFlag(zRenderContext::ShapeVisible | zRenderContext::ShadowVisible, false);

    this->level->UpdateVisibility();

    EXPECT_EQ(0, hidden->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(0, hidden->GetNumLinks(Entity::LightLink));
    EXPECT_EQ(0u, Flags(hidden));
    EXPECT_FALSE(Linked(this->level->GetCamera(), Entity::CameraLink, hidden));
    EXPECT_EQ(0, sun->GetNumLinks(Entity::LightLink));
    this->Remove(hidden);
    this->Remove(sun);
}

TEST_F(VisibilityTest, AShapeFailingItsDistanceTestIsNeitherSeenNorLit)
{
    Ptr<Entity> shape = this->Shape(vector3(0.0f, 0.0f, 0.0f));
    // The sun casts shadows, so the test also rules out a camera link made for the shadow alone.
    Ptr<LightEntity> sun = this->Light(zLight::Directional, vector3(0.0f, 50.0f, 0.0f), 1.0f, true);
    shape->SetMaxVisibleDistance(10.0f);  // the camera is 20 away

    this->level->UpdateVisibility();

    EXPECT_EQ(0, shape->GetNumLinks(Entity::CameraLink));
    EXPECT_EQ(0, shape->GetNumLinks(Entity::LightLink));
    this->Remove(shape);
    this->Remove(sun);
}

TEST_F(VisibilityTest, AShapeOutsideTheViewWhoseShadowReachesInIsLinkedForItsShadowOnly)
{
    // a tall post just behind the camera; the sun's shadow sweeps it down the -z axis (the
    // light's z axis is +z), by its own height of 10, into the view
    this->WriteBox("test/post", vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 5.0f, 0.5f));
    Ptr<Entity> post = Entity::Create();
    post->SetResourceName("test/post");
    matrix44 m;
    // The post spans z = 21.5 to 22.5, behind the camera at 20, and is 10 units high, from y = -3
    // to 7.
    m.set_translation(vector3(0.0f, 2.0f, 22.0f));
    post->SetTransform(m);
    this->level->AttachEntity(post);
    Ptr<LightEntity> sun = this->Light(zLight::Directional, vector3(0.0f, 50.0f, 0.0f), 1.0f, true);
    ASSERT_EQ(Entity::Outside, this->level->GetCamera()->GetBoxClipStatus(post->GetBox()));

    this->level->UpdateVisibility();

    EXPECT_TRUE(Linked(this->level->GetCamera(), Entity::CameraLink, post));
    EXPECT_EQ(uint32_t(zRenderContext::ShadowVisible), Flags(post));
    // Swept by 10, the near side moves from 21.5 to 11.5, in front of the camera.
    EXPECT_LT(post->GetShadowBox().vmin.z, 13.0f);

    // without shadows from the sun the post is not linked at all
    sun->SetCastShadows(false);
    // The shadow box of the first pass is kept for its frame, so a new frame is needed for the
    // change to count.
    this->NextFrame(1.0);
    this->level->UpdateVisibility();
    EXPECT_EQ(0, post->GetNumLinks(Entity::CameraLink));
    // The sun still lights the post; what is gone is the camera link that its shadow had earned.
    EXPECT_TRUE(Linked(post, Entity::LightLink, sun));
    this->Remove(post);
    this->Remove(sun);
}

TEST_F(VisibilityTest, TheCameraForwardsTheFrameCallsToTheEntitiesItSeesOnly)
{
    Ptr<gfxtest::RecordingEntity> seen = gfxtest::RecordingEntity::Create();
    Ptr<gfxtest::RecordingEntity> unseen = gfxtest::RecordingEntity::Create();
    for (gfxtest::RecordingEntity* e : {seen.get(), unseen.get()})
    {
        e->SetResourceName("test/box");
        // NewShape is not used here, as it makes plain entities, so the script it would have
        // written must be put in place before attaching.
        this->WriteBox("test/box", vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.5f));
    }
    matrix44 m;
    m.set_translation(vector3(0.0f, 0.0f, 60.0f));
    unseen->SetTransform(m);
    this->level->AttachEntity(seen);
    this->level->AttachEntity(unseen);

    // The pass must come first, because the camera forwards its calls along the links made here.
    // The unseen entity at z = 60 is behind the camera and gets none.
    this->level->UpdateVisibility();
    this->level->GetCamera()->OnRenderBefore();
    this->level->GetCamera()->OnRenderAfter();

    EXPECT_EQ(1, seen->before);
    EXPECT_EQ(1, seen->after);
    EXPECT_EQ(0, unseen->before);
    EXPECT_EQ(0, unseen->after);
    this->Remove(seen);
    this->Remove(unseen);
}

TEST_F(VisibilityTest, ALevelWithoutShapesVisitsOnlyTheRootForThem)
{
    // SetUp attached no shape or light and cleared the counters, so whatever they show comes from
    // this single pass.
    this->level->UpdateVisibility();
    // the camera's pass for lights and for shapes finds no such entity in the whole tree
    EXPECT_EQ(0, ServerLink::GetCounter(ServerLink::CellsVisitedCamera));
    EXPECT_EQ(0, ServerLink::GetCounter(ServerLink::ShapesVisible));
}
}
