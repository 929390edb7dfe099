// The sample world database, read from the built data folder as the program reads it: a new
// game copies it into the profile and opens the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "file/zfileserver2.h"
#include "properties/ambiencebubbleproperty.h"
#include "serverfixture.h"

namespace
{
using Strings = std::vector<std::string>;

// Every test starts a new game from the built data, so the values read here come from the
// profile's copy and not from the built file itself.
class SampleWorldTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        // Has to stand before NewGame, which takes the world it copies from under this assign. The
        // macro is a string literal, joined to the path by the compiler.
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
    }

    // one string attribute of every row of a table
    static Strings Column(const char* table, const Attr::AttrId& id)
    {
        // The rows are neither filtered nor sorted, so a list compared with the result also fixes
        // the order of the rows.
        Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
        reader->SetTableName(table);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(reader->Open());
        Strings values;
        for (int row = 0; row < reader->GetNumRows(); row++)
        {
            reader->SetToRow(row);
            values.push_back(reader->GetString(id).Get());
        }
        reader->Close();
        return values;
    }
};

TEST_F(SampleWorldTest, TheCatalogueDefinesAnAttributeOfEveryTypeText)
{
    struct Case
    {
        const char* name;
        Attr::ValueType type;
    };
    // These attributes are looked up by name at run time, and the types must agree with the
    // catalogue's. Vector4Type is the one type checked through two attributes.
    for (const Case& c : {Case{"BellRings", Attr::IntType}, Case{"TimeSourceTime", Attr::FloatType},
                          Case{"GateOpen", Attr::BoolType}, Case{"LampLight", Attr::Vector3Type},
                          Case{"SafeColour", Attr::Vector4Type}, Case{"FlowerTint", Attr::Vector4Type},
                          Case{"CategoryName", Attr::StringType}, Case{"KeyHidingPlace", Attr::Matrix44Type},
                          Case{"LetterText", Attr::BlobType}, Case{"QuestGuid", Attr::GuidType},
                          Case{"NoValue", Attr::VoidType}})
    {
        // Asserted before an AttrId is built from the name, so an attribute the catalogue lacks
        // ends the test with its name in the message.
        ASSERT_TRUE(Attr::AttrId::IsValidName(c.name)) << c.name;
        EXPECT_EQ(c.type, Attr::AttrId(c.name).GetValueType()) << c.name;
    }
}

