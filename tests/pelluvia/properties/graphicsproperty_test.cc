// The graphics properties over graphics and physics levels: what they make at activation (from
// the physics property activated before them, or the resource's segments), where the graphics
// go with each transform notice, hiding and showing, the states of a state object, and the
// assertions of broken use.
#include "properties/graphicsproperty.h"

#include <string>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "message/gfxsetvisible.h"
#include "message/internalswitchactivestate.h"
#include "message/updatetransform.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "properties/physicsproperty.h"
#include "properties/simplegraphicsproperty.h"
#include "properties/stategraphicsproperty.h"
#include "propertyworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using enventitytest::Row;
using gfxutiltest::ExpectNear;
using propertytest::Attached;
using propertytest::GraphicsOf;
using propertytest::PhysicsOf;

// Each test makes an entity from a row and a list of property names, then steers it purely by
// messages and reads back its graphics entities. The order of the names is the order of
// activation, and it decides what the graphics are built from: a physics property placed earlier
// supplies bodies to follow, otherwise the resource's own segments are used. Many tests move the
// physics body to one place and send a notice with another matrix, so the final position tells
// which of the two the graphics obeyed. Hiding works differently for plain and for state graphics,
// and both forms are covered.
class GraphicsPropertyTest : public propertytest::PropertyWorldTest
{
protected:
    // The message goes straight into the entity's HandleMessage, so callers can check positions on
    // the next line. It does not move the physics body; tests that want that call SetTransform on
    // the body first.
    static void Notify(Game::Entity* entity, const matrix44& m)
    {
        Ptr<Message::UpdateTransform> msg = Message::UpdateTransform::Create();
        msg->SetMatrix(m);
        entity->HandleMessage(msg);
    }
    static void Show(Game::Entity* entity, bool visible)
    {
        Ptr<Message::GfxSetVisible> msg = Message::GfxSetVisible::Create();
        msg->SetVisible(visible);
        entity->HandleMessage(msg);
    }
    static void Switch(Game::Entity* entity, const char* state)
    {
        Ptr<Message::InternalSwitchActiveState> msg = Message::InternalSwitchActiveState::Create();
        msg->SetStateName(state);
        entity->HandleMessage(msg);
    }
};

TEST_F(GraphicsPropertyTest, WithoutPhysicsTheGraphicsFollowTheNoticesMatrix)
{
    // The second string is the graphics resource and the third the physics one. With the third
    // left empty, the matrix of the notice is the only source of position.
    Game::Entity* entity = this->Make({"rock_1", "scenery/rock", "", Place(vector3(2.0f, 0.0f, 3.0f), 30.0f)},
                                      {"GraphicsProperty"});
    zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
    ASSERT_EQ(1, gfx.Size());
    EXPECT_EQ("scenery/rock", std::string(gfx[0]->GetResourceName().Get()));
    EXPECT_NE(nullptr, gfx[0]->GetCell());
    ExpectNear(Place(vector3(2.0f, 0.0f, 3.0f), 30.0f), gfx[0]->GetTransform(), "at Transform");
    const matrix44 to = Place(vector3(-1.0f, 0.5f, 4.0f), 120.0f);
    Notify(entity, to);
    ExpectNear(to, gfx[0]->GetTransform(), "moved");
}

TEST_F(GraphicsPropertyTest, WithEnabledPhysicsTheGraphicsFollowTheBodiesNotTheMatrix)
{
    Game::Entity* entity = this->Make(Crate(Place(vector3(1.0f, 0.0f, 1.0f))), {"PhysicsProperty", "GraphicsProperty"});
    Physics::Entity* body = PhysicsOf(entity)->GetPhysicsEntity();
    ASSERT_NE(nullptr, body);
    zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
    ASSERT_EQ(1, gfx.Size());
    // made for the body: the resource's node its body names
    EXPECT_EQ("scenery/crate/model", std::string(gfx[0]->GetResourceName().Get()));

    // The body and the notice disagree on purpose. The crate's graphics stand 0.3 above the
    // physics entity's origin, so a body at height 1.0 gives 1.3, while obeying the notice would
    // give a height of about 9.
    body->SetTransform(Place(vector3(4.0f, 1.0f, -2.0f)));
    Notify(entity, Place(vector3(9.0f, 9.0f, 9.0f)));
    ExpectNear(Place(vector3(4.0f, 1.3f, -2.0f)), gfx[0]->GetTransform(), "at the body");
}

