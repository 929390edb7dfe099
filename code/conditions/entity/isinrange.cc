/*
 * Measures the distance between two entities and compares it with a range, optionally negated. The
 * first entity is looked up by name or is the condition's own; the second is always looked up by
 * name. Both lookups are repeated at each evaluation, so movement between calls is taken into
 * account.
 */
#include "conditions/entity/isinrange.h"

#include "attr/frameworkattributes.h"
#include "conditions/namedtarget.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsInRange, "Conditions::IsInRange", Conditions::Condition);

namespace Conditions
{
IsInRange::IsInRange() :
    negate(false),
    range(10.0f)
{
}

IsInRange::~IsInRange()
{
}

void IsInRange::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("entity"))
    {
        this->entityName = args.GetStringArg("entity");
    }
    // Optional arguments overwrite their fields only when present, so the constructor's values, or
    // those set earlier, otherwise remain.
    if (args.HasArg("not"))
    {
        this->negate = args.GetBoolArg("not");
    }
    this->targetName = args.GetStringArg("target");
    if (args.HasArg("range"))
    {
        this->range = args.GetFloatArg("range");
    }
}

bool IsInRange::Evaluate()
{
    if (this->entityName.IsValid())
    {
        if (!TakeNamedTarget(this, this->entityName))
        {
            return false;
        }
    }
    else
    {
        z_assert(this->entity.isvalid());
    }
    const Game::Entity* target = Managers::EntityManager::Instance()->FindLiveEntityByName(this->targetName);
    // A missing target returns false before "not" is applied, so the negated question is also
    // false when there is nobody to measure to.
    if (0 == target)
    {
        return false;
    }
    const vector3 from = this->entity->GetMatrix44(Attr::Transform).translation();
    const vector3 to = target->GetMatrix44(Attr::Transform).translation();
    // With a range of 10, a distance of 9.9 is inside and exactly 10 is outside, where "not" gives
    // true. A range of zero or less has no inside at all.
    const bool inside = this->range > (to - from).len();
    return this->negate ? !inside : inside;
}

void IsInRange::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->entityName);
    reader.WriteString(this->targetName);
    reader.WriteFloat(this->range);
    reader.WriteBool(this->negate);
}

void IsInRange::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->entityName = reader.ReadString();
    this->targetName = reader.ReadString();
    this->range = reader.ReadFloat();
    this->negate = reader.ReadBool();
}
}
