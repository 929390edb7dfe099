// Graphics entities for physics entities: one per model-linked body (found again by its link
// index), one for a composite without links, a character for a ragdoll; their names, places,
// the correction of their shared scene nodes, and the per-frame update.
#include "util/physicsgfxutil.h"

#include <gtest/gtest.h>

#include "graphics/charentity.h"
#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "physics/composite.h"
#include "physics/ragdoll.h"
#include "physics/rigidbody.h"
#include "scene/ztransformnode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using Util::PhysicsGfxUtil;
using gfxutiltest::BodySpec;
using gfxutiltest::ExpectNear;
using gfxutiltest::GfxUtilTest;

namespace
{
// Adds a crate to the common graphics fixture: its scene nodes as a resource and its bodies as a
// physics entity. The links of the bodies are node paths below the resource, such as "model/lid",
// so the names in WriteCrate and Crate have to stay in step. WriteCrate must run before anything
// loads "props/crate".
class PhysicsGfxUtilTest : public GfxUtilTest
{
protected:
    // "props/crate": a lid modelled 1 unit up and a quarter turned, a box, and the lid's shadow
    void WriteCrate()
    {
        // In these scripts "sel name" steps into a node and "sel .." back out of it. The shadow's
        // lid is raised like the lid but not turned, so the two nodes need different results after
        // the correction and a mix-up between them shows.
        this->WriteObject("props/crate", ".setlocalbox 0 0.5 0 0.5 0.5 0.5\n"
                                         "new ztransformnode model\nsel model\n"
                                         "new ztransformnode lid\nsel lid\n.setposition 0 1 0\n"
                                         ".seteuler 0 90 0\n.setlocalbox 0 0 0 0.5 0.1 0.5\nsel ..\n"
                                         "new ztransformnode box\nsel box\n.setlocalbox 0 0 0 0.5 0.5 0.5\nsel ..\n"
                                         "sel ..\n"
                                         "new ztransformnode shadow\nsel shadow\n"
                                         "new ztransformnode lid\nsel lid\n.setposition 0 1 0\nsel ..\nsel ..\n");
    }
    // a body without links, then the lid with its shadow, then the box
    Ptr<Physics::Entity> Crate(const matrix44& place)
    {
        // Bodies 1 and 2 are the linked ones, so they belong to entities 0 and 1. The lid's body
        // starts exactly where the lid's node is modelled; if one of the two is moved, the test
        // that expects an identity transform fails.
        return this->EntityOf({{"", "", Place(vector3(0, 0.5f, 0))},
                               {"model/lid", "shadow/lid", Place(vector3(0, 1, 0), 90.0f)},
                               {"model/box", "", matrix44()}},
                              place);
    }
    // Gives the resource back before the node is used, which relies on the loaded tree staying
    // cached. The tree is shared by its users, so a node changed by SetupGraphicsEntities is seen
    // changed here as well.
    zTransformNode* Node(const char* name)
    {
        Ptr<Graphics::Resource> res = this->resourceManager->LoadManagedResource(name);
        zSceneNode* node = res->GetNode();
        this->resourceManager->UnloadResource(res);
        EXPECT_TRUE(node->IsA("ztransformnode")) << name;
        return static_cast<zTransformNode*>(node);
    }
};

// CreateGraphicsEntities numbers the linked bodies in body order and stores the number in the body
// as its link index; a body without a link gets -1 and uses up no number. Links "", "model/a",
// "model/b" thus give -1, 0, 1 and two entities.
TEST_F(PhysicsGfxUtilTest, LinkedBodiesGetOneEntityEachInBodyOrder)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> links;
        int entities;
        std::vector<int> linkIndices;
    };
    const Case cases[] = {
        {"no links: one entity for the composite", {"", "", ""}, 1, {-1, -1, -1}},
        {"second and third linked", {"", "model/a", "model/b"}, 2, {-1, 0, 1}},
        {"all three linked", {"model/a", "model/b", "model/c"}, 3, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        std::vector<BodySpec> bodies;
        for (const std::string& link : c.links)
        {
            bodies.push_back({link, "", matrix44()});
        }
        Ptr<Physics::Entity> physicsEntity = this->EntityOf(bodies);
        PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(physicsEntity);
        ASSERT_EQ(c.entities, entities.Size()) << c.what;
        for (int i = 0; i < entities.Size(); i++)
        {
            EXPECT_TRUE(entities[i]->IsInstanceOf(Graphics::Entity::RTTI)) << c.what;
            // Creating the entities gives them no names yet; that is left to
            // SetupGraphicsEntities.
            EXPECT_TRUE(entities[i]->GetResourceName().IsEmpty()) << c.what;
        }
        // The index is what ties a body to its entity later, when UpdateGraphicsTransforms looks
        // up where to copy the body's transform.
        for (size_t b = 0; b < c.linkIndices.size(); b++)
        {
            EXPECT_EQ(c.linkIndices[b], physicsEntity->GetComposite()->GetBodyAt(int(b))->GetLinkIndex())
                << c.what << ", body " << b;
        }
    }
}

