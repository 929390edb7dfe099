#pragma once
//------------------------------------------------------------------------------
//  Message::GfxGetJointMatrix: asks for the matrix of one of the character's joints.
//
//  Nothing in the program sends it. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"
#include "mathlib/matrix44.h"

namespace Message
{
class GfxGetJointMatrix : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxGetJointMatrix);
    MESSAGE_DECLARE_ID;

public:
    GfxGetJointMatrix();

    void SetJointName(const zString& v);
    const zString& GetJointName() const;
    void SetMatrix(const matrix44& v);
    const matrix44& GetMatrix() const;
    void SetFound(bool v);
    bool GetFound() const;
    void SetLocal(bool v);
    bool GetLocal() const;

    // in: joint name
    zString jointName;
    // out: the joint's matrix (identity)
    matrix44 matrix;
    // out: a joint of that name was found (false)
    bool found;
    // in: the joint's matrix in the skeleton rather than in the world (false)
    bool local;
};

//------------------------------------------------------------------------------
inline void GfxGetJointMatrix::SetJointName(const zString& v)
{
    this->jointName = v;
}

inline const zString& GfxGetJointMatrix::GetJointName() const
{
    return this->jointName;
}

inline void GfxGetJointMatrix::SetMatrix(const matrix44& v)
{
    this->matrix = v;
}

inline const matrix44& GfxGetJointMatrix::GetMatrix() const
{
    return this->matrix;
}

inline void GfxGetJointMatrix::SetFound(bool v)
{
    this->found = v;
}

inline bool GfxGetJointMatrix::GetFound() const
{
    return this->found;
}

inline void GfxGetJointMatrix::SetLocal(bool v)
{
    this->local = v;
}

inline bool GfxGetJointMatrix::GetLocal() const
{
    return this->local;
}
}
