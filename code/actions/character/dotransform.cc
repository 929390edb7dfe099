/*
 * Moves a being by sending it one SetTransform message, whose matrix is either a fixed transform
 * or the present one of a second entity. Execute resolves the names first and picks the matrix
 * after. A save holds names and not entities, so a loaded action finds its parties by lookup when
 * it runs.
 */
#include "actions/character/dotransform.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "message/settransform.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoTransform, "Actions::DoTransform", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoTransform);

namespace Actions
{
namespace
{
// the name given, else the entity's "Name", else empty
zString TransformTargetName(const zString& name, const Ptr<Game::Entity>& entity)
{
    // The given name wins even if the entity held is called something else; Execute likewise
    // replaces the entity by the one the name finds.
    if (name.IsValid())
    {
        return name;
    }
    if (entity.isvalid() && entity->HasAttr(Attr::Name))
    {
        return entity->GetString(Attr::Name);
    }
    return zString();
}
}

//------------------------------------------------------------------------------
DoTransform::DoTransform() :
    useTransform(false)
{
}

DoTransform::~DoTransform()
{
}

//------------------------------------------------------------------------------
void DoTransform::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("target"))
    {
        this->target = args.GetStringArg("target");
    }
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void DoTransform::Execute()
{
    // Done before the matrix is chosen, so a target name of nobody ends the action even when a
    // fixed transform is set.
    if (this->target.IsValid())
    {
        this->targetEntity = FindLiveEntityByName(this->target);
        if (!this->targetEntity.isvalid())
        {
            return;
        }
    }
    if (this->who.IsValid())
    {
        this->whoEntity = FindLiveEntityByName(this->who);
        if (!this->whoEntity.isvalid())
        {
            return;
        }
    }
    // Without a who name the being must come from SetWhoEntity; the action's own entity is not
    // used in its place.
    z_assert(this->whoEntity.isvalid());
    Ptr<Game::Entity> being = this->whoEntity;
    Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
    if (this->useTransform)
    {
        msg->SetMatrix(this->transform);
    }
    else if (this->targetEntity.isvalid())
    {
        // Read once, at this moment: if the target moves later, this message does not make the
        // being follow.
        msg->SetMatrix(this->targetEntity->GetMatrix44(Attr::Transform));
    }
    else
    {
        return;
    }
    being->HandleMessage(msg);
}

//------------------------------------------------------------------------------
void DoTransform::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(TransformTargetName(this->who, this->whoEntity));
    // The flag goes ahead of the data because Read needs it to choose between matrix rows and a
    // target name.
    reader.WriteBool(this->useTransform);
    if (this->useTransform)
    {
        WriteMatrixRows(reader, this->transform);
    }
    else
    {
        reader.WriteString(TransformTargetName(this->target, this->targetEntity));
    }
}

void DoTransform::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->useTransform = reader.ReadBool();
    if (this->useTransform)
    {
        this->transform = ReadMatrixRows(reader);
    }
    else
    {
        this->target = reader.ReadString();
    }
}

//------------------------------------------------------------------------------
void DoTransform::SetTargetEntity(Game::Entity* e)
{
    z_assert(e);
    this->targetEntity = e;
}

void DoTransform::SetWhoEntity(Game::Entity* e)
{
    z_assert(e);
    this->whoEntity = e;
}

void DoTransform::SetTransform(const matrix44& m)
{
    this->transform = m;
    // Only Read can turn the flag off again, so a later SetTargetEntity does not bring the target
    // back into use.
    this->useTransform = true;
}
}
