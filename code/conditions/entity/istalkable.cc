/*
 * Reads the "Talkable" flag of an entity, either the one named by "who" or, when that is empty,
 * the one the condition already has. A successful lookup replaces the condition's entity.
 */
#include "conditions/entity/istalkable.h"

#include "conditions/namedtarget.h"
#include "kernel/zassert.h"
#include "properties/dialog/talkproperty.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTalkable, "Conditions::IsTalkable", Conditions::Condition);

namespace Conditions
{
IsTalkable::IsTalkable()
{
}

IsTalkable::~IsTalkable()
{
}

void IsTalkable::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
}

bool IsTalkable::Evaluate()
{
    if (this->who.IsValid() && !TakeNamedTarget(this, this->who))
    {
        return false;
    }
    // Comes after the lookup, because a name may have just supplied the entity; without a name it
    // must have been set beforehand.
    if (!this->entity.isvalid())
    {
        AssertFailed("this->HasEntity()", __FILE__, __LINE__);
    }
    // An entity that lacks the attribute counts as not talkable, and the flag is read only when
    // present.
    return this->entity->HasAttr(Attr::Talkable) && this->entity->GetBool(Attr::Talkable);
}

void IsTalkable::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->who);
}

void IsTalkable::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->who = reader.ReadString();
}
}
