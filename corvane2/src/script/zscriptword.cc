/*
 * Appends text to a script line as exactly one Tcl word, bare if possible and otherwise quoted
 * with escapes.
 */
#include "script/zscriptword.h"

#include <cstring>

#include "kernel/zassert.h"

namespace
{
// characters that Tcl substitutes or ends a quoted word at
bool NeedsEscape(char c)
{
    return (c == '\\') || (c == '"') || (c == '[') || (c == ']') || (c == '$');
}

// characters that end or change a bare word
bool IsPlain(char c)
{
    return !NeedsEscape(c) && !strchr(" \t\r\n\v\f;{}#", c) && (c != 0);
}
}

void zScriptWord::AppendQuoted(zString& line, const char* text)
{
    z_assert(text);
    line.Append("\"");
    const char* run = text;
    for (const char* p = text; *p; p++)
    {
        if (NeedsEscape(*p))
        {
            line.AppendRange(run, static_cast<int>(p - run));
            line.Append("\\");
            // The run restarts at the special character itself, so it is copied after its
            // backslash: a$b becomes "a\$b".
            run = p;
        }
    }
    line.Append(run);
    line.Append("\"");
}

void zScriptWord::Append(zString& line, const char* text)
{
    z_assert(text);
    // Empty text must be quoted, since a bare empty word would vanish from the line.
    bool plain = (text[0] != 0);
    for (const char* p = text; plain && *p; p++)
    {
        plain = IsPlain(*p);
    }
    if (plain)
    {
        line.Append(text);
    }
    else
    {
        AppendQuoted(line, text);
    }
}
