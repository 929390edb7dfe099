#include "script/command.h"

#include "util/zarray.h"

FOUNDATION_IMPLEMENT_CLASS(Script::Command, "Script::Command", Foundation::RefCounted);

namespace Script
{
//------------------------------------------------------------------------------
Command::Command()
{
}

//------------------------------------------------------------------------------
Command::~Command()
{
}

//------------------------------------------------------------------------------
bool Command::Execute(const Util::CmdLineArgs& /*args*/)
{
    return true;
}

//------------------------------------------------------------------------------
//  One namespace level only: a deeper class would register under its last
//  piece, where two classes of different namespaces could claim one name.
//------------------------------------------------------------------------------
zString Command::GetCommandName() const
{
    zArray<zString> tokens = this->GetRtti()->GetName().Tokenize(":");
    z_assert(tokens.Size() == 2);
    return tokens[1];
}
}
