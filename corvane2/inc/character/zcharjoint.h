#pragma once
//------------------------------------------------------------------------------
//  zCharJoint: one joint of a character skeleton. The skeleton's evaluation
//  writes the skin matrix (bind pose to posed); the shadow skinning on the
//  CPU reads it.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"

class zCharJoint
{
public:
    // the skin matrix is the identity
    zCharJoint() = default;

    void SetSkinMatrix44(const matrix44& m) { this->skinMatrix44 = m; }
    const matrix44& GetSkinMatrix44() const { return this->skinMatrix44; }

private:
    matrix44 skinMatrix44;
};