TEST_F(SampleWorldTest, CategoriesLevelsGlobalsAndTimeSourcesAreThere)
{
    // The whole list is compared, in order: a category added to the data or moved in it has to be
    // added or moved here as well.
    EXPECT_EQ((Strings{"Levels", "_Environment", "Item", "Tree", "Gate", "Camera", "Light", "AmbienceBubble",
                        "NPC", "PC", "ActionDummy", "Safe", "SafeWheel", "SafeHandle", "CameraTrigger",
                        "AnimationsMarker", "PositionMarker", "Waypoint",
                        "defaultactions", "GroundMeshes", "CameraMarker", "GameCamera", "AnimSetObject", "LookAtItem",
                        "StateObject", "CollideObject", "CutsceneCamera", "ClickExit", "Trigger", "TimedTrigger",
                        "LabyrinthTrigger", "SoundObject", "ClickTrigger"}),
              Column("_Categories", Attr::AttrId("CategoryName")));
    // Both columns hold table names, one for templates and one for instances, and go through the
    // same check.
    for (const Strings& table :
         {Column("_Categories", Attr::AttrId("CategoryTemplateTable")),
          Column("_Categories", Attr::AttrId("CategoryInstanceTable"))})
    {
        for (const std::string& name : table)
        {
            // An empty name means that the category names no table of that kind and is accepted; a
            // name that is given must belong to a table in the database.
            EXPECT_TRUE(name.empty() || this->server->GetDatabase()->HasTable(name.c_str())) << name;
        }
    }

    Ptr<Db2::Reader> levels = Db2::Factory::Instance()->CreateReader();
    levels->SetTableName("_Instance_Levels");
    levels->AddFilterAttribute(Attr::Attribute(Attr::StartLevel, true));
    ASSERT_TRUE(levels->Open());
    // Exactly one level may carry the start flag. The check also guards the reads below, which
    // need a row 0.
    ASSERT_EQ(1, levels->GetNumRows());
    levels->SetToRow(0);
    EXPECT_STREQ("cottage", levels->GetString(Attr::Id).Get());
    EXPECT_FLOAT_EQ(10.0f, levels->GetVector3(Attr::Center).y);
    EXPECT_FLOAT_EQ(5.0f, levels->GetVector3(Attr::Extents).y);
    levels->Close();
    EXPECT_EQ((Strings{"cottage", "garden", "orchard", "attic"}), Column("_Instance_Levels", Attr::Id));

    Ptr<Db2::Reader> items = Db2::Factory::Instance()->CreateReader();
    items->SetTableName("_Instance_Item");
    items->AddFilterAttribute(Attr::Attribute(Attr::Id, "rusty_key"));
    ASSERT_TRUE(items->Open());
    ASSERT_EQ(1, items->GetNumRows());
    items->SetToRow(0);
    EXPECT_STREQ("garden", items->GetString(Attr::Level_).Get());
    // in the soil of the flower bed, near its east border
    EXPECT_FLOAT_EQ(1.5f, items->GetMatrix44(Attr::Transform).m[3][2]);
    // This attribute is found by its name in the catalogue, so it is built from text and not taken
    // from a constant.
    EXPECT_FLOAT_EQ(-1.3f, items->GetMatrix44(Attr::AttrId("KeyHidingPlace")).m[3][0]);
    // A default-made guid stands for one that was never set, so the item must carry a different
    // one.
    EXPECT_FALSE(items->GetGuid(Attr::Guid) == zGuid());
    items->Close();

    // Has to name the same level that carries the start flag above.
    EXPECT_EQ((Strings{"cottage"}), Column("_Globals", Attr::CurrentLevel));
    EXPECT_EQ((Strings{"Game::SystemTimeSource", "Game::GameTimeSource", "Game::InputTimeSource",
                       "Game::GuiTimeSource"}),
              Column("TimeSources", Attr::AttrId("TimeSourceId")));
}

// a sky the data names but the build did not write stops the program as the garden loads
TEST_F(SampleWorldTest, EverySkyTheLooksNameIsInTheDataFolder)
{
    // as the start-up script assigns it
    zFileServer2::Instance()->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures/");
    const Strings skies = Column("_Instance_AmbienceBubble", Attr::SkyTexture);
    // With no rows at all the loop below would check nothing and still pass.
    ASSERT_FALSE(skies.empty());
    for (const std::string& sky : skies)
    {
        SCOPED_TRACE(sky);
        // The property's own function builds the name, so the test looks for the file under the
        // name the property uses.
        const zString file = Properties::AmbienceBubbleProperty::SkyTextureFileName(sky.c_str());
        // A row with an empty sky names no texture and passes.
        EXPECT_TRUE(sky.empty() || zFileServer2::Instance()->FileExists(file)) << file.Get();
    }
}

// The grounds footsteps walk on: one per level, its kind of ground and a composite the build wrote
// (a ground without a body is never found under a character's feet)
TEST_F(SampleWorldTest, EachLevelHasAGroundOfItsKindWithABody)
{
    // The paths checked at the end start with this assign.
    zFileServer2::Instance()->SetAssign("physics", BRINHOLT_DATA_DIR "/export/physics/");
    // Both columns are read in the same row order, so the two lists belong together by position:
    // cottage with wood and garden with gravel.
    EXPECT_EQ((Strings{"cottage", "garden"}), Column("_Instance_GroundMeshes", Attr::Level_));
    EXPECT_EQ((Strings{"wood", "gravel"}), Column("_Instance_GroundMeshes", Attr::AttrId("GroundTypeName")));
    for (const std::string& composite : Column("_Instance_GroundMeshes", Attr::Physics))
    {
        const std::string file = "physics:" + composite + ".xml";
        // An empty name is not let through here, unlike a sky's: it would give "physics:.xml",
        // which has to exist like the others.
        EXPECT_TRUE(zFileServer2::Instance()->FileExists(file.c_str())) << file;
    }
}
}
