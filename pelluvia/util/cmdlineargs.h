#pragma once
//------------------------------------------------------------------------------
//  Util::CmdLineArgs: a parsed command text.
//
//  Story actions, story conditions and script commands are written as one
//  line: a command name followed by name/value pairs. Words are separated by
//  blanks, tabs, newlines and "=" in any number and mix (so "a=1", "a = 1"
//  and "a 1" are the same pair); a word that begins with a double quote runs
//  to the next double quote, both dropped, and may hold separators or be
//  empty; without a closing quote only the opening one is dropped. There is
//  no escape: a value cannot hold a double quote.
//
//  The text is parsed once, at construction. A text whose word count is even
//  (empty, or a name without its value) is a fatal error quoting the text, as
//  is asking any typed getter for a name that is absent: callers that treat
//  an argument as optional ask HasArg first. Texts typed by a person, who may
//  get them wrong, are checked with IsWellFormed before they are parsed.
//  Names are compared exactly (case matters); the first of repeated names
//  counts.
//------------------------------------------------------------------------------
#include "util/zarray.h"
#include "util/zstring.h"

namespace Util
{
class CmdLineArgs
{
public:
    // parses the text at once; fatal unless it is a name followed by name/value pairs
    explicit CmdLineArgs(const zString& cmdLine);

    // true when the text parses: an odd number of words
    static bool IsWellFormed(const zString& cmdLine);
    // the message a text that does not parse stops the program with; callers that refuse
    // such a text without stopping report the same words
    static zString FormatParseError(const zString& cmdLine);

    // the text the object was built from
    const zString& GetCmdLine() const;
    // the first word
    const zString& GetCmdName() const;
    // the number of name/value pairs
    int GetNumArgs() const;
    // exact, case-sensitive; an empty name is simply not found
    bool HasArg(const zString& name) const;

    //--- typed getters: an empty name or a name that is absent is fatal -------------
    // the index of the first pair of that name
    int FindArg(const zString& name) const;
    // the stored value, valid while this object lives
    const zString& GetStringArg(const zString& name) const;
    // atoi rules: digits up to the first other character, 0 without digits
    int GetIntArg(const zString& name) const;
    // atof rules, as a 32-bit float; 0 for text that is not a number
    float GetFloatArg(const zString& name) const;
    // "yes", "on", "true" or "no", "off", "false" in any letter case; any other text is fatal
    bool GetBoolArg(const zString& name) const;

private:
    void Parse();

    zString cmdLine;
    zString cmdName;
    zArray<zString> argNames;    // text order
    zArray<zString> argValues;   // parallel to argNames
};

//------------------------------------------------------------------------------
inline const zString& CmdLineArgs::GetCmdLine() const
{
    return this->cmdLine;
}

inline const zString& CmdLineArgs::GetCmdName() const
{
    return this->cmdName;
}

inline int CmdLineArgs::GetNumArgs() const
{
    return this->argNames.Size();
}
}
