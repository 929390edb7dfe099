#pragma once
//------------------------------------------------------------------------------
//  Message::GfxSetVisible: shows or hides the entity's graphics.
//
//  Sent by the set-visible action, the game's cut-scene code and location set-up manager. Handled
//  by the graphics and state graphics properties, the game's actor graphics and blob shadow
//  properties.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class GfxSetVisible : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxSetVisible);
    MESSAGE_DECLARE_ID;

public:
    GfxSetVisible();

    void SetVisible(bool v);
    bool GetVisible() const;

    // in: visible
    bool visible;
};

//------------------------------------------------------------------------------
inline void GfxSetVisible::SetVisible(bool v)
{
    this->visible = v;
}

inline bool GfxSetVisible::GetVisible() const
{
    return this->visible;
}
}
