#pragma once
//------------------------------------------------------------------------------
//  The render path's enumerations by name: the index of a text in a table of
//  names, compared case-sensitively; -1 when it is none of them.
//------------------------------------------------------------------------------
#include <cstring>

template<int N> inline int zRpFindName(const char* str, const char* const (&names)[N])
{
    for (int i = 0; i < N; i++)
    {
        if (0 == strcmp(str, names[i]))
        {
            return i;
        }
    }
    return -1;
}
