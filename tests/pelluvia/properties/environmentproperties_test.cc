// The shared environment entity's two properties over a graphics level and a physics level:
// what joins the levels with each entry, the transforms kept relative to each object, what
// deactivation takes out again, and the assertions of broken calls.
#include <gtest/gtest.h>

#include "pelluvia/util/gfxutilfixture.h"
#include "physics/boxshape.h"
#include "physics/level.h"
#include "properties/environmentcollideproperty.h"
#include "properties/environmentgraphicsproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using gfxutiltest::ExpectNear;
using Properties::EnvironmentCollideProperty;
using Properties::EnvironmentGraphicsProperty;

// These tests drive the two environment properties the way a level load does: activate, add
// entries under an id, read them back, deactivate. Activated creates a property and parks it in
// one of the fixture's slots, so the raw pointer it hands out stays good for the whole test. The
// tests keep their own arrays of entities and shapes, and look at those after deactivation to see
// what left the levels. A property must be deactivated before its last reference goes, and
// TearDown sees to that for whatever a test left active.
class EnvironmentPropertiesTest : public gfxutiltest::GfxUtilTest
{
protected:
    // Dropping a property that still holds entries is an assertion, so an active one is
    // deactivated before its slot is cleared. Both slots are emptied before the base fixture goes
    // down.
    void TearDown() override
    {
        for (Ptr<Game::Property>* prop : {&this->graphics, &this->collide})
        {
            // A test may fill just one slot or have deactivated its property already, so both
            // cases are skipped here.
            if (prop->isvalid() && (*prop)->IsActive())
            {
                (*prop)->OnDeactivate();
            }
            *prop = 0;
        }
        gfxutiltest::GfxUtilTest::TearDown();
    }

    // an active property of the class
    template<class T> T* Activated(Ptr<Game::Property>& slot)
    {
        Ptr<T> prop = T::Create();
        prop->OnActivate();
        // The slot takes its own reference before the local Ptr goes out of scope. Without it the
        // property would be destroyed on return and the raw pointer would dangle.
        slot = prop.get();
        return prop.get();
    }

    // a unit box shape at the transform, not attached
    static Ptr<Physics::Shape> Box(const matrix44& at)
    {
        Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
        box->SetSize(vector3(1.0f, 1.0f, 1.0f));
        box->SetTransform(at);
        return box.get();
    }

    // the object's transform: turned and moved, so that a relative transform differs from both
    const matrix44 Object = Place(vector3(4.0f, 1.0f, -2.0f), 60.0f);
    // Both slots are typed as the base class so that TearDown can walk them in one loop.
    Ptr<Game::Property> graphics;
    Ptr<Game::Property> collide;
};

TEST_F(EnvironmentPropertiesTest, GraphicsJoinTheLevelWithTransformsRelativeToTheirObject)
{
    EnvironmentGraphicsProperty* prop = this->Activated<EnvironmentGraphicsProperty>(this->graphics);
    zArray<Ptr<Graphics::Entity>> gfx;
    gfx.Append(this->NewShape(vector3(5.0f, 1.0f, -2.0f)));
    gfx.Append(this->NewShape(vector3(3.0f, 2.0f, 0.5f)));
    // Having no cell beforehand is what lets the later cell check prove that AddGraphics did the
    // attaching.
    ASSERT_EQ(nullptr, gfx[0]->GetCell());
    prop->AddGraphics("|Level|Environment|hut", Object, gfx);

    EXPECT_TRUE(prop->HasGraphics("|Level|Environment|hut"));
    EXPECT_FALSE(prop->HasGraphics("|Level|Environment|shed"));
    const zArray<Ptr<Graphics::Entity>>& kept = prop->GetGraphics("|Level|Environment|hut");
    const zArray<matrix44>& relative = prop->GetRelativeTransforms("|Level|Environment|hut");
    ASSERT_EQ(2, kept.Size());
    ASSERT_EQ(2, relative.Size());
    // The first entity is asked for one unit along x from the object, (5, 1, -2) against (4, 1,
    // -2). Its relative transform therefore carries an offset of length 1, turned back by the
    // object's 60 degrees.
    for (int i = 0; i < kept.Size(); i++)
    {
        EXPECT_EQ(gfx[i].get(), kept[i].get());
        EXPECT_NE(nullptr, kept[i]->GetCell());
        // placed on the object, the relative transform gives the entity's own again
        ExpectNear(gfx[i]->GetTransform(), relative[i] * Object, "relative times object");
    }

    // The checks after this use gfx, whose references keep the entities alive. The arrays kept and
    // relative are not read any more, since they may refer to storage that deactivation empties.
    prop->OnDeactivate();
    EXPECT_EQ(0, prop->GetNumEntries());
    EXPECT_EQ(nullptr, gfx[0]->GetCell());
    EXPECT_EQ(nullptr, gfx[1]->GetCell());
}

