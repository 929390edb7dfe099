/*
 * Carries one entity name from script arguments or a saved record to Execute, which only forwards
 * the action; the receiving entities do the actual work.
 */
#include "navigation/deactivateblockade.h"

#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DeactivateBlockade, "Actions::DeactivateBlockade", Actions::Action);
MESSAGE_IMPLEMENT_ID(Actions::DeactivateBlockade);

namespace Actions
{
//------------------------------------------------------------------------------
DeactivateBlockade::DeactivateBlockade()
{
}

DeactivateBlockade::~DeactivateBlockade()
{
}

//------------------------------------------------------------------------------
void DeactivateBlockade::Execute()
{
    this->SendToLiveEntitiesNamed(this->objectName);
}

void DeactivateBlockade::ParseArgs(const Util::CmdLineArgs& args)
{
    this->objectName = GetRequiredStringArg(args, "objectName");
    Action::ParseArgs(args);
}

void DeactivateBlockade::Write(Story::ActionReader& reader)
{
    // The base part goes first and the name second; Read consumes them in this same order, so
    // changing one side alone would misread saved records.
    Action::Write(reader);
    reader.WriteString(this->objectName);
}

void DeactivateBlockade::Read(Story::ActionReader& reader)
{
    Action::Read(reader);
    this->objectName = reader.ReadString();
}
}
