// What characters carry and cast: the hard-point attachment records and their replay after
// loading, the carried lamp and its light set-up row, and the blob shadow's ground choice and
// its switching by markers and location set-ups.
#include <gtest/gtest.h>

#include "actions/character/activatecharlight.h"
#include "actions/character/doplugitem.h"
#include "actions/character/dounplugitem.h"
#include "characterworld.h"
#include "msg/character/triggerblobshadows.h"
#include "msg/location/transfertomarker.h"
#include "properties/character/blobshadowgraphicsproperty.h"
#include "properties/character/vekchargfxattachmentproperty.h"
#include "properties/item/characterlightproperty.h"
#include "properties/lightproperty.h"

namespace
{
using charactertest::Strings;

//------------------------------------------------------------------------------
//  Attachments
//------------------------------------------------------------------------------
class AttachmentTest : public charactertest::CharacterWorldTest
{
protected:
    // The local reference ends with this function. The returned raw pointer stays good because
    // Tobin, held by the fixture, carries the property.
    Properties::VekCharGfxAttachmentProperty* Make()
    {
        Ptr<Properties::VekCharGfxAttachmentProperty> prop = Properties::VekCharGfxAttachmentProperty::Create();
        this->tobin = this->Character("Tobin", "PC", {prop});
        return prop;
    }
    // One helper serves both plugging and unplugging, with the action as the template argument. An
    // empty item or resource is left unset on the action and not set to "", so a caller fills one
    // of the two to choose the kind of attachment.
    template <class A>
    void Hand(const char* item, const char* resource, const char* hardpoint)
    {
        Ptr<A> action = A::Create();
        if (*item)
        {
            action->SetItemName(item);
        }
        if (*resource)
        {
            action->SetResource(resource);
        }
        action->SetHardpointName(hardpoint);
        this->tobin->HandleMessage(action);
    }

