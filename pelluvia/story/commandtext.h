#pragma once
//------------------------------------------------------------------------------
//  Story::CommandText: the rules that actions and conditions share for the
//  command texts of the world database.
//
//  A command text is a command name followed by name/value pairs (the
//  grammar is Util::CmdLineArgs'); its class is a namespace prefix
//  ("Actions::", "Conditions::") followed by the command name. A list is
//  several command texts joined by ";": it is split at every ";" before any
//  word is parsed (a double quote does not protect a ";"), empty pieces
//  vanish, and a piece made only of blanks, tabs, carriage returns, line
//  feeds and "=" is skipped, so that a line break written after a ";" is no
//  command of its own.
//
//  Code that writes a command text with a name in it (an item's, an
//  entity's) writes the value through AppendArg, which quotes it, so that a
//  name with blanks or "=" reads back whole; a value the grammar cannot
//  carry at all is refused there rather than misread later.
//
//  Creation itself, with its fatal texts, belongs to Actions::Action and
//  Conditions::Condition. What is here never stops the program: it lets
//  tools and tests ask whether shipped texts would.
//------------------------------------------------------------------------------
#include "foundation/rtti.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Story
{
class CommandText
{
public:
    // why creating an object from a command text would stop the program
    enum Problem
    {
        NoProblem = 0,
        Empty,          // the text is empty
        Malformed,      // an even number of words
        UnknownClass,   // the factory knows no class of the name
        WrongKind,      // the class is not derived from the base, or is abstract
    };

    // the command texts of a list, in text order, skipped pieces left out
    static zArray<zString> SplitList(const zString& list);
    // true for a piece of a list that is no command: only blanks, tabs, carriage returns,
    // line feeds and "="
    static bool IsBlankPiece(const zString& piece);
    // the class a command text names: the prefix followed by the command name; the text
    // must parse (IsWellFormed)
    static zString ClassNameOf(const zString& cmd, const char* classPrefix);

    // appends " <name>=<value>", the value written as AppendWord writes it; false, the text
    // unchanged, for a value CanCarry refuses
    static bool AppendArg(zString& cmd, const char* name, const zString& value);
    // appends a blank and the word written so that the parser reads it back whole: between
    // double quotes, or bare when it holds a double quote (an ordinary letter inside a word
    // that is not quoted); false, the text unchanged, when it holds a double quote at its
    // start or together with a blank, tab, line feed or "=" (the grammar has no escape, so
    // such a word cannot be written)
    static bool AppendWord(zString& cmd, const zString& word);
    // whether a command text that may stand in a list can carry the value: AppendWord's
    // rule, and no ";" (a list splits there)
    static bool CanCarry(const zString& value);

    // checks a command text as creation would, up to the class's own reading of its
    // arguments; className receives the class it names when the text parses
    static Problem Check(const zString& cmd, const char* classPrefix, const Foundation::Rtti& base,
                         zString& className);
    // a line for a report of the problem, naming the class where there is one
    static zString Describe(Problem problem, const zString& cmd, const zString& className);
};
}
