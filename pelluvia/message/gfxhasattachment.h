#pragma once
//------------------------------------------------------------------------------
//  Message::GfxHasAttachment: asks whether the character has a matching attachment.
//
//  Sent by the game's character light property. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxHasAttachment : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxHasAttachment);
    MESSAGE_DECLARE_ID;

public:
    // the attachment kind that matches any kind
    static constexpr int AnyKind = 4;

    GfxHasAttachment();

    void SetJointName(const zString& v);
    const zString& GetJointName() const;
    void SetResName(const zString& v);
    const zString& GetResName() const;
    void SetAttachmentKind(int v);
    int GetAttachmentKind() const;
    void SetHasAttachment(bool v);
    bool GetHasAttachment() const;

    // in: joint name
    zString jointName;
    // in: resource name
    zString resName;
    // in: attachment kind, AnyKind matches any (AnyKind)
    int attachmentKind;
    // out: whether such an attachment exists (false)
    bool hasAttachment;
};

//------------------------------------------------------------------------------
inline void GfxHasAttachment::SetJointName(const zString& v)
{
    this->jointName = v;
}

inline const zString& GfxHasAttachment::GetJointName() const
{
    return this->jointName;
}

inline void GfxHasAttachment::SetResName(const zString& v)
{
    this->resName = v;
}

inline const zString& GfxHasAttachment::GetResName() const
{
    return this->resName;
}

inline void GfxHasAttachment::SetAttachmentKind(int v)
{
    this->attachmentKind = v;
}

inline int GfxHasAttachment::GetAttachmentKind() const
{
    return this->attachmentKind;
}

inline void GfxHasAttachment::SetHasAttachment(bool v)
{
    this->hasAttachment = v;
}

inline bool GfxHasAttachment::GetHasAttachment() const
{
    return this->hasAttachment;
}
}
