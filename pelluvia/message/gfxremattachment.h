#pragma once
//------------------------------------------------------------------------------
//  Message::GfxRemAttachment: removes every attachment of the character that matches.
//
//  An empty name, a null graphics entity and the kind AnyKind match any. Sent by the unplug-item
//  action and the game's character light property. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/entity.h"
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxRemAttachment : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxRemAttachment);
    MESSAGE_DECLARE_ID;

public:
    // the attachment kind that matches any kind
    static constexpr int AnyKind = 4;

    GfxRemAttachment();

    void SetJointName(const zString& v);
    const zString& GetJointName() const;
    void SetResName(const zString& v);
    const zString& GetResName() const;
    void SetAttachmentKind(int v);
    int GetAttachmentKind() const;
    void SetGraphicsEntity(const Ptr<Graphics::Entity>& v);
    const Ptr<Graphics::Entity>& GetGraphicsEntity() const;

    // in: joint name
    zString jointName;
    // in: resource name
    zString resName;
    // in: attachment kind, AnyKind matches any (AnyKind)
    int attachmentKind;
    // in: the attached graphics entity
    Ptr<Graphics::Entity> graphicsEntity;
};

//------------------------------------------------------------------------------
inline void GfxRemAttachment::SetJointName(const zString& v)
{
    this->jointName = v;
}

inline const zString& GfxRemAttachment::GetJointName() const
{
    return this->jointName;
}

inline void GfxRemAttachment::SetResName(const zString& v)
{
    this->resName = v;
}

inline const zString& GfxRemAttachment::GetResName() const
{
    return this->resName;
}

inline void GfxRemAttachment::SetAttachmentKind(int v)
{
    this->attachmentKind = v;
}

inline int GfxRemAttachment::GetAttachmentKind() const
{
    return this->attachmentKind;
}

inline void GfxRemAttachment::SetGraphicsEntity(const Ptr<Graphics::Entity>& v)
{
    this->graphicsEntity = v;
}

inline const Ptr<Graphics::Entity>& GfxRemAttachment::GetGraphicsEntity() const
{
    return this->graphicsEntity;
}
}