// The last argument of EntityOf asks for a ragdoll. Its body has no link, so only the kind of the
// composite can lead to a character here.
TEST_F(PhysicsGfxUtilTest, ARagdollIsShownByOneCharacterEntity)
{
    Ptr<Physics::Entity> physicsEntity = this->EntityOf({{"", "", matrix44()}}, matrix44(), true);
    PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(physicsEntity);
    ASSERT_EQ(1, entities.Size());
    EXPECT_TRUE(entities[0]->IsInstanceOf(Graphics::CharEntity::RTTI));
}

TEST_F(PhysicsGfxUtilTest, LinkedBodiesAreNamedPlacedAndTheirNodesCorrectedOnce)
{
    this->WriteCrate();
    // Both transforms have to be read before SetupGraphicsEntities runs, since it changes the
    // shared nodes in place and the modelled values are gone afterwards.
    const matrix44 lidModelled = this->Node("props/crate/model/lid")->GetTransform();
    const matrix44 shadowModelled = this->Node("props/crate/shadow/lid")->GetTransform();
    // Moved and turned away from the origin, so that a correction made with the body's current
    // transform in place of its initial one would give a different result.
    const matrix44 place = Place(vector3(3, 0, 4), 30.0f);
    Ptr<Physics::Entity> crate = this->Crate(place);
    PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(crate);
    ASSERT_EQ(2, entities.Size());

    // a trailing slash on the resource name gives no doubled slash
    EXPECT_TRUE(PhysicsGfxUtil::SetupGraphicsEntities("props/crate/", crate, entities, false));
    EXPECT_STREQ("props/crate/model/lid", entities[0]->GetResourceName().Get());
    EXPECT_STREQ("props/crate/shadow/lid", entities[0]->GetShadowResourceName().Get());
    EXPECT_STREQ("props/crate/model/box", entities[1]->GetResourceName().Get());
    EXPECT_TRUE(entities[1]->GetShadowResourceName().IsEmpty());
    Physics::Composite* composite = crate->GetComposite();
    // Entity 0 goes with body 1 because body 0 has no link.
    ExpectNear(composite->GetBodyAt(1)->GetTransform(), entities[0]->GetTransform(), "lid at its body");
    ExpectNear(composite->GetBodyAt(2)->GetTransform(), entities[1]->GetTransform(), "box at its body");
    // not attached: loaded, so that the nodes could be corrected
    EXPECT_FALSE(entities[0]->IsActive());
    ASSERT_NE(nullptr, entities[0]->GetResource());
    ASSERT_NE(nullptr, entities[0]->GetShadowResource());

    // the lid's node, modelled in the composite's frame, now sits at the body's origin
    matrix44 expected = lidModelled;
    expected *= composite->GetBodyAt(1)->GetInverseInitialTransform();
    // Checks the test's own data: the body's height of 1 and its quarter turn cancel those of the
    // modelled lid, which leaves the identity.
    ExpectNear(matrix44(), expected, "the modelled lid is at the body's initial place");
    ExpectNear(expected, this->Node("props/crate/model/lid")->GetTransform(), "lid node corrected");
    matrix44 expectedShadow = shadowModelled;
    // The shadow was modelled without the quarter turn, so removing the body's initial transform
    // leaves it at the origin but turned back by a quarter.
    expectedShadow *= composite->GetBodyAt(1)->GetInverseInitialTransform();
    ExpectNear(expectedShadow, this->Node("props/crate/shadow/lid")->GetTransform(), "shadow node corrected");

    // a second crate of the same resource shares the nodes: they are not corrected again
    Ptr<Physics::Entity> second = this->Crate(Place(vector3(-3, 0, 0)));
    // A second correction would remove the initial transform once more and put the lid at height
    // -1, turned back by a quarter.
    PhysicsGfxUtil::GraphicsEntities secondEntities = PhysicsGfxUtil::CreateGraphicsEntities(second);
    EXPECT_TRUE(PhysicsGfxUtil::SetupGraphicsEntities("props/crate", second, secondEntities, true));
    this->Keep(secondEntities);
    ExpectNear(expected, this->Node("props/crate/model/lid")->GetTransform(), "lid node corrected once");
    ExpectNear(expectedShadow, this->Node("props/crate/shadow/lid")->GetTransform(), "shadow corrected once");
    EXPECT_TRUE(secondEntities[0]->IsActive()) << "attached to the level";
    EXPECT_NE(nullptr, secondEntities[0]->GetCell());
}

