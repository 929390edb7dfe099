/*
 * Compares the name of the condition's entity with the speaker of the active dialog, then applies
 * the stored "not" flag. The flag is set by ParseArgs(), SetNegate() or Read(). Evaluate() asks
 * the dialog manager afresh on every call and keeps no result.
 */
#include "conditions/dialog/istalking.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/story/vekdialogmanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTalking, "Conditions::IsTalking", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTalking);

namespace Conditions
{
//------------------------------------------------------------------------------
IsTalking::IsTalking() :
    negate(false)
{
}

IsTalking::~IsTalking()
{
}

//------------------------------------------------------------------------------
void IsTalking::ParseArgs(const Util::CmdLineArgs& args)
{
    // Assigned even when "not" is absent, so parsing resets a flag that was set earlier to false.
    this->negate = args.HasArg("not") && args.GetBoolArg("not");
}

//------------------------------------------------------------------------------
bool IsTalking::Evaluate()
{
    z_assert2(0 != this->GetEntity(), "this->HasEntity()");
    // Reads through the entity, so it has to follow the check that there is one.
    z_assert(this->GetEntity()->GetCategory() != "ActionDummy");
    Game::Entity* entity = this->GetEntity();
    Managers::VekDialogManager* manager = Managers::VekDialogManager::Instance();
    // Tested left to right: the speaker is compared only while a dialog is active, and the name is
    // read only if the entity has one. An entity without a "Name" therefore counts as not talking,
    // which "not" turns into true.
    const bool talking = manager->IsDialogActive() && entity->HasAttr(Attr::Name) &&
                         (manager->GetActiveDialogSpeaker() == entity->GetString(Attr::Name));
    return this->negate ? !talking : talking;
}

//------------------------------------------------------------------------------
//  The "not" is part of the question: a condition loaded without it would
//  answer the opposite of what the designer wrote.
//------------------------------------------------------------------------------
void IsTalking::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteBool(this->negate);
}

void IsTalking::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->negate = reader.ReadBool();
}

//------------------------------------------------------------------------------
void IsTalking::SetNegate(bool b)
{
    this->negate = b;
}

bool IsTalking::GetNegate() const
{
    return this->negate;
}
}
