#pragma once
//------------------------------------------------------------------------------
//  zEntryCmdLineArgs: the program's arguments made from the one command-line
//  text the program entry receives (without the program name).
//
//  Words are separated by blanks and tabs (a word ends at a blank, tab,
//  carriage return or newline); a word may be enclosed in double quotes and
//  then hold separators. Word 0 is always "invalid", where a program name
//  would stand; at most 64 words are kept, the rest is dropped.
//
//  The words point into the record's own copy of the command line, so they
//  live exactly as long as the record, which therefore cannot be copied.
//------------------------------------------------------------------------------
#include "util/zstring.h"

class zEntryCmdLineArgs
{
public:
    static constexpr int MaxWords = 64;

    // splits a copy of cmdLine (null is taken as an empty line)
    explicit zEntryCmdLineArgs(const char* cmdLine);
    zEntryCmdLineArgs(const zEntryCmdLineArgs&) = delete;
    zEntryCmdLineArgs& operator=(const zEntryCmdLineArgs&) = delete;

    int argc;                      // words stored, word 0 included
    const char** argv;             // the word table (words), valid as long as the record
    zString cmdLine;               // the copy the words point into, cut with terminators
    int numWords;                  // words stored so far
    const char* words[MaxWords];   // word 0 is "invalid"; the others point into cmdLine
};
