#pragma once
//------------------------------------------------------------------------------
//  The sound layer's results are HRESULT-style codes: 0 or more succeeded (1
//  says there was nothing to do), a negative code failed.
//------------------------------------------------------------------------------
#include <cstdint>

namespace zSoundResult
{
inline bool Succeeded(int32_t hr)
{
    return hr >= 0;
}

inline bool Failed(int32_t hr)
{
    return hr < 0;
}
}
