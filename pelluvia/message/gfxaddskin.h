#pragma once
//------------------------------------------------------------------------------
//  Message::GfxAddSkin: shows a skin of the character.
//
//  Sent by the change-skin action. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxAddSkin : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxAddSkin);
    MESSAGE_DECLARE_ID;

public:
    GfxAddSkin();

    void SetSkin(const zString& v);
    const zString& GetSkin() const;

    // in: skin name
    zString skin;
};

//------------------------------------------------------------------------------
inline void GfxAddSkin::SetSkin(const zString& v)
{
    this->skin = v;
}

inline const zString& GfxAddSkin::GetSkin() const
{
    return this->skin;
}
}