TEST_F(EnvironmentPropertiesTest, ShapesJoinThePhysicsLevelUntilDeactivation)
{
    EnvironmentCollideProperty* prop = this->Activated<EnvironmentCollideProperty>(this->collide);
    Physics::Level* level = this->physicsServer->GetLevel();
    // Counts are compared against this starting value, so shapes already in the level do not
    // matter.
    const int before = level->GetNumShapes();
    zArray<Ptr<Physics::Shape>> hut;
    // This box shares the object's 60 degree turn and sits half a unit off it, so its relative
    // transform is a shift without a turn. The next box is given no angle, so its relative
    // transform must undo the object's turn as well.
    hut.Append(Box(Place(vector3(4.0f, 1.5f, -2.0f), 60.0f)));
    hut.Append(Box(Place(vector3(6.0f, 0.5f, -1.0f))));
    zArray<Ptr<Physics::Shape>> well;
    well.Append(Box(Place(vector3(-3.0f, 0.5f, 7.0f))));
    prop->AddShapes("hut", Object, hut);
    prop->AddShapes("well", Place(vector3(-3.0f, 0.0f, 7.0f)), well);

    // Two shapes of the hut and one of the well make three, while the entries are counted by id
    // and make two.
    EXPECT_EQ(before + 3, level->GetNumShapes());
    EXPECT_EQ(2, prop->GetNumEntries());
    EXPECT_FALSE(prop->HasShapes("shed"));
    const zArray<matrix44>& relative = prop->GetRelativeTransforms("hut");
    ASSERT_EQ(2, relative.Size());
    for (int i = 0; i < hut.Size(); i++)
    {
        EXPECT_EQ(hut[i].get(), prop->GetShapes("hut")[i].get());
        EXPECT_TRUE(hut[i]->IsAttached());
        ExpectNear(hut[i]->GetTransform(), relative[i] * Object, "relative times object");
    }

    prop->OnDeactivate();
    EXPECT_EQ(0, prop->GetNumEntries());
    EXPECT_EQ(before, level->GetNumShapes());
    // One shape of each entry is checked, because a single deactivation has to clear both ids.
    EXPECT_FALSE(hut[0]->IsAttached());
    EXPECT_FALSE(well[0]->IsAttached());
}

TEST_F(EnvironmentPropertiesTest, BrokenCallsAreAssertions)
{
    EnvironmentGraphicsProperty* gfxProp = this->Activated<EnvironmentGraphicsProperty>(this->graphics);
    EnvironmentCollideProperty* collideProp = this->Activated<EnvironmentCollideProperty>(this->collide);
    // The expected text holds the asserted condition and its source file, so rewording an
    // assertion or moving it to another file fails this test.
    const std::string gfxFile = "properties/environmentgraphicsproperty.cc";
    const std::string collideFile = "properties/environmentcollideproperty.cc";
    EXPECT_ENGINE_DEATH(gfxProp->AddGraphics("", Object, zArray<Ptr<Graphics::Entity>>()),
                        testenv::AssertionRegex("id.IsValid()", gfxFile));
    EXPECT_ENGINE_DEATH(gfxProp->HasGraphics(""), testenv::AssertionRegex("id.IsValid()", gfxFile));
    // HasGraphics answers false for an id that was not added, whereas GetGraphics asserts, so
    // callers have to ask first.
    EXPECT_ENGINE_DEATH(gfxProp->GetGraphics("shed"), testenv::AssertionRegex("this->entries.Contains(id)", gfxFile));
    EXPECT_ENGINE_DEATH(collideProp->AddShapes("", Object, zArray<Ptr<Physics::Shape>>()),
                        testenv::AssertionRegex("id.IsValid()", collideFile));

    zArray<Ptr<Physics::Shape>> shapes;
    shapes.Append(Box(Object));
    // This entry serves two checks: the repeated id below, which is refused even with a new shape,
    // and the destruction of a property that still holds something.
    collideProp->AddShapes("hut", Object, shapes);
    zArray<Ptr<Physics::Shape>> again;
    again.Append(Box(Object));
    EXPECT_ENGINE_DEATH(collideProp->AddShapes("hut", Object, again),
                        testenv::AssertionRegex("!this->entries.Contains(id)", collideFile));

    // a property that still holds entries must not be destroyed: deactivation comes first
    EXPECT_ENGINE_DEATH(this->collide = 0, testenv::AssertionRegex("this->entries.Size() == 0", collideFile));
    zArray<Ptr<Graphics::Entity>> gfx;
    gfx.Append(this->NewShape(vector3(0.0f, 0.0f, 0.0f)));
    gfxProp->AddGraphics("hut", Object, gfx);
    // The slot holds the last reference, so clearing it would run the destructor. The assertion
    // must not take effect in the running test itself, because TearDown still has to deactivate
    // both properties.
    EXPECT_ENGINE_DEATH(this->graphics = 0, testenv::AssertionRegex("this->entries.Size() == 0", gfxFile));
}
}
