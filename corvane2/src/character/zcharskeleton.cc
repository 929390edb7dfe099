/*
 * Stores the joints of a skeleton and turns their translation, rotation and scale into the
 * matrices used for skinning. SetJoint records the bind pose and its inverse, animation code
 * changes the local values and marks joints dirty, and Evaluate computes the world and skin
 * matrices with parents ahead of children. Joints refer to their parent both by index and by a
 * pointer into the same array, so the pointers are rebuilt after each copy.
 */
#include "character/zcharskeleton.h"

#include "kernel/zlog.h"

zCharSkeleton::zCharSkeleton(const zCharSkeleton& src) :
    joints(src.joints)
{
    // The copied pointers still lead to the joints of src, so they are set anew from the indices.
    this->LinkParents();
}

zCharSkeleton& zCharSkeleton::operator=(const zCharSkeleton& src)
{
    z_assert(&src != this);
    this->joints = src.joints;
    this->LinkParents();
    return *this;
}

void zCharSkeleton::LinkParents()
{
    for (int i = 0; i < this->joints.Size(); i++)
    {
        zCharJoint& joint = this->joints[i];
        // The pointer is good only while the array stays where it is; the index is what survives a
        // copy.
        joint.parentJoint = (-1 == joint.parentJointIndex) ? nullptr : &this->joints[joint.parentJointIndex];
    }
}

// Tells whether a joint may hang under parentIndex without closing a circle. With 1 under 0 and 2
// under 1, giving joint 0 the parent 2 walks 2, 1, 0, meets the joint itself and is refused.
bool zCharSkeleton::IsValidParent(int index, int parentIndex) const
{
    if (-1 == parentIndex)
    {
        return true;
    }
    if ((parentIndex < 0) || (parentIndex >= this->joints.Size()))
    {
        return false;
    }
    // the chain of ancestors must end at a root without passing index; it has at most as many
    // steps as there are joints
    int j = parentIndex;
    for (int steps = 0; (-1 != j) && (steps <= this->joints.Size()); steps++)
    {
        if (j == index)
        {
            return false;
        }
        j = this->joints[j].parentJointIndex;
    }
    // If the walk ran out of steps, the chain circles among other joints and never reaches a root,
    // so it is refused too.
    return -1 == j;
}

// Parents have to be set before their children, because the child's bind matrix is multiplied by
// the parent's as it is at that moment.
void zCharSkeleton::SetJoint(int index, int parentIndex, const vector3& poseTranslate, const quaternion& poseRotate,
                             const vector3& poseScale, const zString& name)
{
    if (!this->IsValidParent(index, parentIndex))
    {
        // a joint under itself would recurse without end when the skeleton is evaluated
        LogPrintf("zCharSkeleton: joint %d '%s' cannot have parent %d, made a root\n", index, name.Get(), parentIndex);
        parentIndex = -1;
    }
    zCharJoint joint;
    joint.parentJointIndex = parentIndex;
    joint.parentJoint = (-1 == parentIndex) ? nullptr : &this->joints[parentIndex];
    joint.poseTranslate = poseTranslate;
    joint.poseRotate = poseRotate;
    joint.poseScale = poseScale;
    joint.poseMatrix = matrix44::identity;
    joint.poseMatrix.scale(poseScale);
    joint.poseMatrix *= matrix44(poseRotate);
    joint.poseMatrix.translate(poseTranslate);
    // Copied while poseMatrix is still relative to the parent; the multiplication below moves
    // poseMatrix into the space of the whole skeleton.
    joint.localScaledMatrix = joint.poseMatrix;
    joint.worldScaledMatrix = joint.poseMatrix;
    if (joint.parentJoint)
    {
        joint.poseMatrix.mult_affine(joint.parentJoint->poseMatrix);
    }
    joint.invPoseMatrix = joint.poseMatrix;
    joint.invPoseMatrix.invert_affine();
    joint.name = name;
    this->joints[index] = joint;
}

