#pragma once
//------------------------------------------------------------------------------
//  noise: three-dimensional gradient noise (the improved-noise reference
//  algorithm and its permutation table). Values lie in about [-1, 1] and are 0
//  at every integer lattice point. No state; safe from any thread.
//------------------------------------------------------------------------------
#include <array>

class noise
{
public:
    static float sample(float x, float y, float z);

    // the 256-entry permutation stored twice, so an index up to 511 needs no wrap
    static const std::array<int, 512> perm;
};
