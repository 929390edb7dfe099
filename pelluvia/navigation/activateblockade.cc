/*
 * An action with one argument, an object name, which Execute uses to address the live entities of
 * that name. The name comes from parsed arguments or from Read, and one of them has to run before
 * Execute.
 */
#include "navigation/activateblockade.h"

#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ActivateBlockade, "Actions::ActivateBlockade", Actions::Action);
MESSAGE_IMPLEMENT_ID(Actions::ActivateBlockade);

namespace Actions
{
//------------------------------------------------------------------------------
ActivateBlockade::ActivateBlockade()
{
}

ActivateBlockade::~ActivateBlockade()
{
}

//------------------------------------------------------------------------------
void ActivateBlockade::Execute()
{
    this->SendToLiveEntitiesNamed(this->objectName);
}

void ActivateBlockade::ParseArgs(const Util::CmdLineArgs& args)
{
    this->objectName = GetRequiredStringArg(args, "objectName");
    Action::ParseArgs(args);
}

// The base class's data goes first, then the name. Read takes them in the same order, so both must
// change together.
void ActivateBlockade::Write(Story::ActionReader& reader)
{
    Action::Write(reader);
    reader.WriteString(this->objectName);
}

void ActivateBlockade::Read(Story::ActionReader& reader)
{
    Action::Read(reader);
    this->objectName = reader.ReadString();
}
}
