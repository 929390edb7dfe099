// The area triggers in the framework's debug render pass: each hands its volume to the graphics
// server as a translucent debug shape, a box standing on the trigger's position or a sphere around
// it, sized by the trigger's "Transform", green while it reacts and red while not. The entities are
// those of the entity tests' small world; a recording graphics server takes the shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "entityworld.h"
#include "corvane2/gfx2/shaperecorder.h"
#include "properties/trigger/timedtriggerproperty.h"
#include "properties/trigger/triggerproperty.h"

namespace
{
using RecordingGfx = gfxtest::ShapeRecorder;

class TriggerDebugDrawTest : public entityworld::EntityWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("INSERT INTO _Categories VALUES ('Trigger', 0, 0, '', '_Instance_Trigger')");
        statements.push_back(
            "CREATE TABLE '_Instance_Trigger' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
            "\"Name\" TEXT,\"Transform\" BLOB,\"TriggerActive\" INTEGER,\"Shape\" TEXT,\"TimerOn\" INTEGER,"
            "\"OnStartActive\" INTEGER,\"FirstIntervallTime\" REAL,\"TriggerOnTime\" REAL,\"TriggerOffTime\" REAL)");
    }
    void SetUp() override
    {
        entityworld::EntityWorldTest::SetUp();
        this->gfx = gfxtest::NewShapeRecorder(this->ks);
    }
    void TearDown() override
    {
        this->entityManager->RemoveAllEntities();
        this->gfx->Release();
        entityworld::EntityWorldTest::TearDown();
    }

    RecordingGfx* gfx = nullptr;
};

// A box 1.5 by 2 by 3, turned and moved: the shape's matrix is the trigger's transform, whose axis
// rows carry the sides the query uses, raised by half its height so that the drawn box stands on
// the trigger's position.
matrix44 TurnedBox()
{
    matrix44 m;
    m.scale(vector3(1.5f, 2.0f, 3.0f));
    m.rotate_y(0.7f);
    m.rotate_x(0.2f);
    m.translate(vector3(4.0f, 1.0f, -2.0f));
    return m;
}

matrix44 Ball()
{
    matrix44 m;
    m.scale(vector3(2.5f, 2.5f, 2.5f));
    m.translate(vector3(-1.0f, 0.0f, 3.0f));
    return m;
}

TEST_F(TriggerDebugDrawTest, ATriggersVolumeIsDrawnOfItsQuerysSizeAndABoxStandsOnItsPositionGreenWhileItReactsAndRedWhileNot)
{
    const vector4 green(0.0f, 1.0f, 0.0f, 0.3f);
    const vector4 red(1.0f, 0.0f, 0.0f, 0.3f);
    struct Case
    {
        const char* name;
        bool timed;
        const char* shape;
        matrix44 transform;
        bool active;
        bool startsOn;   // timed: the first phase is an on phase
        int drawn;       // shapes drawn: 0 or 1
        zGfxServer2::ShapeType type;
        vector4 color;
    };
    const Case cases[] = {
        {"plain box, on", false, "box", TurnedBox(), true, false, 1, zGfxServer2::Box, green},
        {"plain sphere, off", false, "sphere", Ball(), false, false, 1, zGfxServer2::Sphere, red},
        {"timed box, on, in an on phase", true, "box", TurnedBox(), true, true, 1, zGfxServer2::Box, green},
        {"timed sphere, on, in an off phase", true, "sphere", Ball(), true, false, 1, zGfxServer2::Sphere, red},
        {"timed box, off, in an on phase", true, "box", TurnedBox(), false, true, 1, zGfxServer2::Box, red},
        {"no usable shape", false, "cone", Ball(), true, false, 0, zGfxServer2::Box, green},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zArray<Attr::Attribute> values;
        values.Append(Attr::Attribute(Attr::Name, c.name));
        values.Append(Attr::Attribute(Attr::Transform, c.transform));
        values.Append(Attr::Attribute(Attr::TriggerActive, false));
        values.Append(Attr::Attribute(Attr::Shape, c.shape));
        values.Append(Attr::Attribute(Attr::TimerOn, true));
        values.Append(Attr::Attribute(Attr::OnStartActive, c.startsOn));
        values.Append(Attr::Attribute(Attr::FirstIntervallTime, 0.0f));
        values.Append(Attr::Attribute(Attr::TriggerOnTime, 100.0f));
        values.Append(Attr::Attribute(Attr::TriggerOffTime, 100.0f));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Trigger", values);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("Trigger", entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        Game::Property* trigger = nullptr;
        if (c.timed)
        {
            trigger = Properties::TimedTriggerProperty::Create();
        }
        else
        {
            trigger = Properties::TriggerProperty::Create();
        }
        entity->AttachProperty(trigger);
        this->entityManager->AttachEntity(entity);
        entity->OnLoad();
        // a frame while it is switched off starts a timed trigger's phases; then it is switched
        // on or left off
        trigger->OnBeginFrame();
        Ptr<Actions::SetTriggerActive> set = Actions::SetTriggerActive::Create();
        set->SetStatus(c.active);
        entity->HandleMessage(set);

        this->gfx->shapes.clear();
        entity->OnRenderDebug();
        ASSERT_EQ(size_t(c.drawn), this->gfx->shapes.size());
        if (c.drawn)
        {
            const RecordingGfx::Shape& shape = this->gfx->shapes.front();
            EXPECT_EQ(c.type, shape.type);
            for (int row = 0; row < 4; row++)
            {
                for (int column = 0; column < 4; column++)
                {
                    // a box stands on the position: raised by half its height (the y row's
                    // length, 2 for the turned box)
                    const float raised = ((3 == row) && (1 == column) && (zGfxServer2::Box == c.type)) ? 1.0f : 0.0f;
                    EXPECT_FLOAT_EQ(c.transform.m[row][column] + raised, shape.model.m[row][column])
                        << "row " << row << ", column " << column;
                }
            }
            EXPECT_EQ(c.color.x, shape.color.x);
            EXPECT_EQ(c.color.y, shape.color.y);
            EXPECT_EQ(c.color.z, shape.color.z);
            EXPECT_EQ(c.color.w, shape.color.w);
        }
        this->entityManager->RemoveEntity(entity);
    }
}
}
