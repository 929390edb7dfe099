#pragma once
//------------------------------------------------------------------------------
//  Message::GfxRemSkin: hides a skin of the character.
//
//  Sent by the change-skin action. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxRemSkin : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxRemSkin);
    MESSAGE_DECLARE_ID;

public:
    GfxRemSkin();

    void SetSkin(const zString& v);
    const zString& GetSkin() const;

    // in: skin name
    zString skin;
};

//------------------------------------------------------------------------------
inline void GfxRemSkin::SetSkin(const zString& v)
{
    this->skin = v;
}

inline const zString& GfxRemSkin::GetSkin() const
{
    return this->skin;
}
}
