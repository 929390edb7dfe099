/*
 * Brings a being and an item together and sends the action to the being as the request to pick the
 * item up. Both can be set as entities or as names, and Execute turns names into entities that
 * stay in the action. A name for the being is looked up on every run, whereas an item entity
 * already set is kept. That difference shapes loading too: Read drops a name whose entity came
 * with the save.
 */
#include "actions/character/dopickup.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoPickUp, "Actions::DoPickUp", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoPickUp);

namespace Actions
{
//------------------------------------------------------------------------------
DoPickUp::DoPickUp() :
    additive(false),
    forced(false)
{
}

DoPickUp::~DoPickUp()
{
}

//------------------------------------------------------------------------------
void DoPickUp::ParseArgs(const Util::CmdLineArgs& args)
{
    // The members are assigned directly, not through the setters, so an argument that is present
    // but empty does not stop the program here. Validate reports an empty name when no entity is
    // set.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("item"))
    {
        this->itemName = args.GetStringArg("item");
    }
    if (args.HasArg("actions"))
    {
        // Only the text is stored; no action list is made from it here.
        this->actionString = args.GetStringArg("actions");
    }
    if (args.HasArg("additive"))
    {
        this->additive = args.GetBoolArg("additive");
    }
    if (args.HasArg("forced"))
    {
        this->forced = args.GetBoolArg("forced");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool DoPickUp::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    // Only whoEntity or the name counts for the being; the entity that the action has from its
    // base is not looked at.
    report.Check(this->whoEntity.isvalid() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->itemEntity.isvalid() || this->itemName.IsValid(), "Target", "No valid Item Name!");
    return report.End();
}

void DoPickUp::AssertValid()
{
    if (!this->whoEntity.isvalid())
    {
        z_assert(this->who.IsValid());
    }
    if (!this->itemEntity.isvalid())
    {
        z_assert(this->itemName.IsValid());
    }
}

//------------------------------------------------------------------------------
//  Being and item are held here: the pick-up may remove the item.
//------------------------------------------------------------------------------
void DoPickUp::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        // The result is stored before it is tested, so a name of nobody also clears a being that
        // was set earlier.
        this->whoEntity = FindLiveEntityByName(this->who);
        if (!this->whoEntity.isvalid())
        {
            return;
        }
    }
    // The item's name serves only while there is no entity; one that was set, loaded or found by
    // an earlier run is used as it is.
    if (!this->itemEntity.isvalid())
    {
        z_assert(this->itemName.IsValid());
        this->itemEntity = FindLiveEntityByName(this->itemName);
        if (!this->itemEntity.isvalid())
        {
            return;
        }
    }
    z_assert(this->whoEntity.isvalid());
    z_assert(this->itemEntity.isvalid());
    // The local references also keep both names readable for the console line after the message
    // has been handled.
    Ptr<Game::Entity> being = this->whoEntity;
    Ptr<Game::Entity> item = this->itemEntity;
    being->HandleMessage(this);
    UI::Console::Instance()->Printf("The being who=%s is do's pickup item=%s", being->GetString(Attr::Name).Get(),
                                    item->GetString(Attr::Name).Get());
}

//------------------------------------------------------------------------------
void DoPickUp::Write(Story::ActionReader& reader)
{
    // The two entities stand first and the later fields behind them, because Read accepts a save
    // that ends after the entities. Any change of order has to be made in both methods.
    VekAction::Write(reader);
    reader.WriteEntity(this->itemEntity);
    reader.WriteEntity(this->whoEntity);
    reader.WriteString(this->who);
    reader.WriteString(this->itemName);
    reader.WriteString(this->actionString);
    reader.WriteBool(this->additive);
    reader.WriteBool(this->forced);
}

void DoPickUp::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->itemEntity = reader.ReadEntity();
    this->whoEntity = reader.ReadEntity();
    // saves made before the names were kept end here; a party found before the save is
    // taken as saved, not looked up again by its name
    if (reader.NextIsString())
    {
        // Both names are read before either is judged, since the reader must move past them in the
        // order they were written.
        const zString savedWho = reader.ReadString();
        const zString savedItem = reader.ReadString();
        // Execute would look a remaining name up again and replace the saved being. With a saved
        // being and the name "Guard", the name is emptied and that being is used; with no being
        // saved, "Guard" stays for the lookup.
        this->who = this->whoEntity.isvalid() ? zString() : savedWho;
        this->itemName = this->itemEntity.isvalid() ? zString() : savedItem;
        this->actionString = reader.ReadString();
        this->additive = reader.ReadBool();
        this->forced = reader.ReadBool();
    }
}

//------------------------------------------------------------------------------
void DoPickUp::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    // In Execute this name wins over a being given by SetWhoEntity.
    this->who = w;
}

void DoPickUp::SetActionString(const zString& s)
{
    z_assert(!s.IsEmpty());
    this->actionString = s;
}

void DoPickUp::SetWhoEntity(Game::Entity* w)
{
    z_assert(w);
    this->whoEntity = w;
}

void DoPickUp::SetItemEntity(Game::Entity* t)
{
    z_assert(t);
    // In Execute this entity wins over an item name, so the name is then not looked up.
    this->itemEntity = t;
}

Game::Entity* DoPickUp::GetWhoEntity() const
{
    // When a name was given, the being is known only after Execute has resolved it. The pointer
    // returned is borrowed from the action's own reference.
    z_assert(this->whoEntity.isvalid());
    return this->whoEntity.get_unsafe();
}

Game::Entity* DoPickUp::GetItemEntity() const
{
    z_assert(this->itemEntity.isvalid());
    return this->itemEntity.get_unsafe();
}
}
