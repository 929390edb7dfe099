#pragma once
//------------------------------------------------------------------------------
//  Message::GfxGetAttachmentEntities: asks for the graphics entities attached to the character.
//
//  No sender in the program. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/entity.h"
#include "message/msg.h"
#include "util/zarray.h"

namespace Message
{
class GfxGetAttachmentEntities : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxGetAttachmentEntities);
    MESSAGE_DECLARE_ID;

public:
    GfxGetAttachmentEntities();

    void SetEntities(const zArray<Ptr<Graphics::Entity>>& v);
    const zArray<Ptr<Graphics::Entity>>& GetEntities() const;

    // out: the attached graphics entities, filled by the handler
    zArray<Ptr<Graphics::Entity>> entities;
};

//------------------------------------------------------------------------------
inline void GfxGetAttachmentEntities::SetEntities(const zArray<Ptr<Graphics::Entity>>& v)
{
    this->entities = v;
}

inline const zArray<Ptr<Graphics::Entity>>& GfxGetAttachmentEntities::GetEntities() const
{
    return this->entities;
}
}
