// The story actions that change single entities: taking an attachment off a being, a carried
// light, skins, visibility, talkability and physics. Which entity hears what, their console
// lines, names of nobody, the checks that stop the program, validation reports and saved tokens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/character/activatecharlight.h"
#include "actions/character/changeskin.h"
#include "actions/character/dounplugitem.h"
#include "actions/character/setcollideactive.h"
#include "actions/character/settalkable.h"
#include "actions/item/setactivecollidestate.h"
#include "actions/item/setvisible.h"
#include "animworld.h"
#include "itemworld.h"
#include "message/gfxremattachment.h"
#include "properties/dialog/talkproperty.h"
#include "message/gfxsetvisible.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/infolog.h"

namespace
{
using Strings = std::vector<std::string>;

// gives a being the "Talkable" that the talk property keeps
class TalkableProperty : public Game::Property
{
public:
    // Plain new does not run OnCreated, so Make calls it by hand before handing the property out.
    // The caller passes the result on to an entity, which is where the attribute is added.
    static TalkableProperty* Make()
    {
        TalkableProperty* prop = new TalkableProperty;
        prop->OnCreated();
        return prop;
    }
    // No RTTI of its own is declared, so the property reports itself as a plain Game::Property.
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        // Adds the attribute only when the entity lacks it, and sets no value: a true "Talkable"
        // later on comes from the action under test.
        if (!this->GetEntity()->HasAttr(Attr::Talkable))
        {
            this->GetEntity()->AddAttr(Attr::Talkable);
        }
    }
};

class ItemLightActionTest : public itemtest::ItemWorldTest
{
protected:
    void SetUp() override
    {
        itemtest::ItemWorldTest::SetUp();
        // graphics entities carry render variables; the tree releases the server with the kernel
        this->ks->New("zvariableserver", "/sys/servers/variable");
        // All three entities accept the same eight ids, so it is the action's choice of target
        // that decides who hears something. SetTalkable and ChangeSkin are in the list as well: an
        // empty heard list in their rows then means they were not sent, not that nobody was
        // listening.
        const std::vector<const Message::Id*> ids = {
            &Message::GfxRemAttachment::Id,     &Message::GfxSetVisible::Id,     &Actions::DoUnplugItem::Id,
            &Actions::ActivateCharLight::Id,    &Actions::SetCollideActive::Id, &Actions::SetActiveCollideState::Id,
            &Actions::SetTalkable::Id,          &Actions::ChangeSkin::Id};
        // a being of a category of its own: the items' table has no "Talkable"
        this->tobin = this->Entity("Marker", "Tobin", "",
                                   {itemtest::ItemProperty::Make(&this->heard, ids), TalkableProperty::Make()});
        this->mara = this->Item("Mara", "", ids);
        // in the beings' category too: the items' template table has a "Graphics" of its own
        this->lantern = this->Entity("Marker", "Lantern", "",
                                     {itemtest::ItemProperty::Make(&this->heard, ids),
                                      gametest::OneEntityGraphicsProperty::Make()});
        // Drops whatever was noted while the entities were being attached, so that a test starts
        // from an empty list.
        this->heard.clear();
    }
    void TearDown() override
    {
        // The references go before the base class takes down the managers and the kernel the
        // entities depend on.
        this->tobin = this->mara = this->lantern = 0;
        itemtest::ItemWorldTest::TearDown();
    }
    // Copies the log into a plain vector, so that a whole report can be compared, and printed on a
    // mismatch, in one EXPECT_EQ.
    static Strings Lines(Util::InfoLog* log)
    {
        Strings lines;
        for (int i = 0; i < log->GetLines().Size(); i++)
        {
            lines.push_back(log->GetLines()[i].Get());
        }
        return lines;
    }

    Ptr<Game::Entity> tobin;
    // The entity given to the actions, so the one they fall back on when no being is named. Unlike
    // Lantern she is given no graphics property, which the gfxProp check below relies on.
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> lantern;
};