void zCharSkeleton::GetJoint(int index, int& parentIndex, vector3& poseTranslate, quaternion& poseRotate,
                             vector3& poseScale, zString& name) const
{
    const zCharJoint& joint = this->joints[index];
    parentIndex = joint.parentJointIndex;
    poseTranslate = joint.poseTranslate;
    poseRotate = joint.poseRotate;
    poseScale = joint.poseScale;
    name = joint.name;
}

void zCharSkeleton::Evaluate()
{
    // All flags are cleared before the first joint is evaluated. If joint 0 has parent 3,
    // evaluating 0 evaluates 3 first, and the later turn of 3 then returns at once.
    for (int i = 0; i < this->joints.Size(); i++)
    {
        this->joints[i].isUptodate = false;
    }
    for (int i = 0; i < this->joints.Size(); i++)
    {
        this->EvaluateJoint(this->joints[i]);
    }
}

// Changes the local values only; the matrices follow at the next Evaluate. The variation scale is
// kept, so body proportions survive the reset.
void zCharSkeleton::ResetToBindPose()
{
    for (int i = 0; i < this->joints.Size(); i++)
    {
        zCharJoint& joint = this->joints[i];
        joint.translate = joint.poseTranslate;
        joint.rotate = joint.poseRotate;
        joint.scale = joint.poseScale;
        joint.matDirty = true;
    }
}

void zCharSkeleton::EvaluateJoint(zCharJoint& joint)
{
    if (joint.isUptodate)
    {
        return;
    }
    if (joint.matDirty)
    {
        // The rotation matrix needs a quaternion of unit length, which blending does not
        // guarantee.
        joint.rotate.normalize();
        const matrix44 rot(joint.rotate);
        // Two local matrices are kept: the unscaled one is passed down to children, the scaled one
        // shapes the joint's own skin.
        joint.localUnscaledMatrix = rot;
        joint.localUnscaledMatrix.translate(joint.translate);
        joint.localScaledMatrix = matrix44::identity;
        joint.localScaledMatrix.scale(joint.scale);
        joint.localScaledMatrix.scale(joint.variationScale);
        joint.localScaledMatrix *= rot;
        joint.localScaledMatrix.translate(joint.translate);
        joint.matDirty = false;
    }
    // A locked joint keeps the world matrices it has, and only its skin matrix is computed again.
    if (!joint.lockMatrix)
    {
        joint.worldScaledMatrix = joint.localScaledMatrix;
        joint.worldUnscaledMatrix = joint.localUnscaledMatrix;
        zCharJoint* parent = joint.parentJoint;
        if (parent)
        {
            if (!parent->isUptodate)
            {
                this->EvaluateJoint(*parent);
            }
            // the parent's scale stretches the offset to the child, not the child itself
            const vector3 s(parent->scale.x * parent->variationScale.x, parent->scale.y * parent->variationScale.y,
                            parent->scale.z * parent->variationScale.z);
            // Row 3 holds the translation. A child 0.5 along y under a parent with scale 2 and
            // variation scale 1 moves to 1.0.
            for (matrix44* m : {&joint.worldUnscaledMatrix, &joint.worldScaledMatrix})
            {
                m->m[3][0] *= s.x;
                m->m[3][1] *= s.y;
                m->m[3][2] *= s.z;
            }
            // Both products use the parent's unscaled matrix, so its scale is not inherited a
            // second time.
            joint.worldUnscaledMatrix.mult_affine(parent->worldUnscaledMatrix);
            joint.worldScaledMatrix.mult_affine(parent->worldUnscaledMatrix);
        }
    }
    // Takes a vertex from the bind pose into joint space and then to the current pose. Without
    // scaling, a skeleton standing in its bind pose gives the identity.
    joint.skinMatrix44 = joint.invPoseMatrix * joint.worldScaledMatrix;
    const matrix44& s = joint.skinMatrix44;
    joint.skinMatrix33 = matrix33(s.m[0][0], s.m[0][1], s.m[0][2], s.m[1][0], s.m[1][1], s.m[1][2], s.m[2][0],
                                  s.m[2][1], s.m[2][2]);
    joint.isUptodate = true;
}
