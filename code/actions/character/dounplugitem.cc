/*
 * Takes graphics off a being's hard point in two steps: a GfxRemAttachment message to the being,
 * then the action itself to the same being. Execute gets being and item from
 * HardpointParties::Resolve, which writes the entities it finds back into this action's fields.
 * The same helper sets the order of the saved fields.
 */
#include "actions/character/dounplugitem.h"

#include "actions/character/hardpointparties.h"
#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "message/gfxremattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoUnplugItem, "Actions::DoUnplugItem", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoUnplugItem);

namespace Actions
{
//------------------------------------------------------------------------------
DoUnplugItem::DoUnplugItem()
{
}

DoUnplugItem::~DoUnplugItem()
{
}

//------------------------------------------------------------------------------
void DoUnplugItem::ParseArgs(const Util::CmdLineArgs& args)
{
    // A missing argument leaves its field alone; what is really needed is settled later, in
    // AssertValid and Execute.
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
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool DoUnplugItem::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.Check(this->whoEntity.isvalid() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->item.isvalid() || this->itemName.IsValid(), "Target", "No valid Item Name!");
    return report.End();
}

void DoUnplugItem::AssertValid()
{
    if (!this->whoEntity.isvalid())
    {
        z_assert2(this->HasEntity(), "No whoEntity and entity set!");
    }
    // An item may be given as entity or name, and a resource lifts the demand: resource "lamp"
    // with no item at all passes.
    if (this->resource.IsEmpty() && !this->item.isvalid())
    {
        z_assert(this->itemName.IsValid());
    }
}

//------------------------------------------------------------------------------
//  The being is held here: its properties may remove the entity.
//------------------------------------------------------------------------------
void DoUnplugItem::Execute()
{
    this->AssertValid();
    // An item found here stays set, so a later Execute skips its lookup, whereas a who name is
    // looked up again each time.
    if (!HardpointParties::Resolve(this, this->who, this->itemName, this->resource, this->whoEntity, this->item))
    {
        return;
    }
    // Checked after the lookups, so an action whose being or item is not found ends quietly even
    // without a hard point.
    z_assert(this->hardpointName.IsValid());

    Ptr<Game::Entity> being = this->whoEntity;
    // The resource test must stay on the left: with a resource the item may be null, and
    // FirstGraphicsEntityOf calls straight into the item.
    const bool detach = this->resource.IsValid() || HardpointParties::FirstGraphicsEntityOf(this->item).isvalid();
    if (detach)
    {
        Ptr<Message::GfxRemAttachment> remove = Message::GfxRemAttachment::Create();
        remove->SetJointName(this->hardpointName);
        // Without a resource only the joint name is set, so the message itself does not say which
        // item is meant.
        if (this->resource.IsValid())
        {
            remove->SetResName(this->resource);
        }
        being->HandleMessage(remove);
    }
    being->HandleMessage(this);
}

//------------------------------------------------------------------------------
void DoUnplugItem::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Read passes the same fields to the helper's counterpart; a field added on one side has to be
    // added on the other at the same place.
    HardpointParties::Write(reader, this->whoEntity, this->resource, this->item, this->hardpointName, this->who,
                            this->itemName);
}

void DoUnplugItem::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    HardpointParties::Read(reader, this->whoEntity, this->resource, this->item, this->hardpointName, this->who,
                           this->itemName);
}

//------------------------------------------------------------------------------
void DoUnplugItem::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

void DoUnplugItem::SetItemName(const zString& t)
{
    z_assert(!t.IsEmpty());
    this->itemName = t;
}

void DoUnplugItem::SetHardpointName(const zString& t)
{
    z_assert(!t.IsEmpty());
    this->hardpointName = t;
}

void DoUnplugItem::SetResource(const zString& t)
{
    z_assert(!t.IsEmpty());
    this->resource = t;
}

void DoUnplugItem::SetWhoEntity(Game::Entity* w)
{
    z_assert(w);
    // Lasts only while there is no who name and the action has no entity of its own; Resolve
    // overwrites it in either case.
    this->whoEntity = w;
}
}
