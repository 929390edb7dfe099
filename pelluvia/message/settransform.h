#pragma once
//------------------------------------------------------------------------------
//  Message::SetTransform: asks an entity to take a world transform. It carries the same field as
//  UpdateTransform but is a message of its own, derived from Message::Msg.
//
//  Sent by story actions and game managers that place entities. Handled by the transformable
//  property (answers with an UpdateTransform of the same matrix), the physics, actor physics and
//  state properties.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "mathlib/matrix44.h"

namespace Message
{
class SetTransform : public Msg
{
    FOUNDATION_DECLARE_CLASS(SetTransform);
    MESSAGE_DECLARE_ID;

public:
    SetTransform();

    void SetMatrix(const matrix44& v);
    const matrix44& GetMatrix() const;

    // in: the requested world transform (identity)
    matrix44 matrix;
};

//------------------------------------------------------------------------------
inline void SetTransform::SetMatrix(const matrix44& v)
{
    this->matrix = v;
}

inline const matrix44& SetTransform::GetMatrix() const
{
    return this->matrix;
}
}
