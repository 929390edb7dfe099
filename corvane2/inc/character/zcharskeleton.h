#pragma once
//------------------------------------------------------------------------------
//  zCharSkeleton: the joints of a character, by index. A bad index is fatal
//  through the fixed array.
//------------------------------------------------------------------------------
#include "character/zcharjoint.h"
#include "kernel/zassert.h"
#include "util/zfixedarray.h"

class zCharSkeleton
{
public:
    zCharSkeleton() = default;

    // num default joints; unchanged when the skeleton already has num
    void BeginJoints(int num);
    int GetNumJoints() const { return this->joints.Size(); }
    zCharJoint& GetJoint(int index) const { return this->joints[index]; }

private:
    zFixedArray<zCharJoint> joints;
};

//------------------------------------------------------------------------------
inline void zCharSkeleton::BeginJoints(int num)
{
    z_assert(num > 0);
    this->joints.SetSize(num);
}
