#pragma once
//------------------------------------------------------------------------------
//  zScriptWord: writing values as words of a text persistence script.
//
//  A saved script is read back by the Tcl interpreter, so a text with a
//  quote, bracket, dollar sign or backslash must not reach it bare: it would
//  end the word early or run as a command. Such characters are escaped inside
//  double quotes, which Tcl reads back to exactly the original text.
//------------------------------------------------------------------------------
#include "util/zstring.h"

class zScriptWord
{
public:
    // appends text in double quotes, with \ " [ ] $ escaped by a backslash
    static void AppendQuoted(zString& line, const char* text);
    // appends text bare when Tcl reads it back unchanged (a plain name or path), else quoted
    static void Append(zString& line, const char* text);
};
