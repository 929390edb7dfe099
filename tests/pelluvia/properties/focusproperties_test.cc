// The focus properties as data names them: blueprints create them by class name, and rows and
// saved games carry their attributes by name.
#include <gtest/gtest.h>

#include "attr/attrid.h"
#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "properties/cameraproperty.h"
#include "properties/chasecameraproperty.h"
#include "properties/cutscenecameraproperty.h"
#include "properties/inputproperty.h"
#include "properties/pointnclickinputproperty.h"
#include "properties/remotecameraproperty.h"
#include "properties/simplecameraproperty.h"
#include "properties/videocameraproperty.h"

namespace
{
// The tests reach the focus properties and their attributes through strings alone, as loaded data
// would, and compare the result with the compiled classes and expected defaults. Each test runs
// with a kernel server of its own, created before the body and deleted after it. A renamed class
// or attribute, or a changed default, shows up here.
class FocusPropertiesTest : public testing::Test
{
protected:
    void SetUp() override { this->kernel = new zKernelServer; }
    void TearDown() override { delete this->kernel; }

    // The fixture owns this raw pointer: SetUp creates the server and TearDown deletes it, so
    // objects made in a test body must be local to it.
    zKernelServer* kernel = nullptr;
};

TEST_F(FocusPropertiesTest, BluePrintsCreateThemByClassName)
{
    struct Case
    {
        const char* className;
        // The class is named a second time through its RTTI, so a name registered for an unrelated
        // class fails the comparison.
        const Foundation::Rtti* rtti;
        bool isCamera;
    };
    const Case cases[] = {
        {"Properties::InputProperty", &Properties::InputProperty::RTTI, false},
        {"Properties::CameraProperty", &Properties::CameraProperty::RTTI, true},
        {"Properties::VideoCameraProperty", &Properties::VideoCameraProperty::RTTI, true},
        {"Properties::ChaseCameraProperty", &Properties::ChaseCameraProperty::RTTI, true},
        {"Properties::SimpleCameraProperty", &Properties::SimpleCameraProperty::RTTI, true},
        {"Properties::CutsceneCameraProperty", &Properties::CutsceneCameraProperty::RTTI, true},
        {"Properties::RemoteCameraProperty", &Properties::RemoteCameraProperty::RTTI, true},
        {"Properties::PointNClickInputProperty", &Properties::PointNClickInputProperty::RTTI, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        Ptr<Foundation::RefCounted> object = Foundation::Factory::Instance()->Create(c.className);
        EXPECT_TRUE(object->IsA(*c.rtti));
        EXPECT_TRUE(object->IsA(Game::Property::RTTI));
        // The flag is checked in both directions: VideoCameraProperty must count as a
        // CameraProperty, and PointNClickInputProperty must not.
        EXPECT_EQ(c.isCamera, object->IsA(Properties::CameraProperty::RTTI));
    }
}

TEST_F(FocusPropertiesTest, TheirAttributesAreKnownByNameWithTypeAccessAndDefault)
{
    // The id is built from the string and not taken from the compiled constant, because the lookup
    // by name is what is under test.
    Attr::AttrId inputFocus(zString("InputFocus"));
    EXPECT_EQ(Attr::BoolType, inputFocus.GetValueType());
    EXPECT_EQ(Attr::ReadWrite, inputFocus.GetAccessMode());
    EXPECT_FALSE(inputFocus.GetBoolDefault());

    // The two focus defaults differ: an entity whose row is silent gets no input focus but does
    // claim the camera.
    Attr::AttrId cameraFocus(zString("CameraFocus"));
    EXPECT_EQ(Attr::ReadWrite, cameraFocus.GetAccessMode());
    EXPECT_TRUE(cameraFocus.GetBoolDefault()) << "a camera claims the focus unless its row says otherwise";

    // Unlike the two focus attributes, this one is read-only.
    Attr::AttrId fieldOfView(zString("FieldOfView"));
    EXPECT_EQ(Attr::ReadOnly, fieldOfView.GetAccessMode());
    EXPECT_EQ(60.0f, fieldOfView.GetFloatDefault()) << "degrees";

    // These vectors are compared exactly, without a tolerance.
    EXPECT_TRUE(Attr::AttrId(zString("VideoCameraDefaultUpVec")).GetVector3Default() == vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Attr::AttrId(zString("VideoCameraCenterOfInterest")).GetVector3Default() ==
                vector3(0.0f, 0.0f, 0.0f));
}
}