TEST_F(GraphicsPropertyTest, WithDisabledPhysicsTheGraphicsStay)
{
    Game::Entity* entity = this->Make(Crate(Place(vector3(1.0f, 0.0f, 1.0f))), {"PhysicsProperty", "GraphicsProperty"});
    zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
    const matrix44 before = gfx[0]->GetTransform();
    // With physics off, the graphics take neither the body's place nor the matrix of the notice,
    // so the transform read beforehand must still hold.
    PhysicsOf(entity)->DisablePhysics();
    Notify(entity, Place(vector3(9.0f, 9.0f, 9.0f)));
    ExpectNear(before, gfx[0]->GetTransform(), "not moved");
    PhysicsOf(entity)->EnablePhysics();
}

TEST_F(GraphicsPropertyTest, PhysicsActivatedAfterTheGraphicsLeavesThemSegmentsThatFollowTheBodyAsAWhole)
{
    struct Case
    {
        const char* what;
        // The lists are braced in place inside cases, so their backing arrays live as long as
        // cases does. A list assigned from a temporary later on would dangle.
        std::initializer_list<const char*> properties;
        const char* resource;   // of the one graphics entity
    };
    const Case cases[] = {
        {"physics first: one graphics entity per body", {"PhysicsProperty", "GraphicsProperty"}, "scenery/crate/model"},
        {"graphics first: the resource's segments", {"GraphicsProperty", "PhysicsProperty"}, "scenery/crate"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Game::Entity* entity = this->Make(Crate(Place(vector3(0.0f, 0.0f, 0.0f))), c.properties);
        zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
        ASSERT_EQ(1, gfx.Size());
        EXPECT_EQ(c.resource, std::string(gfx[0]->GetResourceName().Get()));
        // either way the graphics go where the physics puts them
        Physics::Entity* body = PhysicsOf(entity)->GetPhysicsEntity();
        ASSERT_NE(nullptr, body);
        body->SetTransform(Place(vector3(2.0f, 0.0f, 5.0f)));
        Notify(entity, Place(vector3(9.0f, 9.0f, 9.0f)));
        // The expected place depends on the order of activation. Physics first gives a piece made
        // for the body, at (2, 0.3, 5); graphics first gives the whole resource at the physics
        // entity's own transform, (2, 0, 5), without the 0.3 offset.
        const bool segments = std::string(c.resource) == "scenery/crate";
        ExpectNear(segments ? body->GetTransform() : Place(vector3(2.0f, 0.3f, 5.0f)), gfx[0]->GetTransform(),
                   "with the body");
        // Both rounds use the same crate row, so the first crate leaves the world before the
        // second one is made.
        this->entities->RemoveEntity(entity);
    }
}

TEST_F(GraphicsPropertyTest, HidingKeepsPlainGraphicsInTheLevel)
{
    Game::Entity* entity = this->Make({"rock_1", "scenery/rock", "", Place(vector3(0.0f, 0.0f, 0.0f))},
                                      {"GraphicsProperty"});
    zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
    // For plain graphics hiding only clears the visible flag; the entity keeps its cell. State
    // graphics do the opposite, as the gate test shows.
    Show(entity, false);
    EXPECT_FALSE(gfx[0]->GetVisible());
    EXPECT_NE(nullptr, gfx[0]->GetCell());
    Show(entity, true);
    EXPECT_TRUE(gfx[0]->GetVisible());
}

TEST_F(GraphicsPropertyTest, AGateShowsOneStateAtATime)
{
    // The state physics property has to come first, because the state graphics take their pieces
    // from its body. Without one they log a complaint and show nothing.
    Game::Entity* gate = this->Make(Gate(Place(vector3(3.0f, 0.0f, -3.0f))), {"StatePhysicsProperty", "StateGraphicsProperty"});
    // a search for graphics properties finds the state graphics; its entities come by message
    Game::Property* found = gate->FindProperty(Properties::GraphicsProperty::RTTI);
    ASSERT_NE(nullptr, found);
    EXPECT_TRUE(found->IsA(Properties::StateGraphicsProperty::RTTI));
    Properties::StateGraphicsProperty* prop = static_cast<Properties::StateGraphicsProperty*>(found);
    zArray<Ptr<Graphics::Entity>> all = GraphicsOf(gate);
    // All nine pieces exist from activation on, whatever the state. Switching merely changes which
    // three of them are attached, so this array stays valid for every step below.
    ASSERT_EQ(9, all.Size());   // three pieces in each of three states, the states by name

    using Names = std::vector<std::string>;
    // The names are compared as a sequence, so the order left, right, latch matters as well as the
    // set.
    const Names closed{"scenery/gate/model/closed/left", "scenery/gate/model/closed/right",
                       "scenery/gate/model/closed/latch"};
    const Names open{"scenery/gate/model/open/left", "scenery/gate/model/open/right", "scenery/gate/model/open/latch"};
    EXPECT_EQ("closed", std::string(prop->GetActiveState().Get()));   // the first state by name
    EXPECT_EQ(closed, Attached(all));

    struct Step
    {
        const char* what;
        const char* state;   // switched to, when set
        int visible;         // -1: unchanged, else shown (1) or hidden (0)
        const char* active;
        Names attached;
    };
    // The steps build on each other and cannot be reordered freely. The fourth switches to closed
    // while the gate is hidden, and only the fifth proves that the switch was remembered: showing
    // brings back the closed pieces, not the open ones that were attached before hiding.
    const Step steps[] = {
        {"switching swaps the sets", "open", -1, "open", open},
        {"an unknown state changes nothing", "ajar", -1, "open", open},
        {"hiding takes every set out", nullptr, 0, "open", {}},
        {"a switch while hidden only changes the state", "closed", -1, "closed", {}},
        {"showing puts back the active state alone", nullptr, 1, "closed", closed},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // A null state means that no switch is sent. If a step ever set both fields, the switch
        // would go out before the show or hide message.
        if (step.state)
        {
            Switch(gate, step.state);
        }
        if (step.visible >= 0)
        {
            Show(gate, step.visible == 1);
        }
        EXPECT_EQ(step.active, std::string(prop->GetActiveState().Get()));
        EXPECT_EQ(step.attached, Attached(all));
    }
    // State graphics are hidden by taking them out of the level, not by the visible flag. The flag
    // must therefore read true on all nine, including the six pieces of the inactive states.
    for (int i = 0; i < all.Size(); i++)
    {
        EXPECT_TRUE(all[i]->GetVisible()) << i;
    }
}

TEST_F(GraphicsPropertyTest, AStateObjectsGraphicsStandAtTheBodiesOfItsActiveState)
{
    const matrix44 place = Place(vector3(3.0f, 0.0f, -3.0f), 90.0f);
    Game::Entity* gate = this->Make(Gate(place), {"StatePhysicsProperty", "StateGraphicsProperty"});
    // The switch comes before the body moves, so that the open leaf belongs to the active state
    // when the notice arrives.
    Switch(gate, "open");
    Physics::Entity* body = PhysicsOf(gate)->GetPhysicsEntity();
    ASSERT_NE(nullptr, body);
    // the open gate's left leaf: its body's initial place (-0.5, 0.5, -0.25), turned 90 degrees
    // about y, on the body's new place
    const matrix44 moved = Place(vector3(-6.0f, 0.0f, 1.0f), 90.0f);
    body->SetTransform(moved);
    // The matrix is a decoy here too: the leaf must be found by the body and not near (9, 9, 9).
    Notify(gate, Place(vector3(9.0f, 9.0f, 9.0f)));
    zArray<Ptr<Graphics::Entity>> all = GraphicsOf(gate);
    for (int i = 0; i < all.Size(); i++)
    {
        if (std::string(all[i]->GetResourceName().Get()) == "scenery/gate/model/open/left")
        {
            // The order of these calls matters. Turning before translating leaves the leaf's
            // offset unturned by its own rotation, and multiplying by moved last carries the
            // finished local place along with the body.
            matrix44 expected;
            expected.rotate_y(3.14159265f / 2.0f);
            expected.translate(vector3(-0.5f, 0.5f, -0.25f));
            expected *= moved;
            ExpectNear(expected, all[i]->GetTransform(), "open left leaf");
            // Leaving at the first match means that the end of the loop is reached only when no
            // piece had the name. The failure there keeps a missing leaf from passing unnoticed.
            return;
        }
    }
    ADD_FAILURE() << "no graphics entity of the open left leaf";
}

TEST_F(GraphicsPropertyTest, WithoutAStateBodyAStateObjectShowsNothing)
{
    Row gate = Gate(Place(vector3(0.0f, 0.0f, 0.0f)));
    // The graphics name of the row stays valid and only the physics is changed, so the empty
    // result comes from the missing state body and not from the graphics resource.
    gate.physics = "scenery/nothing";
    Game::Entity* entity = this->Make(gate, {"StatePhysicsProperty", "StateGraphicsProperty"});
    EXPECT_TRUE(this->log.Contains("has no state body (a state physics property before it); it shows nothing"));
    EXPECT_EQ(0, GraphicsOf(entity).Size());
    // Later messages must be harmless as well: neither a switch nor a show request may bring
    // graphics into being after an activation that found no body.
    Switch(entity, "open");
    Show(entity, true);
    EXPECT_EQ(0, GraphicsOf(entity).Size());
}

TEST_F(GraphicsPropertyTest, AnEntityWithoutGraphicsShowsNothing)
{
    Game::Entity* entity = this->Make({"ghost", "", "", Place(vector3(0.0f, 0.0f, 0.0f))}, {"GraphicsProperty"});
    EXPECT_TRUE(this->log.Contains("has no 'Graphics'; it shows nothing"));
    EXPECT_EQ(0, GraphicsOf(entity).Size());
    // Nothing is checked after this notice; the test just needs it to be handled without failing
    // when there are no graphics to move.
    Notify(entity, Place(vector3(1.0f, 0.0f, 0.0f)));
}

TEST_F(GraphicsPropertyTest, ASimpleGraphicsPropertyShowsTheWholeResourceAtTheNoticesMatrix)
{
    Game::Entity* entity =
        this->Make(Crate(Place(vector3(1.0f, 0.0f, 2.0f))), {"PhysicsProperty", "SimpleGraphicsProperty"});
    // The property is looked up by its own class, which gives access to GetGraphicsEntity, so no
    // message is needed to fetch its single entity.
    Properties::SimpleGraphicsProperty* prop = static_cast<Properties::SimpleGraphicsProperty*>(
        entity->FindProperty(Properties::SimpleGraphicsProperty::RTTI));
    Graphics::Entity* gfx = prop->GetGraphicsEntity();
    // the whole resource, whatever the physics
    EXPECT_EQ("scenery/crate", std::string(gfx->GetResourceName().Get()));
    ExpectNear(Place(vector3(1.0f, 0.0f, 2.0f)), gfx->GetTransform(), "at Transform");
    const matrix44 to = Place(vector3(-2.0f, 0.0f, 0.0f), 10.0f);
    // An active physics property stands before this one and its body is not moved, yet the
    // graphics go to the notice's matrix. GraphicsProperty in the same position would have
    // followed the body.
    Notify(entity, to);
    ExpectNear(to, gfx->GetTransform(), "moved");
}

TEST_F(GraphicsPropertyTest, BrokenUseIsAnAssertion)
{
    // a simple graphics property on an entity without "Transform" (one without attributes)
    Ptr<Game::Entity> bare = Game::Entity::Create();
    Ptr<Properties::SimpleGraphicsProperty> simple = Properties::SimpleGraphicsProperty::Create();
    bare->AttachProperty(simple);
    // OnActivate is called directly because the bare entity is never attached to the world, which
    // would otherwise activate its properties.
    EXPECT_ENGINE_DEATH(simple->OnActivate(),
                        testenv::AssertionRegex("this->GetEntity()->HasAttr(Attr::Transform)",
                                                "properties/simplegraphicsproperty.cc"));
    bare->RemoveProperty(simple);

    // a graphics property handed no message
    Game::Entity* entity = this->Make({"rock_1", "scenery/rock", "", Place(vector3(0.0f, 0.0f, 0.0f))},
                                      {"GraphicsProperty"});
    // Only one property was asked for, so index 0 is the graphics property.
    Game::Property* prop = entity->GetProperties()[0];
    EXPECT_ENGINE_DEATH(prop->HandleMessage(nullptr),
                        testenv::AssertionRegex("msg", "properties/graphicsproperty.cc"));
    // and destroyed while it still holds its graphics entities
    Properties::GraphicsProperty* graphics = static_cast<Properties::GraphicsProperty*>(prop);
    // The entity still holds the property, so dropping a pointer here would not destroy it, and
    // the destructor is called by name. The call must not take effect in the running test, where
    // the entity goes on using the property until the fixture takes it down.
    EXPECT_ENGINE_DEATH(graphics->~GraphicsProperty(),
                        testenv::AssertionRegex("this->graphicsEntities.Size() == 0",
                                                "properties/graphicsproperty.cc"));
}
}
