#pragma once
//------------------------------------------------------------------------------
//  zCharSkeleton: the joints of a character, by index, parents before their
//  children. Evaluate turns each joint's current pose into its world and
//  skin matrices, every joint once per evaluation and parents on demand.
//  A parent's scale moves its children but does not scale them, so a long
//  arm does not make a big hand.
//
//  A bad index is fatal through the fixed array.
//------------------------------------------------------------------------------
#include "character/zcharjoint.h"
#include "kernel/zassert.h"
#include "util/zfixedarray.h"

class zCharSkeleton
{
public:
    zCharSkeleton() = default;
    // copies every joint and points each copied joint at its parent in the copy
    zCharSkeleton(const zCharSkeleton& src);
    zCharSkeleton& operator=(const zCharSkeleton& src);

    // num default joints; unchanged when the skeleton already has num
    void BeginJoints(int num);
    // sets joint index to the bind pose relative to parentIndex (-1 for a root); the parent
    // must have been set already, its bind-pose matrix is used; a parent outside the skeleton
    // or one that would put the joint under itself is logged and the joint becomes a root
    void SetJoint(int index, int parentIndex, const vector3& poseTranslate, const quaternion& poseRotate,
                  const vector3& poseScale, const zString& name);
    void GetJoint(int index, int& parentIndex, vector3& poseTranslate, quaternion& poseRotate, vector3& poseScale,
                  zString& name) const;
    int GetNumJoints() const { return this->joints.Size(); }
    zCharJoint& GetJoint(int index) const { return this->joints[index]; }

    // the world and skin matrices of every joint from its current pose
    void Evaluate();
    // every joint's current pose becomes its bind pose (for a character no clip poses)
    void ResetToBindPose();

private:
    void EvaluateJoint(zCharJoint& joint);
    // parentIndex names a joint whose ancestors do not include index (or is -1)
    bool IsValidParent(int index, int parentIndex) const;
    // points the parentJoint of every joint at the joint of this skeleton its index names
    void LinkParents();

    zFixedArray<zCharJoint> joints;
};

//------------------------------------------------------------------------------
inline void zCharSkeleton::BeginJoints(int num)
{
    z_assert(num > 0);
    this->joints.SetSize(num);
}
