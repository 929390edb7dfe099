/*
 * Finds the being by name, or takes the one given, and hands it a newly created stop message;
 * saving adds the name to what the base action saves.
 */
#include "actions/character/movestop.h"

#include "kernel/zassert.h"
#include "message/movestop.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::MoveStop, "Actions::MoveStop", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::MoveStop);

namespace Actions
{
//------------------------------------------------------------------------------
MoveStop::MoveStop()
{
}

MoveStop::~MoveStop()
{
}

//------------------------------------------------------------------------------
//  The being is held: a handler may remove it.
//------------------------------------------------------------------------------
void MoveStop::Execute()
{
    // Only an action without a name needs its entity up front; a name is left for TakeNamedBeing
    // to look up.
    if (this->who.IsEmpty())
    {
        z_assert(this->HasEntity());
    }
    if (!this->TakeNamedBeing())
    {
        return;
    }
    Ptr<Game::Entity> being = this->GetEntity();
    being->HandleMessage(Ptr<Message::MoveStop>(Message::MoveStop::Create()));
}

void MoveStop::Write(Story::ActionReader& reader)
{
    BeingSpeedAction::Write(reader);
    this->WriteWho(reader);
}

void MoveStop::Read(Story::ActionReader& reader)
{
    // Same order as Write: the base's fields, then the name.
    BeingSpeedAction::Read(reader);
    this->ReadWho(reader);
}
}
