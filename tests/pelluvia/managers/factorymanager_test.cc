/*
 * Checks that the factory manager turns the entity descriptions of a blueprints file into game
 * entities bound to rows of a category's instance table. A test writes its XML first and then
 * creates the factory, which parses the file during creation, so the order matters. Entities are
 * then made from a row, a template, another entity, a list of attributes or a GUID, and handed to
 * the entity manager. The later tests feed in broken files and unknown names and match the message
 * the engine stops with.
 */
#include "managers/factorymanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "foundation/ptr.h"
#include "managers/globalattrsmanager.h"
#include "properties/cameraproperty.h"
#include "properties/inputproperty.h"
#include "properties/videocameraproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "worldfixture.h"

namespace
{
using Managers::FactoryManager;

// Three Entity elements count: index 0 is Item, index 1 is Actor and index 2 is Actor again, while
// Note and Comment take no index. The first Actor names InputProperty twice, which gives it 3
// properties, and the second hides behind the first in a lookup by category. The tests below rely
// on these positions and counts, so moving or adding an element changes their expected numbers.
const char* const SampleBluePrints = R"(<?xml version="1.0"?>
<BluePrints>
    <Entity type="Item" cppclass="Entity"/>
    <Note text="elements of other names are skipped"/>
    <Entity type="Actor" cppclass="Entity">
        <Property type="InputProperty"/>
        <Comment type="CameraProperty"/>
        <Property type="VideoCameraProperty"/>
        <Property type="InputProperty"/>
    </Entity>
    <Entity type="Actor" cppclass="Entity">
        <Property type="CameraProperty"/>
    </Entity>
</BluePrints>
)";

// Starts with no factory, so that each test can choose the blueprints before a factory reads them.
class FactoryManagerTest : public worldtest::WorldTest
{
protected:
    void TearDown() override
    {
        // The fixture's own reference is dropped first, so it does not outlive the game server
        // that the base class cleans up.
        this->factory = 0;
        worldtest::WorldTest::TearDown();
    }
    // the factory over the given blueprints file
    void MakeFactory(const char* xml)
    {
        // The file has to be in place before Create, because blueprints are parsed there and not
        // at the first use.
        this->WriteBluePrints(xml);
        this->factory = FactoryManager::Create();
        this->gameServer->AttachManager(this->factory);
    }
    // the entity, attached to the entity manager (which then owns it)
    Game::Entity* Attach(Game::Entity* entity)
    {
        this->entities->AttachEntity(entity);
        return entity;
    }
    // the class names of the entity's properties, in attach order
    static std::vector<std::string> PropertyClasses(Game::Entity* entity)
    {
        std::vector<std::string> names;
        for (int i = 0; i < entity->GetProperties().Size(); i++)
        {
            // The type record's name includes the namespace, so "InputProperty" in the blueprints
            // shows up here as "Properties::InputProperty".
            names.push_back(entity->GetProperties()[i]->GetRtti()->GetName().Get());
        }
        return names;
    }

    // Null until MakeFactory runs or a test assigns it directly, as the one without a blueprints
    // file does.
    Ptr<FactoryManager> factory;
};

TEST_F(FactoryManagerTest, BluePrintsAreReadInFileOrderWithTheirPropertiesInElementOrder)
{
    this->MakeFactory(SampleBluePrints);
    ASSERT_EQ(3, this->factory->GetNumBluePrints());
    const FactoryManager::BluePrint& actor = this->factory->GetBluePrintAt(1);
    EXPECT_STREQ("Actor", actor.type.Get());
    EXPECT_STREQ("Entity", actor.cppClass.Get());
    // A fatal check, because the lines after it index the list from 0 to 2.
    ASSERT_EQ(3, actor.properties.Size());
    EXPECT_STREQ("InputProperty", actor.properties[0].Get());
    EXPECT_STREQ("VideoCameraProperty", actor.properties[1].Get());
    EXPECT_STREQ("InputProperty", actor.properties[2].Get());
    // Compares addresses, since the entries at index 1 and index 2 are both of type Actor and the
    // type alone could not tell them apart.
    EXPECT_EQ(&actor, this->factory->FindBluePrint("Actor")) << "the first blueprint of a category wins";
    // The lookup respects letter case, and a miss is a plain null here. It is the entity-creating
    // calls that turn a missing category into a fatal error.
    EXPECT_EQ(nullptr, this->factory->FindBluePrint("actor"));
}

