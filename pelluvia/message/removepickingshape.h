#pragma once
//------------------------------------------------------------------------------
//  Message::RemovePickingShape: removes a picking shape from the entity.
//
//  Nothing in the program sends it. Handled by the picking property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class RemovePickingShape : public Msg
{
    FOUNDATION_DECLARE_CLASS(RemovePickingShape);
    MESSAGE_DECLARE_ID;

public:
    RemovePickingShape();

    void SetName(const zString& v);
    const zString& GetName() const;

    // in: shape name
    zString name;
};

//------------------------------------------------------------------------------
inline void RemovePickingShape::SetName(const zString& v)
{
    this->name = v;
}

inline const zString& RemovePickingShape::GetName() const
{
    return this->name;
}
}