//------------------------------------------------------------------------------
TEST_F(ItemLightActionTest, EachActionReachesItsEntityWithItsLine)
{
    struct Row
    {
        const char* cmd;
        Strings heard;
        Strings lines;
    };
    // The rows run in order on the same entities, so what one row sets is still there for the
    // next. The order inside heard counts too: an unplugged being hears GfxRemAttachment first and
    // the action itself second. In the SetVisible row Mara still has Visible=1 while she hears the
    // message that hides her.
    const Row rows[] = {
        {"DoUnplugItem who=Tobin resource=items/lantern hardpoint=hand_l",
         {"Tobin:Message::GfxRemAttachment Visible=1", "Tobin:Actions::DoUnplugItem Visible=1"},
         {}},
        // the resource wins: the item, a name of nobody here, is never looked up
        {"DoUnplugItem who=Tobin item=Nobody resource=items/lantern hardpoint=hand_l",
         {"Tobin:Message::GfxRemAttachment Visible=1", "Tobin:Actions::DoUnplugItem Visible=1"},
         {}},
        {"DoUnplugItem who=Tobin item=Lantern hardpoint=hand_l",
         {"Tobin:Message::GfxRemAttachment Visible=1", "Tobin:Actions::DoUnplugItem Visible=1"},
         {}},
        // without "who" the action's entity is the being
        {"DoUnplugItem resource=items/lantern hardpoint=hand_l",
         {"Mara:Message::GfxRemAttachment Visible=1", "Mara:Actions::DoUnplugItem Visible=1"},
         {}},
        {"ActivateCharLight lightItem=Lantern hardpoint=hand_r attachTo=Tobin activate=false",
         {"Lantern:Actions::ActivateCharLight Visible=1"},
         {}},
        // without "lightItem" it looks for an item named "notSet"
        {"ActivateCharLight hardpoint=hand_r attachTo=Tobin", {}, {}},
        {"SetTalkable who=Tobin status=true", {}, {"SetTalkable who='Tobin' status='1'\n"}},
        // Mara has no "Talkable": the line all the same
        {"SetTalkable who=Mara status=false", {}, {"SetTalkable who='Mara' status='0'\n"}},
        {"SetTalkable status=true", {}, {"SetTalkable who='Mara' status='1'\n"}},
        {"SetCollideActive who=Tobin status=false",
         {"Tobin:Actions::SetCollideActive Visible=1"},
         {"SetCollideActive who='Tobin' status='0'\n"}},
        {"SetActiveCollideState entity=Lantern collideActive=false",
         {"Lantern:Actions::SetActiveCollideState Visible=1"},
         {}},
        {"SetVisible entity=Mara visiblity=false",
         {"Mara:Message::GfxSetVisible Visible=1"},
         {"SetItemVisible entity=Mara value=0"}},
        // no actor graphics: no skin changes, no "CurrentSkin"
        {"ChangeSkin who=Tobin skin=winter", {}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->heard.clear();
        this->console->lines.clear();
        Ptr<Actions::Action> action = this->MakeAction(row.cmd);
        action->SetEntity(this->mara);   // as every player of actions gives them one
        action->Execute();
        // Whole lists are compared, so an extra, missing or reordered message or console line
        // fails the row, not just a wrong one.
        EXPECT_EQ(row.heard, this->heard);
        EXPECT_EQ(row.lines, this->console->lines);
    }
    // Still true from the row "SetTalkable who=Tobin status=true", as the later SetTalkable rows
    // address Mara. A new row that changes Tobin would have to keep this in mind.
    EXPECT_TRUE(this->tobin->GetBool(Attr::Talkable));
    // The action printed its line for Mara twice, but must not have given her the attribute.
    EXPECT_FALSE(this->mara->HasAttr(Attr::Talkable));
    EXPECT_FALSE(this->tobin->HasAttr(Attr::CurrentSkin));
}

TEST_F(ItemLightActionTest, ANameOfNobodyDoesNothingSilently)
{
    // Each command names somebody who does not exist, while the action still has Mara as its
    // entity. A wrong fallback to her would show up as a "Mara:" entry or a console line, so empty
    // lists prove that a given name is never replaced by the action's own entity.
    const char* const cmds[] = {
        "DoUnplugItem who=Nobody resource=items/lantern hardpoint=hand_l",
        "DoUnplugItem who=Tobin item=Nobody hardpoint=hand_l",
        "ActivateCharLight lightItem=Nobody",
        "ChangeSkin who=Nobody skin=winter",
        "SetTalkable who=Nobody status=true",
        "SetCollideActive who=Nobody status=true",
        "SetActiveCollideState entity=Nobody collideActive=true",
    };
    for (const char* cmd : cmds)
    {
        SCOPED_TRACE(cmd);
        this->heard.clear();
        this->console->lines.clear();
        Ptr<Actions::Action> action = this->MakeAction(cmd);
        action->SetEntity(this->mara);
        action->Execute();
        EXPECT_TRUE(this->heard.empty());
        EXPECT_TRUE(this->console->lines.empty());
    }
}

TEST_F(ItemLightActionTest, AnUnknownEntityToShowOrHideStopsTheProgramNamingIt)
{
    // The action is made outside the death check, so the unknown name must pass the parsing and
    // stop the program only in Execute. This is unlike the actions in the test above, which ignore
    // such a name.
    Ptr<Actions::Action> action = this->MakeAction("SetVisible entity=Nobody visiblity=true");
    EXPECT_ENGINE_DEATH(action->Execute(), "no live entity named 'Nobody'");
}

TEST_F(ItemLightActionTest, MissingArgumentsAndBrokenChecksStopTheProgram)
{
    struct Row
    {
        const char* cmd;
        const char* message;
    };
    // These stop while the command text is being parsed, so MakeAction itself stands inside the
    // death check and nothing is executed.
    const Row parsed[] = {
        {"SetVisible entity=Lantern", "arg 'visiblity' not found"},
        {"SetVisible visiblity=true", "arg 'entity' not found"},
        {"SetTalkable who=Tobin", "arg 'status' not found"},
        {"SetCollideActive who=Tobin", "arg 'status' not found"},
        {"SetActiveCollideState entity=Tobin", "arg 'collideActive' not found"},
        {"SetActiveCollideState collideActive=true", "arg 'entity' not found"},
        {"ActivateCharLight activate=maybe", "Invalid string value for bool"},
    };
    for (const Row& row : parsed)
    {
        SCOPED_TRACE(row.cmd);
        EXPECT_ENGINE_DEATH(this->MakeAction(row.cmd), row.message);
    }
    // These parse well and stop in Execute. No entity is set, so there is none to fall back on:
    // naming Tobin does not help DoUnplugItem when the item or the hard point is missing. An empty
    // lightItem stops here, whereas one left out becomes "notSet" and is passed over silently. The
    // messages are patterns, hence the escaped parentheses.
    const Row executed[] = {
        {"DoUnplugItem resource=items/lantern hardpoint=hand_l", "No whoEntity and entity set!"},
        {"DoUnplugItem who=Tobin hardpoint=hand_l", "No whoEntity and entity set!"},
        {"DoUnplugItem who=Tobin resource=items/lantern", "No whoEntity and entity set!"},
        {"ChangeSkin skin=winter", "this->who.IsValid\\(\\)"},
        {"ActivateCharLight lightItem=\"\"", "this->torch.IsValid\\(\\)"},
    };
    for (const Row& row : executed)
    {
        SCOPED_TRACE(row.cmd);
        EXPECT_ENGINE_DEATH(this->MakeAction(row.cmd)->Execute(), row.message);
    }
    // with a being: the item or resource, then the hard point
    Ptr<Actions::Action> noItem = this->MakeAction("DoUnplugItem hardpoint=hand_l");
    // With an entity set the check for a being passes, and the next one is reached: first the
    // item, then, once a resource is given, the hard point.
    noItem->SetEntity(this->tobin);
    EXPECT_ENGINE_DEATH(noItem->Execute(), "this->itemName.IsValid\\(\\)");
    Ptr<Actions::Action> noJoint = this->MakeAction("DoUnplugItem resource=items/lantern");
    noJoint->SetEntity(this->tobin);
    EXPECT_ENGINE_DEATH(noJoint->Execute(), "this->hardpointName.IsValid\\(\\)");
    // Mara exists but has no graphics property, which the action needs from an item given by name.
    // The same command with Lantern works, and a resource needs no such lookup.
    Ptr<Actions::Action> noGraphics = this->MakeAction("DoUnplugItem item=Mara hardpoint=hand_l");
    noGraphics->SetEntity(this->tobin);
    EXPECT_ENGINE_DEATH(noGraphics->Execute(), "gfxProp");
    Ptr<Actions::Action> noSkin = this->MakeAction("ChangeSkin who=Tobin");
    EXPECT_ENGINE_DEATH(noSkin->Execute(), "this->skin.IsValid\\(\\)");
    // Neither "who" nor an entity is given. Execute and AssertValid each have their own check for
    // this, so the one action is tried with both.
    Ptr<Actions::Action> talkNobody = this->MakeAction("SetTalkable status=true");
    EXPECT_ENGINE_DEATH(talkNobody->Execute(), "this->HasEntity\\(\\)");
    EXPECT_ENGINE_DEATH(talkNobody->AssertValid(), "this->GetWho\\(\\).IsValid\\(\\)");
    // Called directly, the setters refuse an empty name at once, while an empty lightItem in a
    // command text is only met in Execute.
    Ptr<Actions::ActivateCharLight> light = Actions::ActivateCharLight::Create();
    EXPECT_ENGINE_DEATH(light->SetTorch(""), "t.IsValid\\(\\)");
    Ptr<Actions::DoUnplugItem> unplug = Actions::DoUnplugItem::Create();
    EXPECT_ENGINE_DEATH(unplug->SetWho(""), "w.IsValid\\(\\)");
    EXPECT_ENGINE_DEATH(unplug->SetResource(""), "!t.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(unplug->SetWhoEntity(nullptr), "w");
}

TEST_F(ItemLightActionTest, ValidationReportsAMissingBeingItemAndSkin)
{
    struct Row
    {
        const char* cmd;
        Strings lines;
    };
    // Only failed parts get a section, and a valid action logs nothing, not even its own frame.
    // The first row fails on both names and gives eight lines; the second has its being and gives
    // five. The hard point left out of the third row is not reported.
    const Row rows[] = {
        {"DoUnplugItem hardpoint=hand_r",
         {"$beg$<Actions::DoUnplugItem>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>", "$beg$<Target>",
          "No valid Item Name!", "$end$</Target>", "$end$</Actions::DoUnplugItem>"}},
        // a resource does not count as the item here
        {"DoUnplugItem who=Tobin resource=items/lantern",
         {"$beg$<Actions::DoUnplugItem>", "$beg$<Target>", "No valid Item Name!", "$end$</Target>",
          "$end$</Actions::DoUnplugItem>"}},
        {"DoUnplugItem who=Tobin item=Lantern", {}},
        {"ChangeSkin",
         {"$beg$<Actions::ChangeSkin>", "$beg$<Who>", "No valid Target Name!", "$end$</Who>", "$beg$<Skin>",
          "No valid Skin!", "$end$</Skin>", "$end$</Actions::ChangeSkin>"}},
        {"ChangeSkin who=Tobin skin=winter", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        Ptr<Util::InfoLog> log = Util::InfoLog::Create();
        // The expected lines serve twice: Validate must return true exactly when none are
        // expected.
        EXPECT_EQ(row.lines.empty(), this->MakeAction(row.cmd)->Validate(log));
        EXPECT_EQ(row.lines, Lines(log));
    }
}

TEST_F(ItemLightActionTest, CommandTextsAreSavedAsTheirFields)
{
    struct Row
    {
        const char* cmd;
        const char* saved;
    };
    // Each token ends with a semicolon and a string carries a star before it, so "*;" is an empty
    // string. Without a resource DoUnplugItem writes "*;none*;" where the second row has
    // "items/lantern*;". ChangeSkin writes a flag first and the being's name only when the flag is
    // true, while SetCollideActive writes an empty name. The spellings yes, on and OFF are saved
    // as plain true or false.
    const Row rows[] = {
        {"DoUnplugItem who=Tobin item=Lantern hardpoint=hand_l",
         "Actions::DoUnplugItem;none*;0.000000;none*;*;none*;hand_l*;Tobin*;Lantern*;"},
        {"DoUnplugItem resource=items/lantern hardpoint=hand_l",
         "Actions::DoUnplugItem;none*;0.000000;none*;items/lantern*;hand_l*;*;*;"},
        {"ActivateCharLight", "Actions::ActivateCharLight;none*;0.000000;notSet*;notSet*;notSet*;true;"},
        {"ActivateCharLight lightItem=Lantern hardpoint=hand_r attachTo=Tobin activate=OFF",
         "Actions::ActivateCharLight;none*;0.000000;Lantern*;hand_r*;Tobin*;false;"},
        {"ChangeSkin who=Tobin skin=winter", "Actions::ChangeSkin;none*;0.000000;true;Tobin*;winter*;"},
        {"ChangeSkin skin=winter", "Actions::ChangeSkin;none*;0.000000;false;winter*;"},
        {"SetVisible entity=Lantern visiblity=yes", "Actions::SetVisible;none*;0.000000;Lantern*;true;"},
        {"SetTalkable who=Mara status=on", "Actions::SetTalkable;none*;0.000000;Mara*;true;"},
        {"SetActiveCollideState entity=Tobin collideActive=false",
         "Actions::SetActiveCollideState;none*;0.000000;Tobin*;false;"},
        {"SetCollideActive status=true", "Actions::SetCollideActive;none*;0.000000;*;true;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        // The text is also read back and saved again, so a reader that took one token too many or
        // too few, such as ChangeSkin's optional name, would fail here.
        this->ExpectSaved(row.cmd, row.saved);
    }
}
}
