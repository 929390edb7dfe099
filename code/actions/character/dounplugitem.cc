#include "actions/character/dounplugitem.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/gfxremattachment.h"
#include "properties/graphicsproperty.h"
#include "story/actionreader.h"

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
    if (this->who.IsValid())
    {
        this->whoEntity = FindLiveEntityByName(this->who);
        if (!this->whoEntity.isvalid())
        {
            return;
        }
    }
    else if (this->HasEntity())
    {
        this->whoEntity = this->GetEntity();
    }
    if (this->resource.IsEmpty() && !this->item.isvalid())
    {
        z_assert(this->itemName.IsValid());
        this->item = FindLiveEntityByName(this->itemName);
        if (!this->item.isvalid())
        {
            return;
        }
    }
    z_assert(this->hardpointName.IsValid());

    Ptr<Game::Entity> being = this->whoEntity;
    if (this->resource.IsValid())
    {
        Ptr<Message::GfxRemAttachment> detach = Message::GfxRemAttachment::Create();
        detach->SetJointName(this->hardpointName);
        detach->SetResName(this->resource);
        being->HandleMessage(detach);
    }
    else
    {
        Game::Property* gfxProp = this->item->FindProperty(Properties::GraphicsProperty::RTTI);
        z_assert(gfxProp);
        Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
        this->item->HandleMessage(ask);
        if (ask->GetEntities().Size() > 0)
        {
            Ptr<Message::GfxRemAttachment> detach = Message::GfxRemAttachment::Create();
            detach->SetJointName(this->hardpointName);
            being->HandleMessage(detach);
        }
    }
    being->HandleMessage(this);
}

//------------------------------------------------------------------------------
//  With a resource the item plays no part, so none is saved.
//------------------------------------------------------------------------------
void DoUnplugItem::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteEntity(this->whoEntity);
    reader.WriteString(this->resource);
    if (this->resource.IsEmpty())
    {
        reader.WriteEntity(this->item);
    }
    reader.WriteString(this->hardpointName);
}

void DoUnplugItem::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->whoEntity = reader.ReadEntity();
    this->resource = reader.ReadString();
    if (this->resource.IsEmpty())
    {
        this->item = reader.ReadEntity();
    }
    this->hardpointName = reader.ReadString();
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
    this->whoEntity = w;
}
}
