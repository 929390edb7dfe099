#pragma once
//------------------------------------------------------------------------------
//  zCharJoint: one joint of a character skeleton: its bind pose relative to
//  the parent, its current pose (written by the clip blending), the scale of
//  the character's variation, and the matrices the skeleton's evaluation
//  derives from them. The skin matrix takes a bind-pose vertex to its posed
//  place; the skin renderer and the shadow skinning read it.
//------------------------------------------------------------------------------
#include "mathlib/matrix33.h"
#include "mathlib/matrix44.h"
#include "mathlib/quaternion.h"
#include "mathlib/vector3.h"
#include "util/zstring.h"

class zCharJoint
{
public:
    // a root joint in the identity pose, all matrices the identity, to be rebuilt
    zCharJoint() = default;

    void SetSkinMatrix44(const matrix44& m) { this->skinMatrix44 = m; }
    const matrix44& GetSkinMatrix44() const { return this->skinMatrix44; }

    vector3 poseTranslate;
    quaternion poseRotate;
    vector3 poseScale{1.0f, 1.0f, 1.0f};
    vector3 translate;
    quaternion rotate;
    vector3 scale{1.0f, 1.0f, 1.0f};
    vector3 variationScale{1.0f, 1.0f, 1.0f};  // the character set's body proportions, after scale
    matrix44 poseMatrix;                         // bind pose in model space
    matrix44 invPoseMatrix;
    matrix44 localUnscaledMatrix;
    matrix44 localScaledMatrix;
    matrix44 worldUnscaledMatrix;
    matrix44 worldScaledMatrix;
    matrix44 skinMatrix44;                       // invPoseMatrix . worldScaledMatrix
    matrix33 skinMatrix33;                       // its rotation and scale
    int parentJointIndex = -1;
    zCharJoint* parentJoint = nullptr;           // in the same skeleton; null for a root
    bool matDirty = true;                        // the local matrices must be rebuilt
    bool lockMatrix = false;                     // the world matrices are not recomputed
    bool isUptodate = false;                     // evaluated in the current skeleton evaluation
    zString name;
};
