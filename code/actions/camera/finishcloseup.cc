/*
 * Asks a named entity to end its close-up, with this action itself as the message. ParseArgs or
 * Read supplies the name, and Execute looks the entity up each time it runs, so the entity need
 * not exist yet when the script is read.
 */
#include "actions/camera/finishcloseup.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::FinishCloseUp, "Actions::FinishCloseUp", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::FinishCloseUp);

namespace Actions
{
//------------------------------------------------------------------------------
void FinishCloseUp::ParseArgs(const Util::CmdLineArgs& args)
{
    this->closeUpEntityName = GetRequiredStringArg(args, "closeUpEntity");
}

//------------------------------------------------------------------------------
void FinishCloseUp::Execute()
{
    Game::Entity* found = FindLiveEntityByName(this->closeUpEntityName);
    if (0 == found)
    {
        return;
    }
    // The message goes out through entity, so this has to be set before HandleMessage is called.
    this->SetEntity(found);
    z_assert(this->entity.isvalid());
    // held: the entity's handler may drop the last other reference to this action
    Ptr<FinishCloseUp> self(this);
    this->entity->HandleMessage(this);
}

//------------------------------------------------------------------------------
void FinishCloseUp::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->closeUpEntityName);
}

void FinishCloseUp::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->closeUpEntityName = reader.ReadString();
}
}
