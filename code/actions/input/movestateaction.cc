/*
 * Carries one bool from the script argument or a saved record to the input manager. ParseArgs,
 * Read or SetMoveFlag fill moveFlag, and Execute passes it on unchanged.
 */
#include "actions/input/movestateaction.h"

#include "managers/input/vekinputmanager.h"
#include "story/actionreader.h"

namespace Actions
{
//------------------------------------------------------------------------------
MoveStateAction::MoveStateAction() :
    argName(""),
    moveFlag(true)
{
}

MoveStateAction::~MoveStateAction()
{
}

//------------------------------------------------------------------------------
void MoveStateAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // The derived constructor must have replaced the empty argName by now, as the lookup uses it.
    this->moveFlag = args.GetBoolArg(this->argName);
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void MoveStateAction::Execute()
{
    Managers::VekInputManager::Instance()->SetMoveState(this->moveFlag);
}

//------------------------------------------------------------------------------
void MoveStateAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->moveFlag);
}

void MoveStateAction::Read(Story::ActionReader& reader)
{
    // The base part comes first, as in Write.
    VekAction::Read(reader);
    this->moveFlag = reader.ReadBool();
}
}