// The body sits half a unit above the composite, so an entity placed at the body instead of the
// composite would be caught.
TEST_F(PhysicsGfxUtilTest, ACompositeWithoutLinksIsOneEntityNamedLikeTheResource)
{
    this->WriteObject("props/barrel", ".setlocalbox 0 0.5 0 0.4 0.5 0.4\n");
    // Names, place and the returned value must be the same either way; attaching may change only
    // whether the entity is active.
    for (const bool attach : {false, true})
    {
        const matrix44 place = Place(vector3(1, 0, 2), 45.0f);
        Ptr<Physics::Entity> barrel = this->EntityOf({{"", "", Place(vector3(0, 0.5f, 0))}}, place);
        PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(barrel);
        // False tells the caller that no body is linked; the crate with its linked bodies gives
        // true.
        EXPECT_FALSE(PhysicsGfxUtil::SetupGraphicsEntities("props/barrel", barrel, entities, attach));
        this->Keep(entities);
        ASSERT_EQ(1, entities.Size());
        EXPECT_STREQ("props/barrel", entities[0]->GetResourceName().Get());
        EXPECT_TRUE(entities[0]->GetShadowResourceName().IsEmpty());
        ExpectNear(place, entities[0]->GetTransform(), "at the composite");
        EXPECT_EQ(attach, entities[0]->IsActive()) << "attached only when asked";
    }
}

// An entity whose composite file is missing runs without physics: it is shown as a composite
// without bodies would be, one entity named like the resource that follows the entity.
TEST_F(PhysicsGfxUtilTest, AnEntityWithoutACompositeIsOneEntityThatFollowsIt)
{
    this->WriteObject("props/barrel", ".setlocalbox 0 0.5 0 0.4 0.5 0.4\n");
    const matrix44 place = Place(vector3(3, 0, 4), 30.0f);
    Ptr<Physics::Entity> barrel = Physics::Entity::Create();
    barrel->SetTransform(place);
    // Makes sure the case is the intended one: an entity from plain Create has no composite at
    // all, not an empty one.
    ASSERT_EQ(nullptr, barrel->GetComposite());

    PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(barrel);
    ASSERT_EQ(1, entities.Size());
    EXPECT_FALSE(entities[0]->IsA(Graphics::CharEntity::RTTI));
    EXPECT_FALSE(PhysicsGfxUtil::SetupGraphicsEntities("props/barrel", barrel, entities, true));
    this->Keep(entities);
    EXPECT_STREQ("props/barrel", entities[0]->GetResourceName().Get());
    EXPECT_TRUE(entities[0]->GetShadowResourceName().IsEmpty());
    ExpectNear(place, entities[0]->GetTransform(), "at the entity");
    EXPECT_TRUE(entities[0]->IsActive());

    // Differs from the first place in both position and turn, so a transform left over from the
    // setup cannot pass.
    const matrix44 moved = Place(vector3(-2, 0, 1), 60.0f);
    barrel->SetTransform(moved);
    EXPECT_FALSE(PhysicsGfxUtil::UpdateGraphicsTransforms(barrel, entities));
    ExpectNear(moved, entities[0]->GetTransform(), "follows the entity");
}

