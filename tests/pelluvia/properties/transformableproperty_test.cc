// The transformable property turning a placement request into one notice that every property
// of the entity sees, itself included.
#include "properties/transformableproperty.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "message/settransform.h"
#include "message/updatetransform.h"
#include "propertyworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using enventitytest::Row;
using gfxutiltest::ExpectNear;
using propertytest::GraphicsOf;

// Fixture with builders for the two messages the tests tell apart: a request, which the property
// answers with a notice, and the notice itself. Each call creates a fresh message carrying the
// given matrix, and the tests pass it straight to the entity.
class TransformablePropertyTest : public propertytest::PropertyWorldTest
{
protected:
    static Ptr<Message::SetTransform> Request(const matrix44& m)
    {
        Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
        msg->SetMatrix(m);
        return msg;
    }
    static Ptr<Message::UpdateTransform> Notice(const matrix44& m)
    {
        Ptr<Message::UpdateTransform> msg = Message::UpdateTransform::Create();
        msg->SetMatrix(m);
        return msg;
    }
};

TEST_F(TransformablePropertyTest, SetTransformMovesTheGraphicsInTheSameCall)
{
    Game::Entity* entity =
        this->Make({"rock_1", "scenery/rock", "", Place(vector3(1.0f, 0.0f, 1.0f))},
                   {"TransformableProperty", "GraphicsProperty"});
    // Attached after Make, so the count covers what the request below causes and not the building
    // of the entity.
    propertytest::NoticeCounter* counter = this->CountNotices(entity);
    // Differs from the start (1, 0, 1) in every coordinate, so a transform left unchanged cannot
    // pass.
    const matrix44 to = Place(vector3(-3.0f, 2.0f, 4.0f), 45.0f);
    entity->HandleMessage(Request(to));
    // one notice, seen by the graphics property and stored by the transformable one
    EXPECT_EQ(1, counter->notices);
    ExpectNear(to, entity->GetMatrix44(Attr::Transform), "Transform");
    zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
    // Ends the test on a mismatch, so gfx[0] is not read from an empty array.
    ASSERT_EQ(1, gfx.Size());
    // No frame runs between the message and this check, so the graphics must have moved within
    // HandleMessage.
    ExpectNear(to, gfx[0]->GetTransform(), "graphics");
}

TEST_F(TransformablePropertyTest, ADirectNoticeWritesTheAttributeAndSendsNothingMore)
{
    Game::Entity* entity = this->Make({"rock_1", "scenery/rock", "", Place(vector3(1.0f, 0.0f, 1.0f))},
                                      {"TransformableProperty", "GraphicsProperty"});
    propertytest::NoticeCounter* counter = this->CountNotices(entity);
    const matrix44 to = Place(vector3(0.5f, 0.0f, -2.0f), 90.0f);
    // Skips the request. A property that answered a notice with another one would bring the count
    // to 2.
    entity->HandleMessage(Notice(to));
    EXPECT_EQ(1, counter->notices);   // the notice itself
    ExpectNear(to, entity->GetMatrix44(Attr::Transform), "Transform");
    ExpectNear(to, GraphicsOf(entity)[0]->GetTransform(), "graphics");
}

TEST_F(TransformablePropertyTest, ALoneTransformablePropertyStillStoresTheRequest)
{
    // With no graphics property beside it, the stored matrix can only come from the property's own
    // handling.
    Game::Entity* entity = this->Make({"marker", "", "", Place(vector3(0.0f, 0.0f, 0.0f))}, {"TransformableProperty"});
    const matrix44 to = Place(vector3(7.0f, 1.0f, 7.0f), 180.0f);
    entity->HandleMessage(Request(to));
    ExpectNear(to, entity->GetMatrix44(Attr::Transform), "Transform");
}

TEST_F(TransformablePropertyTest, ANullMessageIsAnAssertion)
{
    Game::Entity* entity = this->Make({"marker", "", "", Place(vector3(0.0f, 0.0f, 0.0f))}, {"TransformableProperty"});
    // Index 0 is the one property asked for above. Calling it directly keeps the entity's own
    // message handling out of the test.
    Game::Property* prop = entity->GetProperties()[0];
    // The pattern names both the condition and the source file, so rewording the assertion or
    // moving it to another file fails this test.
    EXPECT_ENGINE_DEATH(prop->HandleMessage(nullptr),
                        testenv::AssertionRegex("msg != 0", "properties/transformableproperty.cc"));
}
}
