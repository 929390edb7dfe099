#include "actions/character/doplugitem.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "message/gfxaddattachment.h"
#include "message/gfxgetgraphicsentities.h"
#include "properties/graphicsproperty.h"
#include "story/actionreader.h"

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
    if (this->resource.IsEmpty() && !this->itemEntity.isvalid())
    {
        z_assert(this->itemName.IsValid());
        this->itemEntity = FindLiveEntityByName(this->itemName);
        if (!this->itemEntity.isvalid())
        {
            return;
        }
    }
    z_assert(this->hardpointName.IsValid());

    Ptr<Game::Entity> being = this->whoEntity;
    if (this->resource.IsValid())
    {
        Ptr<Message::GfxAddAttachment> attach = Message::GfxAddAttachment::Create();
        attach->SetJointName(this->hardpointName);
        attach->SetResName(this->resource);
        attach->SetReplace(false);
        being->HandleMessage(attach);
    }
    else
    {
        Game::Property* gfxProp = this->itemEntity->FindProperty(Properties::GraphicsProperty::RTTI);
        z_assert(gfxProp);
        Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
        this->itemEntity->HandleMessage(ask);
        if (ask->GetEntities().Size() > 0)
        {
            Ptr<Message::GfxAddAttachment> attach = Message::GfxAddAttachment::Create();
            attach->SetJointName(this->hardpointName);
            attach->SetGraphicsEntity(ask->GetEntities()[0]);
            attach->SetReplace(false);
            being->HandleMessage(attach);
        }
    }
    being->HandleMessage(this);
}

//------------------------------------------------------------------------------
//  With a resource the item plays no part, so none is saved.
//------------------------------------------------------------------------------
void DoPlugItem::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteEntity(this->whoEntity);
    reader.WriteString(this->resource);
    if (this->resource.IsEmpty())
    {
        reader.WriteEntity(this->itemEntity);
    }
    reader.WriteString(this->hardpointName);
}

void DoPlugItem::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->whoEntity = reader.ReadEntity();
    this->resource = reader.ReadString();
    if (this->resource.IsEmpty())
    {
        this->itemEntity = reader.ReadEntity();
    }
    this->hardpointName = reader.ReadString();
}

//------------------------------------------------------------------------------
zString DoPlugItem::GetAttachmentKey() const
{
    zString key;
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
    z_assert(!this->hardpointName.IsEmpty());
    return this->hardpointName;
}

void DoPlugItem::SetResource(const zString& t)
{
    z_assert(!t.IsEmpty());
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