TEST_F(FactoryManagerTest, AnEntityIsBoundToItsRowAndGetsTheBluePrintsPropertiesInOrder)
{
    this->MakeFactory(SampleBluePrints);
    int row = RowOf("Actor", "tobin");
    Game::Entity* tobin = this->Attach(this->factory->CreateEntityByCategory(
        "Actor", this->categories->GetInstanceTable("Actor"), row, Game::Entity::LivePool));

    EXPECT_STREQ("Actor", tobin->GetCategory().Get());
    // The entity works on the very row passed in, not on a copy, which is why "tobin" can be read
    // back through it below.
    EXPECT_EQ(row, tobin->GetAttrTableRowIndex());
    EXPECT_STREQ("tobin", tobin->GetString(Attr::Id).Get());
    EXPECT_TRUE(tobin->IsLive());
    EXPECT_EQ((std::vector<std::string>{"Properties::InputProperty", "Properties::VideoCameraProperty",
                                        "Properties::InputProperty"}),
              PropertyClasses(tobin));
    EXPECT_NE(tobin->GetProperties()[0].get(), tobin->GetProperties()[2].get())
        << "two equal Property elements give two instances";
    EXPECT_TRUE(tobin->HasAttr(Attr::VideoCameraDefaultUpVec)) << "the properties' attributes joined the category";
}

TEST_F(FactoryManagerTest, AnEntityElementWithoutPropertiesGivesABareEntityInTheSleepingPool)
{
    this->MakeFactory(SampleBluePrints);
    Game::Entity* can = this->Attach(this->factory->CreateEntityByCategory(
        "Item", this->categories->GetInstanceTable("Item"), RowOf("Item", "oil_can"), Game::Entity::SleepingPool));
    // The Item blueprint has no Property children, so creation must cope with an empty property
    // list.
    EXPECT_EQ(0, can->GetProperties().Size());
    EXPECT_EQ(Game::Entity::SleepingPool, can->GetEntityPool());
}

TEST_F(FactoryManagerTest, ATemplateCopyGetsAFreshGuidInTheWindowsLayoutAndTheCurrentLevel)
{
    Ptr<Managers::GlobalAttrsManager> globals = Managers::GlobalAttrsManager::Create();
    this->gameServer->AttachManager(globals);
    // The level has to be known before the copies are made, because they are stamped with it. With
    // no current level the stamp is an empty string, as the test on attributes shows.
    globals->SetAttr(Attr::Attribute(Attr::CurrentLevel, zString("cottage")));
    this->MakeFactory(SampleBluePrints);
    // Taken as a baseline because the instance table already holds rows of the loaded level; each
    // of the two copies must add exactly one.
    int rowsBefore = this->categories->GetInstanceTable("Item")->GetNumRows();

    Game::Entity* first = this->Attach(this->factory->CreateEntityByTemplate("Item", "oil_can", Game::Entity::LivePool));
    Game::Entity* second =
        this->Attach(this->factory->CreateEntityByTemplate("Item", "oil_can", Game::Entity::LivePool));

    EXPECT_EQ(rowsBefore + 2, this->categories->GetInstanceTable("Item")->GetNumRows());
    EXPECT_STREQ("Oil Can", first->GetString(Attr::Name).Get()) << "copied from the template row";
    EXPECT_STREQ("cottage", first->GetString(Attr::Level_).Get());
    const zGuid& guid = first->GetGuid(Attr::Guid);
    EXPECT_TRUE(guid.IsValid());
    // Both copies come from the same template, so equal GUIDs would mean that the template's own
    // was carried over or that one was stamped twice.
    EXPECT_FALSE(guid == second->GetGuid(Attr::Guid));
    // a random GUID: version 4 in the high nibble of Data3 (little-endian, so byte 7), variant
    // 10 in the two high bits of Data4's first byte
    const unsigned char* bytes = nullptr;
    // AsBinary points bytes at the GUID's data and returns its length. The check is fatal because
    // bytes 7 and 8 are read next.
    ASSERT_EQ(16u, guid.AsBinary(bytes));
    // The mask keeps the high nibble: a byte 0x4B gives 0x40 and passes, while 0x1B gives 0x10 and
    // fails.
    EXPECT_EQ(0x40, bytes[7] & 0xF0);
    // The mask keeps the top two bits, so values from 0x80 to 0xBF pass: 0xA7 gives 0x80, but 0xC7
    // gives 0xC0.
    EXPECT_EQ(0x80, bytes[8] & 0xC0);
    // This manager was attached by the test alone, so the test also takes it off the server before
    // the fixture's clean-up.
    this->gameServer->RemoveManager(globals);
}

