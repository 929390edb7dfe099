/*
 * Tests whether the entity the condition already has carries the stored name. It does no lookup
 * and never replaces the entity, so the answer depends on who the condition is asked about.
 */
#include "conditions/entity/isentity.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsEntity, "Conditions::IsEntity", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsEntity);

namespace Conditions
{
IsEntity::IsEntity()
{
}

IsEntity::~IsEntity()
{
}

void IsEntity::SetEntityName(const zString& s)
{
    z_assert(s.IsValid());
    this->entityName = s;
}

void IsEntity::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetEntityName(args.GetStringArg("entity"));
}

void IsEntity::AssertValid()
{
    z_assert(this->entityName.IsValid() || this->entity.isvalid());
}

bool IsEntity::Evaluate()
{
    z_assert(this->entityName.IsValid());
    // The order matters: the entity must exist before its category is read, and must have a "Name"
    // before that is fetched. A missing entity or name gives false instead of stopping at an
    // assertion.
    return this->entity.isvalid() && this->entity->GetCategory() != "ActionDummy" && this->entity->HasAttr(Attr::Name) &&
           this->entity->GetString(Attr::Name) == this->entityName;
}

void IsEntity::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->entityName);
}

void IsEntity::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->entityName = reader.ReadString();
}
}
