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
