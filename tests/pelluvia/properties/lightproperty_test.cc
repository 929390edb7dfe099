// The light property's reading of its entity's light attributes, on entities of the small
// managers' world (which draws nothing: it has no graphics level); its light entity, its run-time
// changes and its flicker in a level being built; what a level's lights look like
// once they light a room is the program's frame test (tests/code/application/frame_gl_test.cc).
#include "properties/lightproperty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "kernel/zkernelserver.h"
#include "managers/entitymanager.h"
#include "message/attributesupdated.h"
#include "message/updatetransform.h"
#include "properties/entitylogname.h"
#include "propertyworld.h"
#include "support/capturinglog.h"
#include "pelluvia/managers/worldfixture.h"

namespace
{
using Properties::LightProperty;

// Each test gets its log from a local of its own, which Light() hooks up just for the attaching.
// ReadLight() can be tested here without a light entity, since it works from the entity's
// attributes alone.
class LightPropertyTest : public worldtest::WorldTest
{
protected:
    // The entities go first, while the world that the base class takes down is still standing.
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        worldtest::WorldTest::TearDown();
    }
    // an attached entity with a light property, its log kept
    Game::Entity* Light(LightProperty** prop, testenv::CapturingLog& log)
    {
        // an actor's row of the small world (tobin, loaded with the cottage) carries the light's
        // attributes: what matters here is the property, not the rows
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Actor");
        entity->SetAttrTable(this->categories->GetInstanceTable("Actor"));
        // Category, table and row are all set before AttachEntity, because attaching activates the
        // property, and that already reads the row.
        entity->SetAttrTableRowIndex(RowOf("Actor", "tobin"));
        *prop = LightProperty::Create();
        // The caller gets the property as a plain pointer, good for as long as the entity keeps
        // it: after RemoveAllEntities neither it nor the returned entity may be used.
        entity->AttachProperty(*prop);
        // The handler is in place just while the entity is attached, so the log holds what
        // activation writes. It must be taken out again before the test ends, as the log is a
        // local of the test and the kernel server would keep a pointer to a dead object.
        zKernelServer::Instance()->SetLogHandler(&log);
        this->entities->AttachEntity(entity);
        zKernelServer::Instance()->SetLogHandler(nullptr);
        return entity;
    }
};

TEST_F(LightPropertyTest, BluePrintsCreateItByClassName)
{
    Ptr<Foundation::RefCounted> object = Foundation::Factory::Instance()->Create("Properties::LightProperty");
    EXPECT_TRUE(object->IsA(LightProperty::RTTI));
    // IsA also accepts base classes, so this shows that the created object can be attached to an
    // entity as a property.
    EXPECT_TRUE(object->IsA(Game::Property::RTTI));
}

