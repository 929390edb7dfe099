#pragma once
//------------------------------------------------------------------------------
//  zTabComplete: cycling completion of a prefix over a list of candidate
//  strings. Each GetNextCandidate returns the next candidate that starts with
//  the prefix (exact, case-sensitive), in the order they were added, wrapping
//  around; with none it returns the prefix itself.
//------------------------------------------------------------------------------
#include <cstring>

#include "kernel/zassert.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zTabComplete
{
public:
    zTabComplete();

    // the text to complete; the cycle starts again
    void SetPrefix(const zString& str);
    const zString& GetPrefix() const;
    // the cycle starts again
    void ClearCandidates();
    // a copy is kept; the candidate must not be empty
    void AddCandidate(const zString& str);
    int GetNumCandidates() const;
    // true when prefix is empty or candidate starts with it
    static bool MatchesPrefix(const zString& prefix, const zString& candidate);
    zString GetNextCandidate();

private:
    zString prefix;
    zArray<zString> candidates;
    int index;  // where the next search starts
};

//------------------------------------------------------------------------------
inline zTabComplete::zTabComplete() :
    index(0)
{
}

inline void zTabComplete::SetPrefix(const zString& str)
{
    this->prefix = str;
    this->index = 0;
}

inline const zString& zTabComplete::GetPrefix() const
{
    return this->prefix;
}

inline void zTabComplete::ClearCandidates()
{
    this->candidates.Clear();
    this->index = 0;
}

inline void zTabComplete::AddCandidate(const zString& str)
{
    z_assert(!str.IsEmpty());
    this->candidates.Append(str);
}

inline int zTabComplete::GetNumCandidates() const
{
    return this->candidates.Size();
}

inline bool zTabComplete::MatchesPrefix(const zString& prefix, const zString& candidate)
{
    if (prefix.IsEmpty())
    {
        return true;
    }
    if (candidate.Length() < prefix.Length())
    {
        return false;
    }
    return 0 == std::memcmp(candidate.Get(), prefix.Get(), prefix.Length());
}

inline zString zTabComplete::GetNextCandidate()
{
    const int num = this->candidates.Size();
    for (int i = this->index; i < num; i++)
    {
        if (MatchesPrefix(this->prefix, this->candidates[i]))
        {
            this->index = i + 1;
            return this->candidates[i];
        }
    }
    for (int i = 0; (i < this->index) && (i < num); i++)
    {
        if (MatchesPrefix(this->prefix, this->candidates[i]))
        {
            this->index = i + 1;
            return this->candidates[i];
        }
    }
    return this->prefix;
}