    Ptr<Game::Entity> tobin;
};

TEST_F(AttachmentTest, OneItemPluggedTwiceAtAHardPointIsOneRecordAtTwoItIsTwoAndUnpluggingRemovesBoth)
{
    Properties::VekCharGfxAttachmentProperty* prop = this->Make();
    this->Hand<Actions::DoPlugItem>("Lamp", "", "hand_r");
    this->Hand<Actions::DoPlugItem>("Lamp", "", "hand_r");
    // The record is made of the item, its kind and the hard point, so the second identical plug
    // adds nothing. The same item at "belt" gives a different record and does count.
    EXPECT_EQ(1, prop->GetAttachments().Size());
    this->Hand<Actions::DoPlugItem>("Lamp", "", "belt");
    this->Hand<Actions::DoPlugItem>("", "hats/cap", "head");
    ASSERT_EQ(3, prop->GetAttachments().Size());
    EXPECT_STREQ("Lamp+Item+belt", prop->GetAttachments()[1].Get());
    EXPECT_STREQ("hats/cap+Resource+head", prop->GetAttachments()[2].Get());
    // Unplugging names "hand_r", yet the record at "belt" goes too: the item decides which records
    // are removed, not the hard point. The count drops from 3 to 1.
    this->Hand<Actions::DoUnplugItem>("Lamp", "", "hand_r");
    ASSERT_EQ(1, prop->GetAttachments().Size());
    EXPECT_STREQ("hats/cap+Resource+head", prop->GetAttachments()[0].Get());

    // The records reach the attribute on saving, each closed by a ';'. The loading test below
    // starts from a string of that form.
    prop->OnSave();
    EXPECT_STREQ("hats/cap+Resource+head;", this->tobin->GetString(Attr::GfxAttachment).Get());
}

// an item gone from the world used to end the replay, losing every record after it
TEST_F(AttachmentTest, ALoadedRecordOfAMissingItemIsSkippedAndTheRestArePluggedBack)
{
    Properties::VekCharGfxAttachmentProperty* prop = this->Make();
    // Three records that take different ways: an item that is not in the world, a resource that
    // can be plugged, and a text without the two '+' separators.
    this->tobin->SetString(Attr::GfxAttachment, "Ghost+Item+hand_r;hats/cap+Resource+head;broken;");
    // What the character heard so far is thrown away, so the comparison below sees just the
    // messages of OnLoad.
    this->Drain();
    prop->OnLoad();
    EXPECT_EQ((Strings{"GfxAddAttachment head hats/cap"}), this->Drain());
    EXPECT_EQ(3, prop->GetAttachments().Size()) << "the records stay for the next save";
    EXPECT_TRUE(this->engineLog.Contains("'Ghost' on 'Tobin' is not in the world"));
}

//------------------------------------------------------------------------------
//  The carried lamp
//------------------------------------------------------------------------------
class CharacterLightTest : public charactertest::CharacterWorldTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the kernel that creates the server is set up there.
        charactertest::CharacterWorldTest::SetUp();
        // the light entity carries render variables; the tree releases the server with the kernel
        this->ks->New("zvariableserver", "/sys/servers/variable");
    }
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("CREATE TABLE '_Template_LightSetup' ( \"CorrespondingItemId\" TEXT,\"LightColor\" BLOB,"
                             "\"LightIntensity\" REAL,\"LightRange\" REAL,\"LightCastShadows\" INTEGER,"
                             "\"LightShadowIntensity\" REAL,\"LightFlickerEnable\" INTEGER,\"LightFlickerFrequency\" REAL,"
                             "\"LightFlickerIntensity\" REAL,\"LightFlickerPosition\" REAL,\"LightGraphicRessource\" TEXT)");
        // the items' row says which is a light
        statements.push_back("ALTER TABLE _Instance_Item ADD COLUMN \"IsLight\" INTEGER");
        // The lamp's Id is matched against the first column, so "lamp_1" finds this set-up and an
        // id such as "lamp_9" finds none.
        statements.push_back("INSERT INTO _Template_LightSetup VALUES ('lamp_1', X'0000803FCDCC4C3F9A99193F0000803F', "
                             "2.0, 6.0, 0, 0.5, 1, 4.0, 0.3, 0.2, 'items/lamp')");
    }
    // a light item of the id, loaded
    Properties::CharacterLightProperty* Lamp(const char* id)
    {
        // The item is named "Lamp" whatever id is passed, because Activate addresses it by that
        // name; the id merely selects the set-up row.
        Ptr<Properties::CharacterLightProperty> light = Properties::CharacterLightProperty::Create();
        zGuid guid;
        guid.Generate();
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Guid, guid));
        attrs.Append(Attr::Attribute(Attr::Name, zString("Lamp")));
        attrs.Append(Attr::Attribute(Attr::Id, zString(id)));
        attrs.Append(Attr::Attribute(Attr::IsLight, true));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
        this->lamp = entityworld::CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(),
                                                   Game::Entity::LivePool);
        // The lamp has a recorder with a list of its own, so what it hears does not mix with the
        // messages to the carrier that Drain returns.
        this->lamp->AttachProperty(charactertest::Recorder::Make(&this->lampHeard));
        this->lamp->AttachProperty(light);
        this->entityManager->AttachEntity(this->lamp);
        // The set-up row is looked up on loading, so IsLight and the light attributes can be read
        // as soon as Lamp returns.
        light->OnLoad();
        return light;
    }
    // The action goes to the lamp and names the carrier in attachTo, so it is the lamp's property
    // that has to find the character by name.
    void Activate(bool on)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(
            on ? "ActivateCharLight lightItem=Lamp hardpoint=hand_r attachTo=Tobin activate=true"
               : "ActivateCharLight lightItem=Lamp hardpoint=hand_r attachTo=Tobin activate=false");
        this->lamp->HandleMessage(action);
    }

    Strings lampHeard;
    Ptr<Game::Entity> lamp;
};

TEST_F(CharacterLightTest, ALightItemWithoutItsSetUpRowIgnoresTheActivation)
{
    Properties::CharacterLightProperty* light = this->Lamp("lamp_9");
    this->Character("Tobin", "PC", {});
    // The item's own IsLight attribute is true here. The property still answers false, because it
    // also needs the set-up row.
    EXPECT_FALSE(light->IsLight());
    this->Activate(true);
    EXPECT_TRUE(this->Drain().empty());
    EXPECT_TRUE(this->engineLog.Contains("has no row for 'lamp_9'"));
}