TEST_F(FactoryManagerTest, AnEntityCopyGetsANewGuidAndKeepsTheSourcesLevel)
{
    this->MakeFactory(SampleBluePrints);
    Game::Entity* can = this->Attach(this->factory->CreateEntityByCategory(
        "Item", this->categories->GetInstanceTable("Item"), RowOf("Item", "oil_can"), Game::Entity::LivePool));
    Game::Entity* copy = this->Attach(this->factory->CreateEntityByEntity(can, Game::Entity::LivePool));

    // The copy has a row of its own, so a later change to one entity's attributes does not write
    // into the other's row.
    EXPECT_NE(can->GetAttrTableRowIndex(), copy->GetAttrTableRowIndex());
    EXPECT_STREQ("oil_can", copy->GetString(Attr::Id).Get());
    // No current level is set in this test, so "cottage" can only have come from the source row; a
    // fresh stamp would have left the string empty.
    EXPECT_STREQ("cottage", copy->GetString(Attr::Level_).Get());
    EXPECT_FALSE(can->GetGuid(Attr::Guid) == copy->GetGuid(Attr::Guid));
}

TEST_F(FactoryManagerTest, CopiesIntoAnotherCategoryTakeThatCategorysBluePrint)
{
    this->MakeFactory(SampleBluePrints);
    // The first category says where the template is found, the second which category the new
    // entity joins.
    Game::Entity* fromTemplate =
        this->Attach(this->factory->CreateEntityByTemplate("Item", "oil_can", "Actor", Game::Entity::LivePool));
    EXPECT_STREQ("Actor", fromTemplate->GetCategory().Get());
    EXPECT_EQ(this->categories->GetInstanceTable("Actor"), fromTemplate->GetAttrTable());
    EXPECT_STREQ("oil_can", fromTemplate->GetString(Attr::Id).Get());
    EXPECT_TRUE(fromTemplate->GetGuid(Attr::Guid).IsValid());
    // The count comes from the Actor blueprint; the Item blueprint would have given 0.
    EXPECT_EQ(3, fromTemplate->GetProperties().Size());

    Game::Entity* can = this->Attach(this->factory->CreateEntityByCategory(
        "Item", this->categories->GetInstanceTable("Item"), RowOf("Item", "oil_can"), Game::Entity::LivePool));
    // Guards the check on the name below, which would prove nothing if Actor already had the
    // column. It also shows that the template copy above, made without the extra flag, added no
    // Name column although its source has a name.
    ASSERT_FALSE(this->categories->GetInstanceTable("Actor")->HasColumn(Attr::Name));
    // The final true lets the copy extend the target table with columns that only the source has.
    Game::Entity* copy = this->Attach(this->factory->CreateEntityByEntity(can, "Actor", Game::Entity::LivePool, true));
    EXPECT_STREQ("Actor", copy->GetCategory().Get());
    EXPECT_STREQ("Oil Can", copy->GetString(Attr::Name).Get()) << "the missing column was created";
    EXPECT_FALSE(can->GetGuid(Attr::Guid) == copy->GetGuid(Attr::Guid));
}

