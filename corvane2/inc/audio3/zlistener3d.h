#pragma once
//------------------------------------------------------------------------------
//  zListener3D: where the listener stands and how it moves, handed to the
//  audio server once per frame. The framework's listener owns one.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"

class zListener3D
{
public:
    // identity placement, at rest, both factors 1
    zListener3D() :
        transform(matrix44::identity),
        velocity(0.0f, 0.0f, 0.0f),
        rolloffFactor(1.0f),
        dopplerFactor(1.0f)
    {
    }

    matrix44 transform;   // row 2 forward, row 1 up, row 3 position
    vector3 velocity;
    float rolloffFactor;  // DirectSound only
    float dopplerFactor;  // DirectSound only
};

// the name the framework's listener knows the record by
using zAudioListener = zListener3D;
