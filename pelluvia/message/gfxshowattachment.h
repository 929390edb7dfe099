#pragma once
//------------------------------------------------------------------------------
//  Message::GfxShowAttachment: shows the matching attachments of the character.
//
//  Sent by the game's character light property. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxShowAttachment : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxShowAttachment);
    MESSAGE_DECLARE_ID;

public:
    // the attachment kind that matches any kind
    static constexpr int AnyKind = 4;

    GfxShowAttachment();

    void SetJointName(const zString& v);
    const zString& GetJointName() const;
    void SetResName(const zString& v);
    const zString& GetResName() const;
    void SetAttachmentKind(int v);
    int GetAttachmentKind() const;

    // in: joint name
    zString jointName;
    // in: resource name
    zString resName;
    // in: attachment kind, AnyKind matches any (AnyKind)
    int attachmentKind;
};

//------------------------------------------------------------------------------
inline void GfxShowAttachment::SetJointName(const zString& v)
{
    this->jointName = v;
}

inline const zString& GfxShowAttachment::GetJointName() const
{
    return this->jointName;
}

inline void GfxShowAttachment::SetResName(const zString& v)
{
    this->resName = v;
}

inline const zString& GfxShowAttachment::GetResName() const
{
    return this->resName;
}

inline void GfxShowAttachment::SetAttachmentKind(int v)
{
    this->attachmentKind = v;
}

inline int GfxShowAttachment::GetAttachmentKind() const
{
    return this->attachmentKind;
}
}
