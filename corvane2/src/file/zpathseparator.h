#pragma once
//------------------------------------------------------------------------------
//  Paths reach the file layer with either slash between their parts.
//------------------------------------------------------------------------------

namespace zPathSeparator
{
inline bool Is(char c)
{
    return c == '/' || c == '\\';
}
}
