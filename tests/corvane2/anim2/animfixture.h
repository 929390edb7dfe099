#pragma once
// A kernel with the resource and animation servers, a folder of the test's own for animation
// files, and one small animation that holds every kind of curve, for the loaders' tests.
#include <gtest/gtest.h>

#include <string>

#include "anim2/zmemoryanimation.h"
#include "corvane2/kernel/kernelfixture.h"
#include "zax2/zax2writer.h"

namespace animtest
{
// Group 0: Repeat, 4 key frames of 0.5 s, stride 3, metadata with a weighting and hotspots;
//   curve 0 linear, key frame k = (10k, -k, 0, 1);
//   curve 1 quat: identity, 90 degrees about y, the 180 degree turn about y negated, identity;
//   curve 2 step, key frame k = (k, k, k, k);
//   curve 3 constant (1, 2, 3, 4).
// Group 1: Clamp, start key 2, 3 key frames of 1 s, stride 1;
//   curve 0 linear 100, 200, 300 in x; curve 1 constant (7, 8, 9, 1).
zax2::Animation SampleAnimation();

class AnimTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // writes bytes to a file of that name in the test's folder; its path
    std::string Write(const std::string& name, const std::string& bytes);
    // the animation in the format of the name's extension ("zanim2" or "zax2")
    std::string WriteAnimation(const std::string& name, const zax2::Animation& anim);
    // a new resource for the file at path, loaded; null (and the resource released) when the
    // load fails
    zMemoryAnimation* Load(const std::string& path);

    std::string dir;
};
}
