#pragma once
//------------------------------------------------------------------------------
//  Message::UpdateTransform: the entity's world transform has changed.
//
//  Sent by properties that move entities (transformable, physics, actor physics, path animation)
//  and story actions, after a transform change. Handled by the transformable property (stores it in
//  the attribute "Transform"); the graphics, light, picking, camera and ambience properties move
//  their objects.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "mathlib/matrix44.h"

namespace Message
{
class UpdateTransform : public Msg
{
    FOUNDATION_DECLARE_CLASS(UpdateTransform);
    MESSAGE_DECLARE_ID;

public:
    UpdateTransform();

    void SetMatrix(const matrix44& v);
    const matrix44& GetMatrix() const;

    // in: the entity's new world transform (identity)
    matrix44 matrix;
};

//------------------------------------------------------------------------------
inline void UpdateTransform::SetMatrix(const matrix44& v)
{
    this->matrix = v;
}

inline const matrix44& UpdateTransform::GetMatrix() const
{
    return this->matrix;
}
}
