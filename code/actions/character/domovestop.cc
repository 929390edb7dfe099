/*
 * Interrupts a being and then resets the state around it, in a fixed order: the stop message to
 * the being, the dialog that is starting, the game state. Finding the being by name and saving
 * that name are left to the base class.
 */
#include "actions/character/domovestop.h"

#include "kernel/zassert.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekdialogmanager.h"
#include "msg/behaviour/actionstop.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoMoveStop, "Actions::DoMoveStop", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoMoveStop);

namespace Actions
{
//------------------------------------------------------------------------------
DoMoveStop::DoMoveStop()
{
}

DoMoveStop::~DoMoveStop()
{
}

//------------------------------------------------------------------------------
//  The being and this action are held: stopping the being's running action
//  may drop the last other reference to either.
//------------------------------------------------------------------------------
void DoMoveStop::Execute()
{
    Ptr<DoMoveStop> self = this;
    if (this->who.IsEmpty())
    {
        // Only an action without a name must have its entity by now; with a name, TakeNamedBeing
        // below provides it or ends the action.
        z_assert(this->HasEntity());
    }
    if (!this->TakeNamedBeing())
    {
        return;
    }
    Ptr<Game::Entity> being = this->GetEntity();
    being->HandleMessage(Ptr<Message::ActionStop>(Message::ActionStop::Create()));
    // The managers need not exist, so HasInstance is asked first and Instance is not reached
    // without one.
    if (Managers::VekDialogManager::HasInstance() && Managers::VekDialogManager::Instance()->IsDialogStarting())
    {
        Managers::VekDialogManager::Instance()->EndDialog();
        Managers::VekDialogManager::Instance()->SetDialogStarting(false);
    }
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::Normal, true);
    }
}

void DoMoveStop::Write(Story::ActionReader& reader)
{
    // The base's part comes first and the name after it; Read has to keep the same order.
    BeingSpeedAction::Write(reader);
    this->WriteWho(reader);
}

void DoMoveStop::Read(Story::ActionReader& reader)
{
    BeingSpeedAction::Read(reader);
    this->ReadWho(reader);
}
}