// The update has two ways. With linked bodies, each one's transform goes to the entity at its link
// index and the result is true. Without links, all entities get the transform of the composite and
// the result is false.
TEST_F(PhysicsGfxUtilTest, UpdateCopiesTheBodiesOrTheCompositeTransform)
{
    this->WriteCrate();
    Ptr<Physics::Entity> crate = this->Crate(matrix44());
    PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(crate);
    PhysicsGfxUtil::SetupGraphicsEntities("props/crate", crate, entities, true);
    this->Keep(entities);
    Physics::Composite* composite = crate->GetComposite();
    // The two bodies go to different places with different turns, so swapped entities, or one
    // transform used for both, would fail.
    composite->GetBodyAt(1)->SetTransform(Place(vector3(5, 1, 0), 10.0f));
    composite->GetBodyAt(2)->SetTransform(Place(vector3(6, 0, 0), 20.0f));
    EXPECT_TRUE(PhysicsGfxUtil::UpdateGraphicsTransforms(crate, entities));
    ExpectNear(Place(vector3(5, 1, 0), 10.0f), entities[0]->GetTransform(), "lid follows its body");
    ExpectNear(Place(vector3(6, 0, 0), 20.0f), entities[1]->GetTransform(), "box follows its body");

    Ptr<Physics::Entity> barrel = this->EntityOf({{"", "", matrix44()}});
    // CreateGraphicsEntities would make a single entity for this composite. Two are put together
    // by hand to show that the update goes through the whole array and not just its first entry.
    PhysicsGfxUtil::GraphicsEntities two;
    two.Append(Graphics::Entity::Create());
    two.Append(Graphics::Entity::Create());
    barrel->GetComposite()->SetTransform(Place(vector3(0, 0, 7)));
    EXPECT_FALSE(PhysicsGfxUtil::UpdateGraphicsTransforms(barrel, two));
    ExpectNear(Place(vector3(0, 0, 7)), two[0]->GetTransform(), "every entity at the composite");
    ExpectNear(Place(vector3(0, 0, 7)), two[1]->GetTransform(), "every entity at the composite");
}

// The patterns name the asserted expression and its source file, so renaming a variable such as
// linkIndex in the tool means changing the text here too.
TEST_F(PhysicsGfxUtilTest, MisuseIsFatal)
{
    this->WriteObject("props/barrel", ".setlocalbox 0 0.5 0 0.4 0.5 0.4\n");
    Ptr<Physics::Entity> barrel = this->EntityOf({{"", "", matrix44()}});
    PhysicsGfxUtil::GraphicsEntities two;
    two.Append(Graphics::Entity::Create());
    two.Append(Graphics::Entity::Create());
    // Without links there is one name to give, that of the resource, so SetupGraphicsEntities
    // accepts an array of exactly one entity and stops at two.
    EXPECT_ENGINE_DEATH(PhysicsGfxUtil::SetupGraphicsEntities("props/barrel", barrel, two, false),
                        testenv::AssertionRegex("graphicsEntities.Size() == 1", "util/physicsgfxutil.cc"));
    EXPECT_ENGINE_DEATH(PhysicsGfxUtil::CreateGraphicsEntities(0),
                        testenv::AssertionRegex("physicsEntity", "util/physicsgfxutil.cc"));

    // a linked body whose index addresses no entity
    Ptr<Physics::Entity> crate = this->EntityOf({{"model/lid", "", matrix44()}, {"model/box", "", matrix44()}});
    PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(crate);
    // The bodies keep link indices 0 and 1 while the array shrinks to size 1, so index 1 of the
    // second body is now out of range.
    entities.Erase(1);
    EXPECT_ENGINE_DEATH(PhysicsGfxUtil::UpdateGraphicsTransforms(crate, entities),
                        testenv::AssertionRegex("linkIndex >= 0 && linkIndex < graphicsEntities.Size()",
                                                "util/physicsgfxutil.cc"));

    // without a graphics level nothing can be set up
    Graphics::ServerLink::SetLevel(0);
    // The array passed is a fitting one with a single entity, so the size check above cannot be
    // what stops the call.
    EXPECT_ENGINE_DEATH(PhysicsGfxUtil::SetupGraphicsEntities("props/barrel", barrel,
                                                              PhysicsGfxUtil::CreateGraphicsEntities(barrel), false),
                        testenv::AssertionRegex("graphicsLevel", "util/physicsgfxutil.cc"));
    // The level is set through a static link that reaches beyond this test's own variables, so it
    // is put back once the check is done.
    Graphics::ServerLink::SetLevel(this->level);
}
}
