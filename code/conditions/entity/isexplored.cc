/*
 * Looks up an entity by the stored name, takes it as the condition's own and reads its "Explored"
 * flag. The lookup runs again at every evaluation, so the name is what has to be saved.
 */
#include "conditions/entity/isexplored.h"

#include "conditions/namedtarget.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsExplored, "Conditions::IsExplored", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsExplored);

namespace Attr
{
// A const at namespace scope is private to its source file by default in C++; the extern
// declaration in the included header is what lets other files link to this one.
const BoolAttributeDefinition Explored("Explored", ReadOnly, false);
}

namespace Conditions
{
IsExplored::IsExplored()
{
}

IsExplored::~IsExplored()
{
}

void IsExplored::ParseArgs(const Util::CmdLineArgs& args)
{
    this->itemName = args.GetStringArg("itemName");
}

void IsExplored::AssertValid()
{
    z_assert(this->itemName.IsValid());
}

bool IsExplored::Evaluate()
{
    this->AssertValid();
    if (!TakeNamedTarget(this, this->itemName))
    {
        return false;
    }
    return this->entity->HasAttr(Attr::Explored) && this->entity->GetBool(Attr::Explored);
}

void IsExplored::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->itemName);
}

void IsExplored::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->itemName = reader.ReadString();
}
}