TEST_F(CharacterLightTest, TheLampHangsAtTheHardPointAndComesOffEmptyingTheCarriersAttachment)
{
    Properties::CharacterLightProperty* light = this->Lamp("lamp_1");
    Ptr<Game::Entity> tobin = this->Character("Tobin", "PC", {});
    ASSERT_TRUE(light->IsLight());
    EXPECT_STREQ("items/lamp", light->GetLightGraphicsResource().Get());
    // The range is the fourth value of the inserted row, 6.0, and it has been copied into the
    // lamp's own attribute.
    EXPECT_FLOAT_EQ(6.0f, this->lamp->GetFloat(Attr::LightRange));
    this->Drain();
    this->Activate(true);
    // The order counts: the light entity is hung up first, and the lamp's graphics follow once
    // that attachment is found.
    EXPECT_EQ((Strings{"GfxAddAttachment hand_r <entity>", "GfxShowAttachment", "GfxAddAttachment hand_r items/lamp"}),
              this->Drain());
    // The carrier keeps a record of graphics, kind and hard point, the same form that HardpointOf
    // takes apart further down.
    EXPECT_STREQ("items/lamp+Light+hand_r", tobin->GetString(Attr::LightAttachment).Get());
    EXPECT_TRUE(light->GetFlicker().IsEnabled());
    EXPECT_EQ(tobin.get(), light->GetCarrier());

    this->Activate(false);
    // The first line has two blanks because the light is removed by its entity with an empty hard
    // point, while the graphics are removed by hard point and resource.
    EXPECT_EQ((Strings{"GfxRemAttachment  <entity>", "GfxRemAttachment hand_r items/lamp"}), this->Drain())
        << "the light by its entity and the lamp's graphics, nothing else he carries";
    EXPECT_STREQ("", tobin->GetString(Attr::LightAttachment).Get());
    EXPECT_EQ(nullptr, light->GetFlicker().GetLightEntity());
}

// the level data's faults: a carrier name of nobody or of two, a carrier that shows nothing
TEST_F(CharacterLightTest, ACarrierOfNobodyOrOfTwoOrWithoutTheAttachmentIsLoggedAndIgnored)
{
    this->Lamp("lamp_1");
    this->Activate(true);
    EXPECT_TRUE(this->engineLog.Contains("'Tobin' names 0 characters to carry 'Lamp'"));
    Ptr<Game::Entity> tobin = this->Character("Tobin", "PC", {});
    Ptr<Game::Entity> twin = this->Character("Tobin", "PC", {});
    this->Activate(true);
    EXPECT_TRUE(this->engineLog.Contains("'Tobin' names 2 characters"));
    // With the twin gone the name is unique again, so the last case gets past the search for a
    // carrier and fails at the attachment.
    this->entityManager->RemoveEntity(twin);
    // The search by the base class's RTTI has to hit the recorder, since the static_cast does not
    // check what it is given.
    static_cast<charactertest::Recorder*>(tobin->FindProperty(Game::Property::RTTI))->hasAttachment = false;
    this->Drain();
    this->Activate(true);
    EXPECT_EQ((Strings{"GfxAddAttachment hand_r <entity>"}), this->Drain());
    EXPECT_TRUE(this->engineLog.Contains("No light entity on"));
    // The carrier's record is written after the light has been attached, so a failed attempt
    // leaves it empty.
    EXPECT_STREQ("", tobin->GetString(Attr::LightAttachment).Get());
}

TEST(CharacterLightRestore, TheCarriersAttachmentGivesTheHardPointOnlyInItsOwnForm)
{
    // A single closing ';' is accepted, but a second record behind it is not. A different graphics
    // name, a kind other than "Light", and a part too few or too many each give an empty hard
    // point.
    const struct
    {
        const char* attachment;
        const char* hardpoint;
    } rows[] = {{"items/lamp+Light+hand_r", "hand_r"},
                {"items/lamp+Light+hand_r;", "hand_r"},
                {"items/lamp+Light+hand_r;belt+more", ""},
                {"items/torch+Light+hand_r", ""},
                {"items/lamp+Item+hand_r", ""},
                {"items/lamp+Light", ""},
                {"items/lamp+Light+hand_r+x", ""},
                {"", ""}};
    for (const auto& row : rows)
    {
        EXPECT_STREQ(row.hardpoint,
                     Properties::CharacterLightProperty::HardpointOf(row.attachment, "items/lamp").Get())
            << row.attachment;
    }
}

