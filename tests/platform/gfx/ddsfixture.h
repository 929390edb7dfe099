#pragma once
// DDS files built in code: every surface's bytes count up from 7, so each surface (and each
// byte's place in the file) can be told apart when read back.
#include "platform/gfx/dds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace ddstest
{
namespace gfx = platform::gfx;

inline std::vector<uint8_t> MakeDdsFile(gfx::DdsFormat format, gfx::DdsKind kind, int width, int height, int levels)
{
    size_t bytes = 0;
    for (int face = 0; face < (kind == gfx::DdsKind::Cube ? 6 : 1); face++)
    {
        for (int l = 0; l < levels; l++)
        {
            bytes += gfx::DdsSurfaceSize(format, std::max(1, width >> l), std::max(1, height >> l));
        }
    }
    std::vector<uint8_t> pixels(bytes);
    std::iota(pixels.begin(), pixels.end(), uint8_t(7));
    std::vector<uint8_t> file;
    EXPECT_TRUE(gfx::WriteDds(format, kind, width, height, levels, pixels.data(), pixels.size(), file));
    return file;
}
}
