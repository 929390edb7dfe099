#include "story/commandtext.h"

#include "foundation/factory.h"
#include "util/cmdlineargs.h"

namespace Story
{
//------------------------------------------------------------------------------
bool CommandText::IsBlankPiece(const zString& piece)
{
    // The line feed counts as blank although the word parser treats it as a separator
    // too: without it a list written one command per line, "A x=1;\nB y=2;\n", would end
    // in a piece without words, which is the fatal even word count.
    return piece.UsesOnlyCharSet(" \t\r\n=");
}

//------------------------------------------------------------------------------
zArray<zString> CommandText::SplitList(const zString& list)
{
    zArray<zString> pieces = list.Tokenize(";");
    zArray<zString> commands;
    for (int i = 0; i < pieces.Size(); i++)
    {
        if (!IsBlankPiece(pieces[i]))
        {
            commands.Append(pieces[i]);
        }
    }
    return commands;
}

//------------------------------------------------------------------------------
zString CommandText::ClassNameOf(const zString& cmd, const char* classPrefix)
{
    Util::CmdLineArgs args(cmd);
    zString className(classPrefix);
    className.Append(args.GetCmdName());
    return className;
}

//------------------------------------------------------------------------------
namespace
{
// whether the parser reads the word back as it is when it is written bare: a double quote is
// an ordinary letter only inside a word that is not quoted
bool IsBareWord(const zString& word)
{
    return word.IsValid() && ('"' != word.Get()[0]) && (-1 == word.FindCharIndex(' ', 0)) &&
           (-1 == word.FindCharIndex('\t', 0)) && (-1 == word.FindCharIndex('\n', 0)) &&
           (-1 == word.FindCharIndex('=', 0));
}

bool HoldsQuote(const zString& word)
{
    return -1 != word.FindCharIndex('"', 0);
}

// the word as the parser reads it back: quoted, or bare when it holds a double quote; the
// word must be one of the two
void AppendWritten(zString& cmd, const zString& word)
{
    const bool quoted = !HoldsQuote(word);
    if (quoted)
    {
        cmd.Append("\"");
    }
    cmd.Append(word);
    if (quoted)
    {
        cmd.Append("\"");
    }
}
}

//------------------------------------------------------------------------------
bool CommandText::AppendWord(zString& cmd, const zString& word)
{
    if (HoldsQuote(word) && !IsBareWord(word))
    {
        return false;
    }
    cmd.Append(" ");
    AppendWritten(cmd, word);
    return true;
}

//------------------------------------------------------------------------------
bool CommandText::CanCarry(const zString& value)
{
    return (-1 == value.FindCharIndex(';', 0)) && (!HoldsQuote(value) || IsBareWord(value));
}

//------------------------------------------------------------------------------
bool CommandText::AppendArg(zString& cmd, const char* name, const zString& value)
{
    if (!CanCarry(value))
    {
        return false;
    }
    cmd.Append(" ");
    cmd.Append(name);
    cmd.Append("=");
    AppendWritten(cmd, value);
    return true;
}

//------------------------------------------------------------------------------
CommandText::Problem CommandText::Check(const zString& cmd, const char* classPrefix, const Foundation::Rtti& base,
                                        zString& className)
{
    className = zString();
    if (!cmd.IsValid())
    {
        return Empty;
    }
    if (!Util::CmdLineArgs::IsWellFormed(cmd))
    {
        return Malformed;
    }
    className = ClassNameOf(cmd, classPrefix);
    const Foundation::Rtti* rtti = Foundation::Factory::Instance()->FindClass(className);
    if (0 == rtti)
    {
        return UnknownClass;
    }
    if (!rtti->IsDerivedFrom(base) || rtti->IsAbstract())
    {
        return WrongKind;
    }
    return NoProblem;
}

//------------------------------------------------------------------------------
zString CommandText::Describe(Problem problem, const zString& cmd, const zString& className)
{
    zString text;
    switch (problem)
    {
        case NoProblem:
            break;
        case Empty:
            text = "empty command text";
            break;
        case Malformed:
            text = Util::CmdLineArgs::FormatParseError(cmd);
            break;
        case UnknownClass:
            text.Format("unknown class '%s' in '%s'", className.Get(), cmd.Get());
            break;
        case WrongKind:
            text.Format("class '%s' in '%s' is of the wrong kind", className.Get(), cmd.Get());
            break;
    }
    return text;
}
}