//------------------------------------------------------------------------------
//  The blob shadow
//------------------------------------------------------------------------------
TEST(BlobShadowGround, TheShadowLiesOnTheLowestGroundOrALittleAboveIt)
{
    // The pairs appear in both orders because the order of the contacts must not matter. Of 0.0
    // and 0.3 the higher is chosen, being just a little above the lowest; of 0.0 and 2.0 the
    // lowest is. A ground of -1 marks the row where no contact is expected.
    const struct
    {
        std::vector<float> heights;
        float ground;
    } rows[] = {{{0.0f, 0.3f}, 0.3f}, {{0.3f, 0.0f}, 0.3f}, {{0.0f, 2.0f}, 0.0f},
                {{2.0f, 0.0f}, 0.0f}, {{1.0f}, 1.0f},       {{}, -1.0f}};
    for (const auto& row : rows)
    {
        zArray<float> heights;
        for (float h : row.heights)
        {
            heights.Append(h);
        }
        // The result is an index into heights, not a height, and -1 stands for an empty list.
        const int chosen = Properties::BlobShadowGraphicsProperty::ChooseContact(heights);
        SCOPED_TRACE(testing::Message() << row.heights.size() << " contacts, expected " << row.ground);
        if (row.ground < 0.0f)
        {
            EXPECT_EQ(-1, chosen);
        }
        else
        {
            // ASSERT and not EXPECT, because a negative index must not reach the array access in
            // the next line.
            ASSERT_GE(chosen, 0);
            EXPECT_FLOAT_EQ(row.ground, heights[chosen]);
        }
    }
}

class BlobShadowTest : public charactertest::CharacterWorldTest
{
protected:
    // The message goes straight to the property, which is not attached to any entity in these
    // tests, so its switching is tested apart from its graphics.
    void Transfer(Properties::BlobShadowGraphicsProperty* shadow, const char* markerName)
    {
        Ptr<Message::TransferToMarker> msg = Message::TransferToMarker::Create();
        msg->marker = this->Named(markerName);
        shadow->HandleMessage(msg);
    }
    void Trigger(Properties::BlobShadowGraphicsProperty* shadow, bool on)
    {
        Ptr<Message::TriggerBlobShadows> msg = Message::TriggerBlobShadows::Create();
        msg->useBlobShadows = on;
        shadow->HandleMessage(msg);
    }
};

TEST_F(BlobShadowTest, ASkyMarkerHidesTheShadowAndTheNextMarkerShowsItAgain)
{
    Ptr<Properties::BlobShadowGraphicsProperty> shadow = Properties::BlobShadowGraphicsProperty::Create();
    EXPECT_STREQ("dummies/blobshadow2", shadow->GetGraphicsResource().Get());
    // Both markers that hide the shadow have names beginning with "Himmel", and "Kueche" does not.
    // The property remembers that a marker hid the shadow, and that is what lets a later marker
    // show it again.
    this->Transfer(shadow, "Himmel_Start");
    EXPECT_FALSE(shadow->IsEnabled());
    EXPECT_TRUE(shadow->IsHiddenByMarker());
    this->Transfer(shadow, "Himmel_Mitte");
    EXPECT_FALSE(shadow->IsEnabled()) << "still in the sky";
    this->Transfer(shadow, "Kueche");
    EXPECT_TRUE(shadow->IsEnabled());
    EXPECT_FALSE(shadow->IsHiddenByMarker());
}

TEST_F(BlobShadowTest, OnlyAMarkerShowsAShadowThatTheSetUpSwitchedOff)
{
    Ptr<Properties::BlobShadowGraphicsProperty> shadow = Properties::BlobShadowGraphicsProperty::Create();
    this->Trigger(shadow, false);
    EXPECT_FALSE(shadow->IsEnabled());
    this->Transfer(shadow, "Kueche");
    // The shadow was switched off by the message and not hidden by a marker, so the move to
    // "Kueche" has nothing to undo. It takes another message to bring it back.
    EXPECT_FALSE(shadow->IsEnabled()) << "a marker does not undo the set-up";
    this->Trigger(shadow, true);
    EXPECT_TRUE(shadow->IsEnabled());
}
}
