// The story actions in which a being handles an item: the pick-up and the plugging of an item's
// graphics or a graphics resource onto a hard point; their receivers, console lines, names of
// nobody, the checks that stop the program, validation reports and saved tokens.
#include <gtest/gtest.h>

#include "actions/character/dopickup.h"
#include "actions/character/doplugitem.h"
#include "animworld.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace
{
using Strings = std::vector<std::string>;

// World for the pick-up and plug actions, with two beings and one item that can be attached.
// Having two beings lets the tests tell who from the action's own entity.
class CharacterItemsTest : public gametest::AnimWorldTest
{
protected:
    void SetUp() override
    {
        gametest::AnimWorldTest::SetUp();
        this->tobin = this->Being("Tobin");
        this->mara = this->Being("Mara");
        // These graphics offer one graphics entity, which is the entity=1 in the attachment lines.
        // The name contains a space, so commands must quote it.
        this->key = this->ItemWithGraphics("Rusty Key", gametest::OneEntityGraphicsProperty::Make());
    }

    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> key;
};

//------------------------------------------------------------------------------
TEST_F(CharacterItemsTest, EachActionReachesTheBeingWithItsLine)
{
    // Has a graphics property too, but a plain one without graphics entities. The plug must accept
    // that and skip the attachment.
    Ptr<Game::Entity> lantern = this->ItemWithGraphics("Lantern", Properties::GraphicsProperty::Create());
    struct Row
    {
        const char* cmd;
        Strings heard;
        Strings lines;
    };
    // The order of the heard lines counts: the attachment goes out before the being is told of the
    // plug. The key is put together from name, kind and hard point, for example "Rusty
    // Key+Item+hand_r"; with a resource alone it is "items/lantern+Resource+hand_l".
    const Row rows[] = {
        {"DoPickUp who=Tobin item=\"Rusty Key\" actions=\"PrintConsole text=x\" additive=true forced=false",
         {"Tobin: DoPickUp item=Rusty Key by=Tobin"},
         {"The being who=Tobin is do's pickup item=Rusty Key"}},
        {"DoPlugItem who=Tobin item=\"Rusty Key\" hardpoint=hand_r",
         {"Tobin: GfxAddAttachment joint=hand_r resource= entity=1 replace=0", "Tobin: DoPlugItem key=Rusty Key+Item+hand_r"},
         {}},
        {"DoPlugItem who=Tobin resource=items/lantern hardpoint=hand_l",
         {"Tobin: GfxAddAttachment joint=hand_l resource=items/lantern entity=0 replace=0",
          "Tobin: DoPlugItem key=items/lantern+Resource+hand_l"},
         {}},
        // the resource is attached, the item names the key
        {"DoPlugItem who=Tobin item=\"Rusty Key\" resource=items/lantern hardpoint=hand_l",
         {"Tobin: GfxAddAttachment joint=hand_l resource=items/lantern entity=0 replace=0",
          "Tobin: DoPlugItem key=Rusty Key+Item+hand_l"},
         {}},
        // graphics without graphics entities: nothing attached, the being still records it
        {"DoPlugItem who=Mara item=Lantern hardpoint=hand_l", {"Mara: DoPlugItem key=Lantern+Item+hand_l"}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->heard.clear();
        this->console->lines.clear();
        Ptr<Actions::Action> action = this->MakeAction(row.cmd);
        action->SetEntity(this->mara);   // as every player of actions gives them one
        action->Execute();
        EXPECT_EQ(row.heard, this->heard);
        EXPECT_EQ(row.lines, this->console->lines);
    }
}

TEST_F(CharacterItemsTest, ANameOfNobodyDoesNothingSilently)
{
    // The pick-up and the plug are each tried with an unknown being and with an unknown item.
    const char* const cmds[] = {
        "DoPickUp who=Tobin item=Nothing",
        "DoPickUp who=Nobody item=\"Rusty Key\"",
        "DoPlugItem who=Nobody item=\"Rusty Key\" hardpoint=hand_r",
        "DoPlugItem who=Tobin item=Nothing hardpoint=hand_r",
    };
    for (const char* cmd : cmds)
    {
        SCOPED_TRACE(cmd);
        Ptr<Actions::Action> action = this->MakeAction(cmd);
        // A plug without any entity set would stop the program, so Mara is given here to let the
        // unknown name be what is tested. She must not step in for Nobody either.
        action->SetEntity(this->mara);
        action->Execute();
        EXPECT_TRUE(this->heard.empty());
        EXPECT_TRUE(this->console->lines.empty());
        EXPECT_TRUE(this->engineLog.text.empty()) << this->engineLog.text;
    }
}

TEST_F(CharacterItemsTest, WhoBeatsTheActionsEntityAndTheEntityServesWithoutWho)
{
    Ptr<Actions::Action> named = this->MakeAction("DoPlugItem who=Tobin resource=items/lantern hardpoint=hand_l");
    // Mara is the action's entity but who names Tobin, and both lines must go to Tobin.
    named->SetEntity(this->mara);
    named->Execute();
    EXPECT_EQ((Strings{"Tobin: GfxAddAttachment joint=hand_l resource=items/lantern entity=0 replace=0",
                       "Tobin: DoPlugItem key=items/lantern+Resource+hand_l"}),
              this->heard);
    this->heard.clear();
    Ptr<Actions::Action> unnamed = this->MakeAction("DoPlugItem resource=items/lantern hardpoint=hand_l");
    // The same plug without who: now the action's entity receives both lines.
    unnamed->SetEntity(this->mara);
    unnamed->Execute();
    EXPECT_EQ((Strings{"Mara: GfxAddAttachment joint=hand_l resource=items/lantern entity=0 replace=0",
                       "Mara: DoPlugItem key=items/lantern+Resource+hand_l"}),
              this->heard);
}

TEST_F(CharacterItemsTest, MissingBeingsHardPointsAndGraphicsStopTheProgram)
{
    // Made without graphics, for the plug further down that needs them.
    Ptr<Game::Entity> stone = this->Named("Stone");
    // the parser takes a plug without hard point; executing it stops
    Ptr<Actions::Action> noHardpoint = this->MakeAction("DoPlugItem who=Tobin item=\"Rusty Key\"");
    // With a being set, the missing hard point is the first thing that can stop the execution.
    noHardpoint->SetEntity(this->mara);
    EXPECT_ENGINE_DEATH(noHardpoint->Execute(), "this->hardpointName.IsValid\\(\\)");
    // a being is needed even when who names one
    EXPECT_ENGINE_DEATH(this->MakeAction("DoPlugItem who=Tobin item=\"Rusty Key\" hardpoint=hand_r")->Execute(),
                        "No whoEntity and entity set!");
    Ptr<Actions::Action> noGraphics = this->MakeAction("DoPlugItem item=Stone hardpoint=hand_r");
    noGraphics->SetEntity(this->tobin);
    // An item without a graphics property stops the program, whereas one whose property holds no
    // graphics entities, like the lantern above, is accepted.
    EXPECT_ENGINE_DEATH(noGraphics->Execute(), "gfxProp");
    // An action made directly, without command text, so its setter and getter are reached without
    // the parser: an empty item name is refused, and the item's entity may not be asked for before
    // it has been found.
    Ptr<Actions::DoPickUp> pickUp = Actions::DoPickUp::Create();
    EXPECT_ENGINE_DEATH(pickUp->SetItemName(""), "!s.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(pickUp->GetItemEntity(), "this->itemEntity.isvalid\\(\\)");
}

TEST_F(CharacterItemsTest, ValidationReportsAMissingBeingAndItem)
{
    struct Row
    {
        const char* cmd;
        Strings lines;
    };
    // A plug needs an item or a resource, so the row with a resource gets no Target report. That
    // row has no hard point either, and validation does not mention it; the check for it comes at
    // execution.
    const Row rows[] = {
        {"DoPickUp",
         {"$beg$<Actions::DoPickUp>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$beg$<Target>",
          "No valid Item Name!", "$end$</Target>", "$end$</Actions::DoPickUp>"}},
        {"DoPlugItem hardpoint=hand_r",
         {"$beg$<Actions::DoPlugItem>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$beg$<Target>",
          "No valid Item Name!", "$end$</Target>", "$end$</Actions::DoPlugItem>"}},
        {"DoPlugItem resource=items/lantern",
         {"$beg$<Actions::DoPlugItem>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$end$</Actions::DoPlugItem>"}},
        {"DoPickUp who=Tobin item=\"Rusty Key\"", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        Ptr<Util::InfoLog> log = Util::InfoLog::Create();
        // The result must be true exactly for the row that expects no lines.
        EXPECT_EQ(row.lines.empty(), this->MakeAction(row.cmd)->Validate(log));
        EXPECT_EQ(row.lines, Lines(log));
    }
}

//------------------------------------------------------------------------------
TEST_F(CharacterItemsTest, ASavedPickUpGoesByItsEntitiesNotTheirNames)
{
    Ptr<Actions::Action> action = this->MakeAction("DoPickUp who=Tobin item=\"Rusty Key\"");
    action->Execute();
    // After the run both guids come first, the item's before the being's, followed by the two
    // names.
    EXPECT_EQ(GuidOf(this->key) + "*;" + GuidOf(this->tobin) + "*;Tobin*;Rusty Key*;*;false;false;", OwnTokens(action));
    // The round trip is made before the renaming, so the read action still carries the old names.
    Ptr<Actions::Action> read = this->RoundTrip(action);
    ASSERT_TRUE(read.isvalid());
    // renamed, nobody is found by the old names: the saved entities are used
    this->tobin->SetString(Attr::Name, "Tobias");
    this->key->SetString(Attr::Name, "Old Key");
    this->heard.clear();
    this->console->lines.clear();
    read->Execute();
    // The lines show the present names, taken from the entities and not from the saved text.
    EXPECT_EQ((Strings{"Tobias: DoPickUp item=Old Key by=Tobias"}), this->heard);
    EXPECT_EQ((Strings{"The being who=Tobias is do's pickup item=Old Key"}), this->console->lines);
}

TEST_F(CharacterItemsTest, ASavedPlugWritesTheItemOnlyWithoutResource)
{
    Ptr<Actions::Action> byResource =
        this->MakeAction("DoPlugItem who=Tobin item=\"Rusty Key\" resource=items/lantern hardpoint=hand_l");
    byResource->SetEntity(this->tobin);
    // Running makes the plug find its being, whose guid opens the tokens. The item's guid is
    // missing because the resource is what gets attached; the item is saved by its name alone.
    byResource->Execute();
    EXPECT_EQ(GuidOf(this->tobin) + "*;items/lantern*;hand_l*;Tobin*;Rusty Key*;", OwnTokens(byResource));
    Ptr<Actions::Action> byItem = this->MakeAction("DoPlugItem who=Tobin item=\"Rusty Key\" hardpoint=hand_r");
    byItem->SetEntity(this->tobin);
    byItem->Execute();
    // The lone "*;" after the being's guid is the empty resource, and the item's guid follows it.
    // A reader has to look at the resource first to know whether an item's guid comes next.
    EXPECT_EQ(GuidOf(this->tobin) + "*;*;" + GuidOf(this->key) + "*;hand_r*;Tobin*;Rusty Key*;", OwnTokens(byItem));

    // read back, the names of the parties found before the save are left out: they go by the
    // saved entities
    for (Actions::Action* action : {byResource.get(), byItem.get()})
    {
        SCOPED_TRACE(OwnTokens(action));
        Ptr<Actions::Action> read = this->RoundTrip(action);
        ASSERT_TRUE(read.isvalid());
        std::string tokens = OwnTokens(action);
        // "Tobin*;" is 7 characters long and is replaced by an empty token, because the being is
        // restored from its guid.
        tokens.replace(tokens.find("Tobin*;"), 7, "*;");
        if (action == byItem.get())
        {
            // Done for the plug by item alone, again over the exact length, 11 characters for
            // "Rusty Key*;". The plug by resource has no guid for its item and so keeps the name.
            tokens.replace(tokens.find("Rusty Key*;"), 11, "*;");
        }
        EXPECT_EQ(tokens, OwnTokens(read));
    }
    // read back, the item plugs by its saved entity, not by a name
    this->key->SetString(Attr::Name, "Old Key");
    // Saved and read after the renaming, yet the action still writes Rusty Key as the item's name;
    // a lookup by that name would find nobody.
    Ptr<Actions::Action> read = this->RoundTrip(byItem);
    this->heard.clear();
    // No entity is set on the read action: the saved being serves, so the check for a missing
    // being is passed.
    read->Execute();
    // Asserted because the next line reads the first entry; two lines mean that the attachment and
    // the record both arrived.
    ASSERT_EQ(2u, this->heard.size());
    EXPECT_EQ("Tobin: GfxAddAttachment joint=hand_r resource= entity=1 replace=0", this->heard[0]);
}
}
