/*
 * Starts a turn by resolving a person and a target through the base, then handing the action
 * itself to the person as a message. When either cannot be resolved, nothing is sent or printed.
 */
#include "actions/character/doturnto.h"

#include "attr/frameworkattributes.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoTurnTo, "Actions::DoTurnTo", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoTurnTo);

namespace Actions
{
//------------------------------------------------------------------------------
DoTurnTo::DoTurnTo()
{
}

DoTurnTo::~DoTurnTo()
{
}

//------------------------------------------------------------------------------
//  Person and target are held here: the behaviour property may remove either.
//------------------------------------------------------------------------------
void DoTurnTo::Execute()
{
    // Entity and target are used below without a further check, so nothing may be sent before this
    // succeeds.
    if (!this->ResolveWhoAndTarget())
    {
        return;
    }
    Ptr<Game::Entity> being = this->GetEntity();
    Ptr<Game::Entity> goal = this->targetEntity;
    being->HandleMessage(this);
    UI::Console::Instance()->Printf("The Turn of who=%s to=%s was initiated.", being->GetString(Attr::Name).Get(),
                                    goal->GetString(Attr::Name).Get());
}
}