TEST_F(FactoryManagerTest, AnEntityFromAttributesGetsANewRowHoldingThemAndIsStamped)
{
    this->MakeFactory(SampleBluePrints);
    zArray<Attr::Attribute> attrs;
    attrs.Append(Attr::Attribute(Attr::Id, zString("letter")));
    attrs.Append(Attr::Attribute(Attr::Name, zString("Letter")));
    // Only Id and Name are supplied; the GUID checked below is added by the factory.
    Game::Entity* letter = this->Attach(this->factory->CreateEntityByAttrs("Item", attrs, Game::Entity::LivePool));
    EXPECT_STREQ("Letter", letter->GetString(Attr::Name).Get());
    EXPECT_TRUE(letter->GetGuid(Attr::Guid).IsValid());
    EXPECT_STREQ("", letter->GetString(Attr::Level_).Get()) << "no current level is set";
}

TEST_F(FactoryManagerTest, AGuidOfAnotherLevelBuildsTheEntityFromItsDatabaseRow)
{
    this->MakeFactory(SampleBluePrints);
    // RowOf gives -1 when no loaded row has the id. This makes sure the key is not in the instance
    // table yet, so the call below has to fetch it from the database.
    ASSERT_EQ(-1, RowOf("Item", "rusty_key"));
    Game::Entity* key = this->Attach(this->factory->CreateEntityByGuid(RustyKeyGuid(), Game::Entity::LivePool));
    EXPECT_STREQ("rusty_key", key->GetString(Attr::Id).Get());
    EXPECT_STREQ("garden", key->GetString(Attr::Level_).Get()) << "a found row is not restamped";
    // The GUID identifies the stored row, so it must survive the load, unlike the copies above,
    // which each get a new one.
    EXPECT_TRUE(RustyKeyGuid() == key->GetGuid(Attr::Guid));
}

TEST_F(FactoryManagerTest, PropertiesAreMadeByClassNameAndDispatchersFresh)
{
    this->MakeFactory(SampleBluePrints);
    Ptr<Game::Property> camera = this->factory->CreateProperty("VideoCameraProperty");
    // VideoCameraProperty derives from CameraProperty, so code that looks for the base class finds
    // it as well.
    EXPECT_TRUE(camera->IsA(Properties::CameraProperty::RTTI));
    Ptr<Message::Dispatcher> a = this->factory->CreateDispatcher();
    Ptr<Message::Dispatcher> b = this->factory->CreateDispatcher();
    EXPECT_NE(a.get(), b.get());
}

TEST_F(FactoryManagerTest, WithoutABluePrintsFileThereAreNoBluePrints)
{
    // Nothing was written before Create, so a missing file counts as an empty set of blueprints
    // and is not fatal by itself.
    this->factory = FactoryManager::Create();
    EXPECT_EQ(0, this->factory->GetNumBluePrints());
    // The failure surfaces only once an entity is asked for. The expected text is a regular
    // expression, hence the escaped parentheses.
    EXPECT_ENGINE_DEATH(this->factory->CreateEntityByCategory("Item", this->categories->GetInstanceTable("Item"), 0,
                                                              Game::Entity::LivePool),
                        "Managers::FactoryManager::CreateEntityByCategory\\(Item\\): category not found in "
                        "blueprints.xml!");
}

// A document whose root element is refused; "what" serves only to label the case in a failure
// trace.
struct BadRoot
{
    const char* what;
    const char* xml;
};

