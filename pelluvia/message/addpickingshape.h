#pragma once
//------------------------------------------------------------------------------
//  Message::AddPickingShape: adds a picking shape to the entity.
//
//  Nothing in the program sends it. Handled by the picking property (removes a shape of that name,
//  then adds the new one).
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"
#include "mathlib/matrix44.h"

namespace Message
{
class AddPickingShape : public Msg
{
    FOUNDATION_DECLARE_CLASS(AddPickingShape);
    MESSAGE_DECLARE_ID;

public:
    AddPickingShape();

    void SetName(const zString& v);
    const zString& GetName() const;
    void SetCompositeName(const zString& v);
    const zString& GetCompositeName() const;
    void SetTransform(const matrix44& v);
    const matrix44& GetTransform() const;

    // in: shape name
    zString name;
    // in: the physics composite that gives the shape, read from "physics:%s.xml"; must not be empty
    zString compositeName;
    // in: the shape's transform (identity)
    matrix44 transform;
};

//------------------------------------------------------------------------------
inline void AddPickingShape::SetName(const zString& v)
{
    this->name = v;
}

inline const zString& AddPickingShape::GetName() const
{
    return this->name;
}

inline void AddPickingShape::SetCompositeName(const zString& v)
{
    this->compositeName = v;
}

inline const zString& AddPickingShape::GetCompositeName() const
{
    return this->compositeName;
}

inline void AddPickingShape::SetTransform(const matrix44& v)
{
    this->transform = v;
}

inline const matrix44& AddPickingShape::GetTransform() const
{
    return this->transform;
}
}
