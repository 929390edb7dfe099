#pragma once
//------------------------------------------------------------------------------
//  Message::GfxGetGraphicsEntities: asks for the graphics entities that show the entity.
//
//  Sent by the plug-item, unplug-item and play-animation actions and the game's attachment
//  property. Handled by the graphics and state graphics properties.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/entity.h"
#include "mathlib/bbox3.h"
#include "message/msg.h"
#include "util/zarray.h"

namespace Message
{
class GfxGetGraphicsEntities : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxGetGraphicsEntities);
    MESSAGE_DECLARE_ID;

public:
    GfxGetGraphicsEntities();

    void SetEntities(const zArray<Ptr<Graphics::Entity>>& v);
    const zArray<Ptr<Graphics::Entity>>& GetEntities() const;
    // after the answer: the box round the graphics entities that stand in the level and show
    // (active and visible); false, the box unchanged, when none does
    bool ShownBox(bbox3& box) const;

    // out: the entity's graphics entities, filled by the handler
    zArray<Ptr<Graphics::Entity>> entities;
};

//------------------------------------------------------------------------------
inline void GfxGetGraphicsEntities::SetEntities(const zArray<Ptr<Graphics::Entity>>& v)
{
    this->entities = v;
}

inline const zArray<Ptr<Graphics::Entity>>& GfxGetGraphicsEntities::GetEntities() const
{
    return this->entities;
}
}
