#pragma once
//------------------------------------------------------------------------------
//  Message::GfxHideAttachment: hides the matching attachments of the character.
//
//  Nothing in the program sends it. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxHideAttachment : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxHideAttachment);
    MESSAGE_DECLARE_ID;

public:
    // the attachment kind that matches any kind
    static constexpr int AnyKind = 4;

    GfxHideAttachment();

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
inline void GfxHideAttachment::SetJointName(const zString& v)
{
    this->jointName = v;
}

inline const zString& GfxHideAttachment::GetJointName() const
{
    return this->jointName;
}

inline void GfxHideAttachment::SetResName(const zString& v)
{
    this->resName = v;
}

inline const zString& GfxHideAttachment::GetResName() const
{
    return this->resName;
}

inline void GfxHideAttachment::SetAttachmentKind(int v)
{
    this->attachmentKind = v;
}

inline int GfxHideAttachment::GetAttachmentKind() const
{
    return this->attachmentKind;
}
}
