#include "util/cmdlineargs.h"

#include <cstdlib>
#include <cstring>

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
//  The words of a text. The script server reads every call it dispatches
//  through here, twice (the check, then the parse), so the words are found in
//  place, without the array of copies the engine's general tokenizer makes.
//------------------------------------------------------------------------------
namespace
{
inline bool IsSeparator(char c)
{
    return (' ' == c) || ('\t' == c) || ('\n' == c) || ('=' == c);
}

// The next word from position i: its start and length; i moves behind the word and the
// separator that ends it. False when no word is left.
inline bool NextWord(const char* text, int& i, int& start, int& length)
{
    while (text[i] && IsSeparator(text[i]))
    {
        i++;
    }
    if (!text[i])
    {
        return false;
    }
    if ('"' == text[i])
    {
        i++;
        const char* close = std::strchr(text + i, '"');
        if (close)
        {
            // the word ends at the closing quote, whatever follows it
            start = i;
            length = int(close - text) - i;
            i = int(close - text) + 1;
            return true;
        }
        // without a closing quote only the opening one is dropped
    }
    start = i;
    while (text[i] && !IsSeparator(text[i]))
    {
        i++;
    }
    length = i - start;
    if (text[i])
    {
        i++;
    }
    return true;
}

int CountWords(const char* text)
{
    int count = 0;
    int i = 0;
    int start = 0;
    int length = 0;
    while (NextWord(text, i, start, length))
    {
        count++;
    }
    return count;
}
}

//------------------------------------------------------------------------------
bool CmdLineArgs::IsWellFormed(const zString& cmdLine)
{
    return 1 == (CountWords(cmdLine.Get()) & 1);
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
    const char* text = this->cmdLine.Get();
    const int numWords = CountWords(text);
    if (0 == (numWords & 1))
    {
        FatalError("%s", FormatParseError(this->cmdLine).Get());
    }
    const int numPairs = numWords / 2;
    if (numPairs > 0)
    {
        this->argNames.Reinitialize(numPairs, numPairs);
        this->argValues.Reinitialize(numPairs, numPairs);
    }
    int i = 0;
    int start = 0;
    int length = 0;
    NextWord(text, i, start, length);
    this->cmdName.Set(text + start, length);
    for (int pair = 0; pair < numPairs; pair++)
    {
        NextWord(text, i, start, length);
        this->argNames.Append(zString());
        this->argNames.Back().Set(text + start, length);
        NextWord(text, i, start, length);
        this->argValues.Append(zString());
        this->argValues.Back().Set(text + start, length);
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
