// The regions of post effects: which points they hold and the names of their shapes.
#include "posteffects/entity.h"

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using PostEffects::Entity;

// a region at (10, 0, 0) scaled by (sx, sy, sz) and turned a quarter about y
Ptr<Entity> Region(Entity::ShapeType shape, const vector3& scale)
{
    Ptr<Entity> entity = Entity::Create();
    entity->SetShapeType(shape);
    matrix44 m;
    m.scale(scale);
    m.rotate_y(1.5707963f);
    m.translate(vector3(10.0f, 0.0f, 0.0f));
    entity->SetTransform(m);
    return entity;
}

TEST(PostEffectEntityTest, PointsOnTheSurfaceAreInsideAndJustBeyondItOutside)
{
    // turned a quarter about y, the scale of x lies along the world's z and that of z along x
    const struct
    {
        Entity::ShapeType shape;
        vector3 point;
        bool inside;
    } rows[] = {
        {Entity::Sphere, vector3(10.0f, 0.0f, 0.0f), true},
        {Entity::Sphere, vector3(12.0f, 0.0f, 0.0f), true},   // radius 2 along the world's x
        {Entity::Sphere, vector3(12.01f, 0.0f, 0.0f), false},
        {Entity::Sphere, vector3(10.0f, 0.0f, -4.0f), true},  // radius 4 along the world's z
        {Entity::Sphere, vector3(10.0f, 0.0f, 4.01f), false},
        {Entity::Sphere, vector3(10.0f, 1.01f, 0.0f), false},
        {Entity::Box, vector3(11.0f, 0.5f, 2.0f), true},      // a corner: half of 2, 1 and 4
        {Entity::Box, vector3(9.0f, -0.5f, -2.0f), true},
        {Entity::Box, vector3(11.01f, 0.0f, 0.0f), false},
        {Entity::Box, vector3(10.0f, 0.0f, 2.01f), false},
        {Entity::Box, vector3(10.0f, 0.51f, 0.0f), false},
        {Entity::Box, vector3(0.0f, 0.0f, 0.0f), false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << (Entity::Sphere == row.shape ? "sphere " : "box ") << row.point.x << " "
                                        << row.point.y << " " << row.point.z);
        Ptr<Entity> region = Region(row.shape, vector3(4.0f, 1.0f, 2.0f));
        EXPECT_EQ(row.inside, region->IsInside(row.point));
    }
}

TEST(PostEffectEntityTest, ShapeNamesAreSphereAndBoxAndAnyOtherIsFatal)
{
    EXPECT_EQ(Entity::Sphere, Entity::StringToShapeType("Sphere"));
    EXPECT_EQ(Entity::Box, Entity::StringToShapeType("Box"));
    EXPECT_ENGINE_DEATH(Entity::StringToShapeType("sphere"),
                        testenv::EscapeRegex("PostEffect::Entity::StringToShapeType(): invalid shape type 'sphere'!"));
    EXPECT_ENGINE_DEATH(Entity::StringToShapeType(""),
                        testenv::EscapeRegex("PostEffect::Entity::StringToShapeType(): invalid shape type ''!"));
}

TEST(PostEffectEntityTest, AnEntityIsAttachedOnceAndMustBeRemovedBeforeItDies)
{
    Ptr<Entity> entity = Entity::Create();
    entity->OnAttach();  // no sky texture named: nothing to load
    EXPECT_TRUE(entity->IsAttached());
    EXPECT_ENGINE_DEATH(entity->OnAttach(), "!this->isAttached");
    EXPECT_ENGINE_DEATH(entity = 0, "!this->isAttached");
    entity->OnRemove();
    EXPECT_FALSE(entity->IsAttached());
    EXPECT_ENGINE_DEATH(entity->OnRemove(), "this->isAttached");
}
}
