// The graphics of objects with states: one list per state node, an entity per model-linked body
// of the state's composite, the state node itself where the physics has no such state, the
// "default" entry without state nodes, the state nodes handed to the game entity, and switching.
#include "util/stategfxutil.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "physics/composite.h"
#include "physics/rigidbody.h"
#include "physics/stateentity.h"
#include "scene/ztransformnode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Util::StateGfxUtil;
using gfxutiltest::ExpectNear;
using gfxutiltest::GfxUtilTest;

// The shared fixture GfxUtilTest supplies what the tests work on: WriteObject, States, gameEntity,
// port and log. This class adds just a way to compare the keys of a result.
class StateGfxUtilTest : public GfxUtilTest
{
protected:
    static std::vector<std::string> Keys(const StateGfxUtil::StateGraphics& graphics)
    {
        std::vector<std::string> keys;
        for (int i = 0; i < graphics.Size(); i++)
        {
            keys.push_back(graphics.KeyAtIndex(i).Get());
        }
        // Sorted so that the tests do not depend on the order in which the container indexes its
        // keys; an expected list has to be written in alphabetical order.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// The model has five children. "leaf" has no state flag and "broken" has it set to false, which
// leaves "closed", "ajar" and "wide" as states. The physics knows just the first of them, so that
// one takes its entity from the body's link and the other two are shown by their own node.
TEST_F(StateGfxUtilTest, AStateThePhysicsLacksIsItsNodeWithTheShadowNamedWhenTheShadowChildHoldsIt)
{
    // the sample door has the states "closed" and "open", each one leaf linked to "model/leaf"
    this->WriteObject("props/door", "new ztransformnode model\nsel model\n"
                                    "new ztransformnode leaf\nsel leaf\n.setlocalbox 0 0 0 0.5 1 0.1\nsel ..\n"
                                    "new ztransformnode closed\nsel closed\n.setboolattr ysStateObject true\nsel ..\n"
                                    "new ztransformnode ajar\nsel ajar\n.setboolattr ysStateObject true\nsel ..\n"
                                    "new ztransformnode wide\nsel wide\n.setboolattr ysStateObject true\nsel ..\n"
                                    "new ztransformnode broken\nsel broken\n.setboolattr ysStateObject false\nsel ..\n"
                                    "sel ..\n"
                                    "new ztransformnode shadow\nsel shadow\nnew ztransformnode closed\n"
                                    "new ztransformnode wide\nsel ..\n");
    // Moved and turned, because at the origin the transform check on "ajar" could not tell a
    // placed entity from one left at its default.
    const matrix44 place = Place(vector3(1, 0, 1), 45.0f);
    Physics::StateEntity* door = this->States("door", place);
    // The name ends in a slash here, while the next two tests pass it without one. The resource
    // names expected below hold a single slash at that place.
    StateGfxUtil::StateGraphics graphics = StateGfxUtil::CreateGraphics(this->gameEntity, "props/door/", door);

    // One hand-over with one list, in the order of the nodes in the object and not sorted.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"closed", "ajar", "wide"}}), this->port->received);
    EXPECT_EQ((std::vector<std::string>{"ajar", "closed", "wide"}), Keys(graphics)) << "a false flag is no state";
    ASSERT_EQ(1, graphics["closed"].Size());
    EXPECT_STREQ("props/door/model/leaf", graphics["closed"][0]->GetResourceName().Get()) << "the body's link";
    ASSERT_EQ(1, graphics["wide"].Size());
    EXPECT_STREQ("props/door/shadow/wide", graphics["wide"][0]->GetShadowResourceName().Get());
    ASSERT_EQ(1, graphics["ajar"].Size());
    Graphics::Entity* ajar = graphics["ajar"][0];
    EXPECT_STREQ("props/door/model/ajar", ajar->GetResourceName().Get());
    ExpectNear(place, ajar->GetTransform(), "at the physics entity");
    EXPECT_EQ(nullptr, ajar->GetResource()) << "not loaded: it follows no body";
    // the shadow child has no "ajar": the state has no shadow, and showing it loads only its model
    EXPECT_TRUE(ajar->GetShadowResourceName().IsEmpty()) << ajar->GetShadowResourceName().Get();
    ajar->ValidateResource();
    EXPECT_NE(nullptr, ajar->GetResource());
    EXPECT_EQ(nullptr, ajar->GetShadowResource());
}

// A body's shadow link that names no node of the resource: the body is shown without it.
TEST_F(StateGfxUtilTest, ABodysShadowLinkTheResourceLacksIsLoggedAndLeftOff)
{
    this->WriteObject("props/gate", "new ztransformnode model\nsel model\n"
                                    "new ztransformnode leaf\nsel leaf\n.setlocalbox 0 0 0 0.5 1 0.1\nsel ..\n"
                                    "new ztransformnode closed\nsel closed\n.setboolattr ysStateObject true\nsel ..\n"
                                    "sel ..\n"
                                    "new ztransformnode shadow\nsel shadow\nnew ztransformnode post\nsel ..\n");
    Physics::StateEntity* door = this->States("door", matrix44());
    // The resource does have a shadow child, but it holds just "post", so the link fails on the
    // name inside it and not for want of a shadow child.
    door->GetStateComposite("closed")->GetBodyAt(0)->SetLinkName(Physics::RigidBody::ShadowNode, "shadow/leaf");
    // Emptied so that the check at the end sees what CreateGraphics logs and nothing from building
    // the door.
    this->log.text.clear();
    StateGfxUtil::StateGraphics graphics = StateGfxUtil::CreateGraphics(this->gameEntity, "props/gate", door);

    ASSERT_EQ(1, graphics["closed"].Size());
    Graphics::Entity* leaf = graphics["closed"][0];
    EXPECT_STREQ("props/gate/model/leaf", leaf->GetResourceName().Get());
    EXPECT_NE(nullptr, leaf->GetResource()) << "attached to its body, so loaded";
    EXPECT_TRUE(leaf->GetShadowResourceName().IsEmpty());
    EXPECT_TRUE(this->log.Contains("'props/gate' has no shadow node 'shadow/leaf'")) << this->log.text;
}

TEST_F(StateGfxUtilTest, WithoutStateNodesTheOneEntryIsDefault)
{
    // No child of "model" carries ysStateObject, which is what leads to the "default" entry,
    // although the door still has its physics states.
    this->WriteObject("props/shed", "new ztransformnode model\nsel model\n"
                                    "new ztransformnode leaf\nsel leaf\n.setlocalbox 0 0 0 0.5 1 0.1\nsel ..\nsel ..\n");
    Physics::StateEntity* door = this->States("door", Place(vector3(0, 0, 5)));
    StateGfxUtil::StateGraphics graphics = StateGfxUtil::CreateGraphics(this->gameEntity, "props/shed", door);

    EXPECT_EQ((std::vector<std::vector<std::string>>{{}}), this->port->received) << "no state nodes to hand on";
    ASSERT_EQ((std::vector<std::string>{"default"}), Keys(graphics));
    ASSERT_EQ(1, graphics["default"].Size());
    // set up by the physics graphics utility for the current composite, not attached
    EXPECT_STREQ("props/shed/model/leaf", graphics["default"][0]->GetResourceName().Get());
    EXPECT_FALSE(graphics["default"][0]->IsActive());
    // The link index is the place of the body's entity in its list, 0 for the single entity here.
    // SwitchState addresses a state's list by the same index.
    EXPECT_EQ(0, door->GetComposite()->GetBodyAt(0)->GetLinkIndex());
}

TEST_F(StateGfxUtilTest, MisuseIsFatal)
{
    Physics::StateEntity* door = this->States("door", matrix44());
    // An empty set is enough for the SwitchState call with an empty name: the check of the name
    // comes before the graphics matter.
    StateGfxUtil::StateGraphics graphics;
    // Both parts of the pattern count, the text of the asserted expression and the source file, so
    // rewording an assertion makes its case fail.
    EXPECT_ENGINE_DEATH(StateGfxUtil::CreateGraphics(this->gameEntity, "", door),
                        testenv::AssertionRegex("resourceName.IsValid()", "util/stategfxutil.cc"));
    EXPECT_ENGINE_DEATH(StateGfxUtil::SwitchState("", door, graphics),
                        testenv::AssertionRegex("stateName.IsValid()", "util/stategfxutil.cc"));
    // a linked state without its entities: the link index addresses nothing
    graphics.Add("closed", StateGfxUtil::GraphicsEntities());
    // "closed" is now a key with an empty list. Index 0 passes linkIndex >= 0, but 0 < 0 is false,
    // so the upper bound stops the call.
    door->GetStateComposite("closed")->GetBodyAt(0)->SetLinkIndex(0);
    EXPECT_ENGINE_DEATH(
        StateGfxUtil::SwitchState("closed", door, graphics),
        testenv::AssertionRegex("(linkIndex >= 0) && (linkIndex < stateGraphicsEntities.Size())", "util/stategfxutil.cc"));
}
}
