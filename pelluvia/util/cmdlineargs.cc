#include "util/cmdlineargs.h"

#include <cstdlib>

#include "kernel/zassert.h"

namespace Util
{
//------------------------------------------------------------------------------
CmdLineArgs::CmdLineArgs(const zString& cmdLine) :
    cmdLine(cmdLine)
{
    this->Parse();
}

//------------------------------------------------------------------------------
zArray<zString> CmdLineArgs::Tokenize(const zString& cmdLine)
{
    return cmdLine.Tokenize(" \t\n=", '"');
}

//------------------------------------------------------------------------------
bool CmdLineArgs::IsWellFormed(const zString& cmdLine)
{
    return 1 == (Tokenize(cmdLine).Size() & 1);
}

//------------------------------------------------------------------------------
zString CmdLineArgs::FormatParseError(const zString& cmdLine)
{
    zString text;
    text.Format("CmdLineArgs::Parse(): invalid command line %s\n(must be command name, followed by name/value pairs!",
                cmdLine.Get());
    return text;
}

//------------------------------------------------------------------------------
void CmdLineArgs::Parse()
{
    zArray<zString> tokens = Tokenize(this->cmdLine);
    if (0 == (tokens.Size() & 1))
    {
        FatalError("%s", FormatParseError(this->cmdLine).Get());
    }
    this->cmdName = tokens[0];
    for (int i = 1; i < tokens.Size(); i += 2)
    {
        this->argNames.Append(tokens[i]);
        this->argValues.Append(tokens[i + 1]);
    }
}

//------------------------------------------------------------------------------
bool CmdLineArgs::HasArg(const zString& name) const
{
    return InvalidIndex != this->argNames.FindIndex(name);
}

//------------------------------------------------------------------------------
int CmdLineArgs::FindArg(const zString& name) const
{
    z_assert(name.IsValid());
    const int index = this->argNames.FindIndex(name);
    if (InvalidIndex == index)
    {
        FatalError("CmdLine: arg '%s' not found in line '%s'!", name.Get(), this->cmdLine.Get());
    }
    return index;
}

//------------------------------------------------------------------------------
const zString& CmdLineArgs::GetStringArg(const zString& name) const
{
    return this->argValues[this->FindArg(name)];
}

//------------------------------------------------------------------------------
int CmdLineArgs::GetIntArg(const zString& name) const
{
    return std::atoi(this->GetStringArg(name).Get());
}

//------------------------------------------------------------------------------
float CmdLineArgs::GetFloatArg(const zString& name) const
{
    return float(std::atof(this->GetStringArg(name).Get()));
}

//------------------------------------------------------------------------------
bool CmdLineArgs::GetBoolArg(const zString& name) const
{
    return this->GetStringArg(name).AsBool();
}
}
