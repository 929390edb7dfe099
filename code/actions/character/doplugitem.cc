/*
 * Attaches something to a hard point of a being in two steps: a graphics message makes the
 * attachment visible, then the action itself goes to the being so that it can be recorded. What is
 * attached is either a named resource or the first graphics entity of an item. Finding the parties
 * and the layout of the save are left to HardpointParties. GetAttachmentKey gives the name under
 * which the being can tell one attachment from another.
 */
#include "actions/character/doplugitem.h"

#include "actions/character/hardpointparties.h"
#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "message/gfxaddattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoPlugItem, "Actions::DoPlugItem", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoPlugItem);

namespace Actions
{
//------------------------------------------------------------------------------
DoPlugItem::DoPlugItem() :
    additive(false),
    forced(false)
{
}

DoPlugItem::~DoPlugItem()
{
}

//------------------------------------------------------------------------------
void DoPlugItem::ParseArgs(const Util::CmdLineArgs& args)
{
    // Direct assignment lets an argument that is present but empty pass without stopping the
    // program; a hard point that is still empty is caught in Execute.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("item"))
    {
        this->itemName = args.GetStringArg("item");
    }
    if (args.HasArg("hardpoint"))
    {
        this->hardpointName = args.GetStringArg("hardpoint");
    }
    if (args.HasArg("resource"))
    {
        this->resource = args.GetStringArg("resource");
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
bool DoPlugItem::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.Check(this->whoEntity.isvalid() || this->who.IsValid(), "Who", "No valid Who Name!");
    // A resource alone is enough, because Execute then attaches it without touching an item.
    report.Check(this->resource.IsValid() || this->itemEntity.isvalid() || this->itemName.IsValid(), "Target",
                 "No valid Item Name!");
    return report.End();
}

void DoPlugItem::AssertValid()
{
    if (!this->whoEntity.isvalid())
    {
        z_assert2(this->HasEntity(), "No whoEntity and entity set!");
    }
    // The item matters only without a resource, and then its entity or its name will do.
    if (this->resource.IsEmpty() && !this->itemEntity.isvalid())
    {
        z_assert(this->itemName.IsValid());
    }
}

//------------------------------------------------------------------------------
//  The being is held here: its properties may remove the entity.
//------------------------------------------------------------------------------
void DoPlugItem::Execute()
{
    this->AssertValid();
    // The names go in together with the entity members, which hold the parties used below. A false
    // result ends the action before any message is sent.
    if (!HardpointParties::Resolve(this, this->who, this->itemName, this->resource, this->whoEntity,
                                   this->itemEntity))
    {
        return;
    }
    // Checked only after the parties are resolved, so a name of nobody still ends the action
    // silently even when the hard point is missing.
    z_assert(this->hardpointName.IsValid());

    Ptr<Game::Entity> being = this->whoEntity;
    // One message serves both branches: joint and replace flag are the same, and only the source
    // of the graphics differs.
    Ptr<Message::GfxAddAttachment> attach = Message::GfxAddAttachment::Create();
    attach->SetJointName(this->hardpointName);
    attach->SetReplace(false);
    if (this->resource.IsValid())
    {
        attach->SetResName(this->resource);
        being->HandleMessage(attach);
    }
    else
    {
        // Further graphics entities of the item are not attached. If there is none, the attach
        // message is dropped unsent.
        Ptr<Graphics::Entity> graphics = HardpointParties::FirstGraphicsEntityOf(this->itemEntity);
        if (graphics.isvalid())
        {
            attach->SetGraphicsEntity(graphics);
            being->HandleMessage(attach);
        }
    }
    // Sent last and in every case that gets this far, so the being handles the attachment before
    // it handles the action that describes it.
    being->HandleMessage(this);
}

//------------------------------------------------------------------------------
void DoPlugItem::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Write and Read pass the same members in the same order to the shared helper. The additive
    // and forced flags are not among them, so a newly made action that is loaded has false for
    // both.
    HardpointParties::Write(reader, this->whoEntity, this->resource, this->itemEntity, this->hardpointName, this->who,
                            this->itemName);
}

void DoPlugItem::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    HardpointParties::Read(reader, this->whoEntity, this->resource, this->itemEntity, this->hardpointName, this->who,
                           this->itemName);
}

//------------------------------------------------------------------------------
zString DoPlugItem::GetAttachmentKey() const
{
    zString key;
    // The item "Sword" on the hard point "hand" gives "Sword+Item+hand"; without an item name, the
    // resource "torch" gives "torch+Resource+hand". The middle word keeps an item and a resource
    // of the same name apart. The hard point is part of the key, so the same item on two hard
    // points has two keys.
    if (this->itemName.IsValid())
    {
        key = this->itemName;
        key.Append("+Item+");
    }
    else
    {
        key = this->resource;
        key.Append("+Resource+");
    }
    key.Append(this->hardpointName);
    return key;
}

//------------------------------------------------------------------------------
void DoPlugItem::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

void DoPlugItem::SetItemName(const zString& t)
{
    z_assert(!t.IsEmpty());
    this->itemName = t;
}

void DoPlugItem::SetHardpointName(const zString& t)
{
    z_assert(!t.IsEmpty());
    this->hardpointName = t;
}

const zString& DoPlugItem::GetHardpointName() const
{
    // Execute checks the hard point before it sends the action, so a handler of that message can
    // call this.
    z_assert(!this->hardpointName.IsEmpty());
    return this->hardpointName;
}

void DoPlugItem::SetResource(const zString& t)
{
    z_assert(!t.IsEmpty());
    // Execute prefers the resource over any item, while the attachment key goes by the item name
    // if there is one.
    this->resource = t;
}

void DoPlugItem::SetWhoEntity(Game::Entity* w)
{
    z_assert(w);
    this->whoEntity = w;
}

void DoPlugItem::SetItemEntity(Game::Entity* t)
{
    z_assert(t);
    this->itemEntity = t;
}
}
