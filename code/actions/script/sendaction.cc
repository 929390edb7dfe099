/*
 * Delivers another action to an entity by wrapping it in an ActionStart message that is passed to
 * the entity's HandleMessage. Execute picks the receiver in a fixed order: the entity already set,
 * then the receiver pointer, then a live entity found by receiverName; with none of them it logs
 * and sends nothing.
 */
#include "actions/script/sendaction.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "msg/behaviour/actionstart.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SendAction, "Actions::SendAction", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SendAction);

namespace Actions
{
//------------------------------------------------------------------------------
SendAction::SendAction()
{
}

SendAction::~SendAction()
{
}

//------------------------------------------------------------------------------
void SendAction::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("receiver"))
    {
        this->receiverName = args.GetStringArg("receiver");
    }
    VekAction::ParseArgs(args);
}

void SendAction::SetReceiver(Game::Entity* r)
{
    z_assert(r);
    this->receiver = r;
}

void SendAction::ShowInfo()
{
    if (this->action.isvalid())
    {
        this->action->ShowInfo();
    }
}

//------------------------------------------------------------------------------
//  The receiving entity is held here: its action player may drop the action
//  it runs, and with it the entity's last other holder.
//------------------------------------------------------------------------------
void SendAction::Execute()
{
    z_assert(this->action.isvalid());
    if (!this->HasEntity())
    {
        if (this->receiver.isvalid())
        {
            // The choice is stored as this action's entity, so a second Execute skips the search
            // and uses the same receiver.
            this->SetEntity(this->receiver);
        }
        else if (this->receiverName.IsValid())
        {
            Game::Entity* found = FindLiveEntityByName(this->receiverName);
            if (!found)
            {
                // A receiver that cannot be found is logged and the send dropped, whereas a
                // missing action is an assertion.
                LogPrintf("Actions::SendAction: no live entity named '%s' to receive %s\n", this->receiverName.Get(),
                          this->action->GetRtti()->GetName().Get());
                return;
            }
            this->SetEntity(found);
        }
        else
        {
            LogPrintf("Actions::SendAction: no receiver for %s\n", this->action->GetRtti()->GetName().Get());
            return;
        }
    }
    Ptr<Game::Entity> target = this->GetEntity();
    Ptr<Message::ActionStart> msg = Message::ActionStart::Create();
    msg->SetAction(this->action);
    target->HandleMessage(msg);
}

//------------------------------------------------------------------------------
void SendAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteEntity(this->receiver);
    // The action must be present to be saved, whereas the receiver may be null.
    z_assert(this->action.isvalid());
    this->action->Write(reader);
    WriteLaterFieldsMark(reader);
    reader.WriteString(this->receiverName);
}

void SendAction::Read(Story::ActionReader& reader)
{
    // The nested action lies between the receiver and the mark, so these must be read in exactly
    // this order.
    VekAction::Read(reader);
    this->receiver = reader.ReadEntity();
    this->action = reader.ReadAction();
    // receiverName is taken only when the mark is found; otherwise it keeps its present value.
    if (ReadLaterFieldsMark(reader))
    {
        this->receiverName = reader.ReadString();
    }
}
}