TEST_F(LightPropertyTest, TheAttributesGiveTheLightAndEachTypeReadsOnlyWhatItUses)
{
    struct Case
    {
        const char* name;
        // The number as the row stores it. With expectedType beside it, the table also pins 0 to
        // the point light and 1 to the directional one.
        int type;
        float intensity;
        zLight::Type expectedType;
        float expectedRange;      // a directional light keeps the engine light's default
        vector4 expectedDiffuse;
        vector4 expectedAmbient;  // a point light keeps the default
    };
    const zLight defaults;
    const vector4 colour(1.0f, 0.8f, 0.5f, 1.0f);
    const vector4 ambient(0.1f, 0.2f, 0.3f, 1.0f);
    // The intensity scales all four components, alpha too, and nothing is clamped at 1: the colour
    // (1, 0.8, 0.5, 1) becomes (2, 1.6, 1, 2) at 2.0, (0.5, 0.4, 0.25, 0.5) at 0.5 and all zero at
    // 0.
    const Case cases[] = {
        {"point", 0, 2.0f, zLight::Point, 7.0f, colour * 2.0f, defaults.GetAmbient()},
        {"directional", 1, 0.5f, zLight::Directional, defaults.GetRange(), colour * 0.5f, ambient},
        {"switched off", 0, 0.0f, zLight::Point, 7.0f, vector4(0.0f, 0.0f, 0.0f, 0.0f), defaults.GetAmbient()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testenv::CapturingLog log;
        LightProperty* prop = nullptr;
        Game::Entity* entity = this->Light(&prop, log);
        entity->SetInt(Attr::LightType, c.type);
        entity->SetVector4(Attr::LightColor, colour);
        // the intensity is a column a row may have: added as a table of the level would carry it
        this->categories->BeginAddCategoryAttrs("Actor");
        // The column has to exist before SetFloat writes to it below, and it may be added only
        // between the begin and end calls on the category.
        entity->AddAttr(Attr::LightIntensity);
        this->categories->EndAddCategoryAttrs();
        entity->SetFloat(Attr::LightIntensity, c.intensity);
        // Range and ambient are written in every case, also where the type has no use for them:
        // that is how the expected defaults prove that the value was ignored, not merely absent.
        entity->SetFloat(Attr::LightRange, 7.0f);
        entity->SetVector4(Attr::LightAmbient, ambient);
        entity->SetBool(Attr::LightCastShadows, true);
        entity->SetFloat(Attr::LightShadowIntensity, 0.7f);

        // The attributes were changed after activation and no message was sent, so this call must
        // read them afresh.
        const zLight light = prop->ReadLight();
        EXPECT_EQ(c.expectedType, light.GetType());
        EXPECT_FLOAT_EQ(c.expectedRange, light.GetRange());
        EXPECT_TRUE(light.GetDiffuse().isequal(c.expectedDiffuse, 1e-6f));
        EXPECT_TRUE(light.GetSpecular().isequal(c.expectedDiffuse, 1e-6f));
        EXPECT_TRUE(light.GetAmbient().isequal(c.expectedAmbient, 1e-6f));
        EXPECT_TRUE(light.GetCastShadows());
        EXPECT_FLOAT_EQ(0.7f, light.GetShadowIntensity());
        // The cases share one row, so each one's entity leaves before the next is attached.
        this->entities->RemoveAllEntities();
    }
}

TEST_F(LightPropertyTest, ARowWithoutAnIntensityTakesItsColourAsItIs)
{
    testenv::CapturingLog log;
    LightProperty* prop = nullptr;
    Game::Entity* entity = this->Light(&prop, log);
    // If the row had the column, the check below would go through the scaling and prove nothing
    // about the missing intensity, which has to act as a factor of 1.
    ASSERT_FALSE(entity->HasAttr(Attr::LightIntensity)) << "the property reads it, it does not declare it";
    entity->SetVector4(Attr::LightColor, vector4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(prop->ReadLight().GetDiffuse().isequal(vector4(0.2f, 0.4f, 0.6f, 1.0f), 1e-6f));
}

TEST_F(LightPropertyTest, ALightTypeTheLevelCannotDrawIsLeftOutAndTheLogNamesTheEntity)
{
    testenv::CapturingLog log;
    LightProperty* prop = nullptr;
    Game::Entity* entity = this->Light(&prop, log);
    entity->SetString(Attr::Id, "cellar_torch");
    entity->SetInt(Attr::LightType, zLight::Spot);
    // Light() has already activated the property with the row's own type. Going off and on again
    // by hand makes OnActivate meet the spot type, and the handler is set once more because
    // Light() took it out.
    prop->OnDeactivate();
    zKernelServer::Instance()->SetLogHandler(&log);
    prop->OnActivate();
    zKernelServer::Instance()->SetLogHandler(nullptr);
    // This would be null here for any type, as there is no graphics level. The log line is what
    // shows that the type was refused.
    EXPECT_EQ(nullptr, prop->GetLightEntity());
    EXPECT_TRUE(log.Contains("LightProperty: entity 'cellar_torch' asks for the light type 2; only 0 (point) and 1 "
                             "(directional) can be drawn, the light is left out"))
        << log.text;
    this->entities->RemoveAllEntities();
}

TEST_F(LightPropertyTest, WithoutAGraphicsLevelTheLightIsLeftOutAndTheLogSaysWhy)
{
    testenv::CapturingLog log;
    LightProperty* prop = nullptr;
    this->Light(&prop, log);
    // A missing graphics level does not stop the activation: the property is active without a
    // light entity, so users of GetLightEntity() must reckon with null.
    EXPECT_TRUE(prop->IsActive());
    EXPECT_EQ(nullptr, prop->GetLightEntity());
    EXPECT_TRUE(log.Contains("LightProperty: there is no graphics level")) << log.text;
    this->entities->RemoveAllEntities();
}
}

namespace
{
using Properties::LightProperty;

// The light property in a level being built, whose graphics level takes the light entity.
class LightInLevelTest : public propertytest::PropertyWorldTest
{
protected:
    // an entity with a light property at place, its row's light attributes as declared
    Game::Entity* Lamp(const matrix44& place = matrix44())
    {
        return this->Make({"lamp", "", "", place}, {"LightProperty"});
    }
    static LightProperty* PropertyOf(Game::Entity* entity)
    {
        return static_cast<LightProperty*>(entity->FindProperty(LightProperty::RTTI));
    }
    static Graphics::LightEntity* LightOf(Game::Entity* entity)
    {
        // Null when the light was left out; the property itself must be there, as it is not
        // checked.
        return PropertyOf(entity)->GetLightEntity();
    }
};

TEST_F(LightInLevelTest, AChangedColourWaitsForAttributesUpdated)
{
    Game::Entity* entity = this->Lamp();
    Graphics::LightEntity* light = LightOf(entity);
    ASSERT_NE(nullptr, light);
    EXPECT_TRUE(light->IsActive());
    EXPECT_EQ(vector4(1.0f, 1.0f, 1.0f, 1.0f), light->GetLight().GetDiffuse());

    entity->SetVector4(Attr::LightColor, vector4(1.0f, 0.5f, 0.2f, 1.0f));
    entity->SetFloat(Attr::LightRange, 3.0f);
    EXPECT_EQ(vector4(1.0f, 1.0f, 1.0f, 1.0f), light->GetLight().GetDiffuse()) << "no message yet";
    EXPECT_FLOAT_EQ(10.0f, light->GetLight().GetRange());

    Ptr<Message::AttributesUpdated> updated = Message::AttributesUpdated::Create();
    // The update changes the existing light entity in place: the pointer fetched before the
    // message is read again below.
    entity->HandleMessage(updated);
    EXPECT_EQ(vector4(1.0f, 0.5f, 0.2f, 1.0f), light->GetLight().GetDiffuse());
    EXPECT_EQ(vector4(1.0f, 0.5f, 0.2f, 1.0f), light->GetLight().GetSpecular());
    EXPECT_FLOAT_EQ(3.0f, light->GetLight().GetRange());
    ASSERT_NE(nullptr, light->GetLightNode());
    EXPECT_EQ(vector4(1.0f, 0.5f, 0.2f, 1.0f), light->GetLightNode()->GetVector(zShaderState::LightDiffuse))
        << "the engine light node is brought up to date";
}

TEST_F(LightInLevelTest, ATypeTheLevelCannotDrawKeepsTheLightAsItWas)
{
    Game::Entity* entity = this->Lamp();
    entity->SetInt(Attr::LightType, zLight::Spot);
    entity->SetVector4(Attr::LightColor, vector4(0.0f, 1.0f, 0.0f, 1.0f));
    Ptr<Message::AttributesUpdated> updated = Message::AttributesUpdated::Create();
    // Emptied so that the line found below can come only from this message and not from making the
    // lamp.
    this->log.text.clear();
    entity->HandleMessage(updated);
    EXPECT_EQ(zLight::Point, LightOf(entity)->GetLight().GetType());
    // The refusal covers the whole update: the green is a valid colour, yet it is not taken over
    // along with the bad type.
    EXPECT_EQ(vector4(1.0f, 1.0f, 1.0f, 1.0f), LightOf(entity)->GetLight().GetDiffuse());
    EXPECT_TRUE(this->log.Contains("LightProperty: entity '" + std::string(Properties::EntityLogName(entity).Get()) +
                                   "' asks for the light type 2; only 0 (point) and 1 (directional) can be drawn, "
                                   "the light keeps its settings"))
        << this->log.text;
}

TEST_F(LightInLevelTest, TheLightFollowsTheEntitysTransform)
{
    Game::Entity* entity = this->Lamp(Place(vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(vector3(1.0f, 2.0f, 3.0f), LightOf(entity)->GetTransform().translation());
    Ptr<Message::UpdateTransform> move = Message::UpdateTransform::Create();
    move->SetMatrix(Place(vector3(-4.0f, 1.0f, 0.5f)));
    // The light moves within the handling of the message; no frame has to pass first.
    entity->HandleMessage(move);
    EXPECT_EQ(vector3(-4.0f, 1.0f, 0.5f), LightOf(entity)->GetTransform().translation());
}

TEST_F(LightInLevelTest, WithoutFlickerTheRenderStepLeavesIntensityAndPositionAlone)
{
    Game::Entity* entity = this->Lamp();
    Graphics::LightEntity* light = LightOf(entity);
    EXPECT_FALSE(PropertyOf(entity)->GetFlicker().IsEnabled()) << "\"LightFlickerEnable\" is false by default";
    matrix44 offset;
    offset.set_translation(vector3(0.1f, 0.2f, 0.3f));
    // Intensity and offset are set to values that a resting flicker would not write, so that even
    // a reset to neutral values in OnRender would show.
    light->SetIntensity(0.7f);
    light->SetLightTransform(offset);
    for (int frame = 0; frame < 5; frame++)
    {
        // Game time moves on by half a second over the loop, so the light does not hold still
        // merely for want of time.
        this->NextGameFrame(0.1);
        entity->OnRender();
    }
    EXPECT_FLOAT_EQ(0.7f, light->GetIntensity());
    EXPECT_TRUE(light->GetLightTransform().isequal(offset, 0.0f));
}

TEST_F(LightInLevelTest, AFlickeringLampWandersWithinItsAmountsOverGameTime)
{
    Game::Entity* entity = this->Lamp();
    entity->SetBool(Attr::LightFlickerEnable, true);
    entity->SetFloat(Attr::LightFlickerFrequency, 3.0f);
    entity->SetFloat(Attr::LightFlickerIntensity, 0.2f);
    entity->SetFloat(Attr::LightFlickerPosition, 0.05f);
    Ptr<Message::AttributesUpdated> updated = Message::AttributesUpdated::Create();
    // As with the colour, the flicker settings take effect with this message.
    entity->HandleMessage(updated);
    const Util::LightFlickerUtil& flicker = PropertyOf(entity)->GetFlicker();
    EXPECT_TRUE(flicker.IsEnabled());
    EXPECT_FLOAT_EQ(3.0f, flicker.GetFrequency());
    EXPECT_FLOAT_EQ(0.2f, flicker.GetIntensity());
    EXPECT_FLOAT_EQ(0.05f, flicker.GetPosition());

    Graphics::LightEntity* light = LightOf(entity);
    std::vector<float> intensities;
    for (int frame = 0; frame < 20; frame++)
    {
        // The time advances before OnRender, which works out the flicker for the new time; 20
        // steps of 0.05 make one second.
        this->NextGameFrame(0.05);
        entity->OnRender();
        intensities.push_back(light->GetIntensity());
        // The intensity swings round 1 by the amount set: 1 - 0.2 = 0.8 up to 1 + 0.2 = 1.2, with
        // a little room for rounding.
        EXPECT_GE(light->GetIntensity(), 0.8f - 1e-5f);
        EXPECT_LE(light->GetIntensity(), 1.2f + 1e-5f);
        const vector3 p = light->GetLightTransform().translation();
        // The amount bounds each axis by itself, so the offset as a whole may be longer than 0.05,
        // up to about 0.087 along a diagonal.
        EXPECT_LE(std::fabs(p.x), 0.05f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.05f + 1e-5f);
        EXPECT_LE(std::fabs(p.z), 0.05f + 1e-5f);
    }
    // A light stuck at intensity 1 would pass all the bounds above; the spread between smallest
    // and largest shows that it varies.
    EXPECT_NE(*std::min_element(intensities.begin(), intensities.end()),
              *std::max_element(intensities.begin(), intensities.end()))
        << "the flame moves";
}
}
