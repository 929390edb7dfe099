#pragma once
//------------------------------------------------------------------------------
//  zCmdLineArgs: the program's command line as a word count and a word table,
//  with the lookups of options such as "-level", "-x" or "-relsize".
//
//  Word 0 is a placeholder that is never an option, so a position of 0 means
//  "absent". An option's value is the word that follows it. The record owns
//  nothing: the word table belongs to whoever split the command line and must
//  outlive the record.
//------------------------------------------------------------------------------
#include <cstdlib>
#include <cstring>

#include "util/zstring.h"

class zCmdLineArgs
{
public:
    // no words
    zCmdLineArgs();
    // argc words, word 0 included; argv stays the caller's
    zCmdLineArgs(int argc, const char* const* argv);

    // position of the first word equal to name (exact, case-sensitive), 0 when none is
    int FindArg(const zString& name) const;
    bool HasArg(const zString& name) const;
    // a switch: present or not
    bool GetBoolArg(const zString& name) const;
    // the word after name through atoi; defaultValue when name is absent or has no word after it
    int GetIntArg(const zString& name, int defaultValue) const;
    // the word after name through atof; defaultValue when name is absent or has no word after it
    float GetFloatArg(const zString& name, float defaultValue) const;
    // the word after name; defaultValue when name is absent or has no word after it
    zString GetStringArg(const zString& name, const zString& defaultValue) const;

    int argc;                  // number of words, word 0 included
    const char* const* argv;   // the words; not owned

private:
    // the word after name, null when there is none
    const char* FindValue(const zString& name) const;
};

//------------------------------------------------------------------------------
inline zCmdLineArgs::zCmdLineArgs() :
    argc(0),
    argv(nullptr)
{
}

inline zCmdLineArgs::zCmdLineArgs(int argc, const char* const* argv) :
    argc(argc),
    argv(argv)
{
}

inline int zCmdLineArgs::FindArg(const zString& name) const
{
    for (int i = 0; i < this->argc; i++)
    {
        if (0 == std::strcmp(this->argv[i], name.Get()))
        {
            return i;
        }
    }
    return 0;
}

inline bool zCmdLineArgs::HasArg(const zString& name) const
{
    return this->FindArg(name) > 0;
}

inline bool zCmdLineArgs::GetBoolArg(const zString& name) const
{
    return this->FindArg(name) > 0;
}

inline const char* zCmdLineArgs::FindValue(const zString& name) const
{
    const int i = this->FindArg(name);
    return ((i > 0) && ((i + 1) < this->argc)) ? this->argv[i + 1] : nullptr;
}

inline int zCmdLineArgs::GetIntArg(const zString& name, int defaultValue) const
{
    const char* value = this->FindValue(name);
    return value ? std::atoi(value) : defaultValue;
}

inline float zCmdLineArgs::GetFloatArg(const zString& name, float defaultValue) const
{
    const char* value = this->FindValue(name);
    return value ? float(std::atof(value)) : defaultValue;
}

inline zString zCmdLineArgs::GetStringArg(const zString& name, const zString& defaultValue) const
{
    const char* value = this->FindValue(name);
    return value ? zString(value) : defaultValue;
}
