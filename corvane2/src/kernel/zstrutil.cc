#include "kernel/zstrutil.h"

#include <cstdint>
#include <cstring>

#include "kernel/zassert.h"

char* StrNCpy(char* dest, const char* src, size_t destSize)
{
    z_assert(dest && src && (destSize > 0));
    strncpy(dest, src, destSize);
    dest[destSize - 1] = 0;
    return dest;
}

size_t StrCat(char* dest, const char* src, size_t dest_size)
{
    z_assert(dest && src);
    size_t destLen = strlen(dest);
    size_t srcSize = strlen(src) + 1;
    size_t l = destLen + srcSize;
    z_assert(l < dest_size);
    memcpy(dest + destLen, src, srcSize);
    return srcSize;
}

namespace
{
// Set members compare as signed bytes, so ranges over bytes above 127 follow signed order.
bool InRange(signed char c, signed char from, signed char to)
{
    return ((from <= c) && (c <= to)) || ((to <= c) && (c <= from));
}

// Matches the text character c against the set that starts after "[". On success returns the
// position of the set's closing "]" (or the pattern's terminator when the set is not closed),
// else null.
const char* MatchSet(const char* pat, char c)
{
    while (true)
    {
        if ((*pat == ']') || (*pat == 0))
        {
            return nullptr;
        }
        if (*pat == c)
        {
            break;
        }
        if (pat[1] == '-')
        {
            if (pat[2] == 0)
            {
                return nullptr;
            }
            if (InRange(c, pat[0], pat[2]))
            {
                break;
            }
            pat += 3;
        }
        else
        {
            pat++;
        }
    }
    while ((*pat != ']') && (*pat != 0))
    {
        pat++;
    }
    return pat;
}
}

bool MatchPattern(const char* str, const char* pat)
{
    z_assert(str && pat);
    while (true)
    {
        if (*pat == 0)
        {
            return *str == 0;
        }
        if ((*str == 0) && (*pat != '*'))
        {
            return false;
        }
        switch (*pat)
        {
        case '*':
            // A run of stars means the same as one; collapsing them keeps the search linear in
            // the number of star groups.
            while (*pat == '*')
            {
                pat++;
            }
            if (*pat == 0)
            {
                return true;
            }
            while (true)
            {
                if (MatchPattern(str, pat))
                {
                    return true;
                }
                if (*str == 0)
                {
                    return false;
                }
                str++;
            }
        case '?':
            break;
        case '[':
            pat = MatchSet(pat + 1, *str);
            if (!pat)
            {
                return false;
            }
            if (*pat == 0)
            {
                // the set ran to the pattern's end: the text must end after this character
                return str[1] == 0;
            }
            break;
        case '\\':
            pat++;
            if ((*pat == 0) || (*pat != *str))
            {
                return false;
            }
            break;
        default:
            if (*pat != *str)
            {
                return false;
            }
            break;
        }
        pat++;
        str++;
    }
}

int HashString(const char* str, int numBuckets)
{
    z_assert(str && (numBuckets > 0));
    uint32_t sum = 0;
    for (uint32_t i = 0; str[i] != 0; i++)
    {
        sum += (i + 1) * static_cast<uint32_t>(static_cast<unsigned char>(str[i]));
    }
    return static_cast<int>(sum % static_cast<uint32_t>(numBuckets));
}
