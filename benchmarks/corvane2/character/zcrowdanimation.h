#pragma once
// The crowd of the character benchmarks: 50 characters of 40 joints in a spine (each joint
// 0.1 above its parent) blending two clips, a walk and a run of 30 key frames each.
#include <cmath>

#include "zax2/zax2writer.h"

namespace crowdbench
{
const int NumCharacters = 50;
const int NumJoints = 40;
const int NumKeyFrames = 30;

// two groups of three curves per joint, keyed every frame: a wobbling translation, a rotation
// about z swinging with the frame, unit scale
inline zax2::Animation MakeAnimation()
{
    zax2::Animation anim;
    const int numCurves = 3 * NumJoints;
    for (int g = 0; g < 2; g++)
    {
        zax2::Group group;
        group.numKeys = NumKeyFrames;
        group.keyStride = numCurves;
        group.keyTime = 1.0f / 30.0f;
        group.loopType = 1;
        const int first = static_cast<int>(anim.keys.size() / 4);
        for (int c = 0; c < numCurves; c++)
        {
            zax2::Curve curve;
            curve.ipolType = (1 == c % 3) ? 2 : 3;
            curve.firstKeyIndex = first + c;
            group.curves.push_back(curve);
        }
        for (int k = 0; k < NumKeyFrames; k++)
        {
            for (int j = 0; j < NumJoints; j++)
            {
                const float a = 0.3f * std::sin(0.2f * k * (g + 1) + 0.1f * j);
                anim.keys.insert(anim.keys.end(), {0.01f * a, (j == 0) ? 0.0f : 0.1f, 0.0f, 0.0f});
                anim.keys.insert(anim.keys.end(), {0.0f, 0.0f, std::sin(a / 2), std::cos(a / 2)});
                anim.keys.insert(anim.keys.end(), {1.0f, 1.0f, 1.0f, 0.0f});
            }
        }
        anim.groups.push_back(group);
    }
    return anim;
}
}