TEST_F(FactoryManagerTest, ARootOtherThanBluePrintsStopsTheProgramEvenInAnotherLetterCase)
{
    // The first case differs from the accepted root "BluePrints" by the case of one letter, the p,
    // so it fails if names are compared loosely.
    const BadRoot roots[] = {
        {"wrong case", "<Blueprints><Entity type=\"Item\" cppclass=\"Entity\"/></Blueprints>"},
        {"upper case", "<BLUEPRINTS/>"},
        {"another document", "<Workbook/>"},
    };
    for (const BadRoot& root : roots)
    {
        SCOPED_TRACE(root.what);
        this->WriteBluePrints(root.xml);
        // Create itself stops the program, because the root is checked while parsing. The data
        // errors of the next test are noticed only when an entity is built.
        EXPECT_ENGINE_DEATH(FactoryManager::Create(), "FactoryManager::ParseBluePrints\\(\\): not a valid blueprints file!");
    }
}

// A document that parses but cannot yield an entity of the given category. The message is a
// regular expression, so its parentheses need escaping.
struct BadData
{
    const char* what;
    const char* xml;
    const char* category;
    const char* message;
};

TEST_F(FactoryManagerTest, DataErrorsStopTheProgramNamingTheItem)
{
    // The unknown property is written as "HoverProperty" but expected as
    // "Properties::HoverProperty", because the factory puts the namespace in front of the class
    // name.
    const BadData cases[] = {
        {"an entity class other than Entity", "<BluePrints><Entity type=\"Item\" cppclass=\"Actor\"/></BluePrints>",
         "Item", "Managers::FactoryManager::CreateEntity\\(\\): unknown entity class name 'Actor'!"},
        {"an unknown property class",
         "<BluePrints><Entity type=\"Item\" cppclass=\"Entity\"><Property type=\"HoverProperty\"/></Entity>"
         "</BluePrints>",
         "Item", "Properties::HoverProperty"},
        {"a category without blueprint", "<BluePrints/>", "Item", "CreateEntityByCategory\\(Item\\)"},
    };
    for (const BadData& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->WriteBluePrints(c.xml);
        // A new manager for each case, since the blueprints are read only on creation; the local
        // reference lets it go before the next file is written.
        Ptr<FactoryManager> manager = FactoryManager::Create();
        EXPECT_ENGINE_DEATH(manager->CreateEntityByCategory(c.category, this->categories->GetInstanceTable(c.category),
                                                            0, Game::Entity::LivePool),
                            c.message);
    }
}

TEST_F(FactoryManagerTest, AttributesWithoutABluePrintAndAMissingKeyAreFatal)
{
    this->MakeFactory("<BluePrints/>");
    // Left empty on purpose: the category lookup fails before any attribute matters.
    zArray<Attr::Attribute> attrs;
    EXPECT_ENGINE_DEATH(this->factory->CreateEntityByAttrs("Item", attrs, Game::Entity::LivePool),
                        "Managers::FactoryManager::CreateEntityByAttrs\\(Item\\): category not found in "
                        "blueprints.xml!");
    // Here the key matches no item, and the message repeats the attribute's name and value so the
    // bad reference can be found.
    EXPECT_ENGINE_DEATH(
        this->factory->CreateEntityByKeyAttr(Attr::Attribute(Attr::Id, zString("no_such_item")), Game::Entity::LivePool),
        "FactoryManager::CreateEntityByKeyAttr\\(\\): failed to create entity by attr\\(Id,no_such_item\\)");
}

TEST_F(FactoryManagerTest, TheEntityManagerBuildsEntitiesForRowsThroughTheFactory)
{
    this->MakeFactory(SampleBluePrints);
    // The test has made no entity for the oil can, so a result other than null must have been
    // built from its row through the attached factory.
    Game::Entity* can = this->entities->GetEntityByAttr(Attr::Attribute(Attr::Id, zString("oil_can")), false, true);
    ASSERT_NE(nullptr, can);
    EXPECT_STREQ("Item", can->GetCategory().Get());
}
}
