/*
 * Builds a world in which entities offer interactions and note the messages they get. A test makes
 * an entity with Offering, whose property answers an Interact message by adding one item for each
 * offer and writes the other messages it handles into the fixture's heard list. That list is
 * shared by the entities made this way, so it shows the order of messages across them. AddTables
 * supplies the categories, default actions and cursor rows, and SetUp creates the managers on top
 * of the base world.
 */
#include "interactionworld.h"

#include "actions/interaction/combine.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/look.h"
#include "actions/interaction/talk.h"
#include "actions/inventory/setfull.h"
#include "message/movestop.h"
#include "attr/frameworkattributes.h"
#include "managers/interaction/userinteractionitem.h"

FOUNDATION_IMPLEMENT_CLASS(interactiontest::OfferingProperty, "interactiontest::OfferingProperty", Game::Property);

namespace interactiontest
{
//------------------------------------------------------------------------------
OfferingProperty* OfferingProperty::Make(std::vector<std::string>* heard, std::vector<Offer> offers,
                                         std::vector<Attr::AttrId> attrs)
{
    // The members are filled before OnCreated, so that code run from there on finds the offers,
    // attributes and log in place.
    OfferingProperty* prop = new OfferingProperty;
    prop->heard = heard;
    prop->offers = std::move(offers);
    prop->attrs = std::move(attrs);
    prop->OnCreated();
    return prop;
}

void OfferingProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    // The attributes differ from entity to entity, so a test can give one just those its case
    // needs, without a column in the category's table.
    for (const Attr::AttrId& id : this->attrs)
    {
        this->GetEntity()->AddAttr(id);
    }
}

void OfferingProperty::SetupAcceptedMessages()
{
    // Interact is registered to be answered, the others to be noted. A further message must be
    // added here before a test can expect it in the heard list.
    for (const Message::Id* id : {&Actions::Interact::Id, &Actions::Look::Id, &Actions::Talk::Id,
                                  &Actions::Combine::Id, &Actions::SetFull::Id, &Message::MoveStop::Id})
    {
        this->RegisterMessage(*id);
    }
    Game::Property::SetupAcceptedMessages();
}

void OfferingProperty::HandleMessage(Message::Msg* msg)
{
    Game::Entity* entity = this->GetEntity();
    if (msg->CheckId(Actions::Interact::Id))
    {
        // The items are added in the order of the offers. Each message gets new items and actions,
        // so a change to one answer does not carry over to the next.
        for (const Offer& offer : this->offers)
        {
            Ptr<Managers::UserInteractionItem> item = Managers::UserInteractionItem::Create();
            Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(offer.cmd.c_str());
            // The action is made from text alone, so the entity that offers it is set here.
            action->SetEntity(entity);
            item->SetAction(action);
            item->SetRightClick(offer.rightClick);
            item->SetExecutable(offer.executable);
            static_cast<Actions::Interact*>(msg)->AddInteractionItem(item);
        }
        // Interact ends here and leaves no entry in the heard list, so asking an entity for its
        // offers does not disturb the messages a test checks.
        return;
    }
    // The entry is the entity's name, a colon and the class name of the message, so two entities
    // hearing the same message stay apart as long as their names differ.
    this->heard->push_back(std::string(entity->GetString(Attr::Name).Get()) + ":" + msg->GetRtti()->GetName().Get());
}

//------------------------------------------------------------------------------
void InteractionWorldTest::AddTables(std::vector<std::string>& statements)
{
    itemtest::ItemWorldTest::AddTables(statements);
    // The order counts: a table has to be created before rows go into it, as with the default
    // actions here and the cursor rows added after this list.
    const std::vector<std::string> more = {
        "INSERT INTO _Categories VALUES ('NPC', 0, 0, '', '_Instance_NPC')",
        "INSERT INTO _Categories VALUES ('ClickExit', 0, 0, '', '_Instance_ClickExit')",
        "INSERT INTO _Categories VALUES ('defaultactions', 0, 0, '_Template_defaultactions', '')",
        "CREATE TABLE '_Instance_NPC' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,\"Name\" TEXT)",
        "CREATE TABLE '_Instance_ClickExit' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
        "\"Name\" TEXT)",
        "CREATE TABLE '_Template_defaultactions' ( \"Id\" TEXT PRIMARY KEY ON CONFLICT REPLACE)",
        "INSERT INTO _Template_defaultactions VALUES ('Actions::DoPickUp')",
        "INSERT INTO _Template_defaultactions VALUES ('Actions::Talk')",
        "INSERT INTO _Template_defaultactions VALUES ('Actions::Look')",
        "CREATE TABLE '_Template_MouseCursor' ( \"Id\" TEXT PRIMARY KEY ON CONFLICT REPLACE,\"BrushName\" TEXT,"
        "\"BrushName800\" TEXT,\"OffsetX\" REAL,\"OffsetY\" REAL)",
    };
    statements.insert(statements.end(), more.begin(), more.end());
    // stored out of kind order by id: the rows count, not the ids
    for (int i = 0; i < 11; i++)
    {
        // Row 0 gets id 'k', cursor0 and offsets 0 and 0; row 3 gets 'h', cursor3, 0.3 and 0.15;
        // row 10 gets 'a', cursor10, 1.0 and 0.5. Reading by id would thus turn the order round,
        // and the differing offsets show up a mix-up of X and Y in every row but the first.
        statements.push_back("INSERT INTO _Template_MouseCursor VALUES ('" + std::string(1, char('k' - i)) +
                             "', 'cursor" + std::to_string(i) + "', 'small" + std::to_string(i) + "', " +
                             std::to_string(i / 10.0) + ", " + std::to_string(i / 20.0) + ")");
    }
}

void InteractionWorldTest::SetUp()
{
    itemtest::ItemWorldTest::SetUp();
    this->cursor = Managers::MouseCursorManager::Create();
    this->combine = Managers::VekCombineManager::Create();
    this->pcManager = Managers::VekPcManager::Create();
    this->ui = Managers::UserInteraction::Create();
}

void InteractionWorldTest::TearDown()
{
    // The managers go in the reverse order of their creation, and before the base world they were
    // created in.
    this->ui = 0;
    this->pcManager = 0;
    this->combine = 0;
    this->cursor = 0;
    itemtest::ItemWorldTest::TearDown();
}

//------------------------------------------------------------------------------
Ptr<Game::Entity> InteractionWorldTest::Offering(const char* category, const char* name,
                                                 std::vector<OfferingProperty::Offer> offers,
                                                 std::vector<Attr::AttrId> attrs)
{
    // The property keeps a pointer to the fixture's heard list, so the entity must not handle
    // messages after the fixture is gone.
    return this->Entity(category, name, "",
                        {OfferingProperty::Make(&this->heard, std::move(offers), std::move(attrs))});
}

//------------------------------------------------------------------------------
itemtest::ItemWorldTest::Strings InteractionWorldTest::TakeLines()
{
    // Taking the lines also empties the console, so each call returns only what was written since
    // the one before.
    Strings lines = this->console->lines;
    this->console->lines.clear();
    return lines;
}
}
