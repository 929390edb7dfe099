#pragma once
//------------------------------------------------------------------------------
//  Message::GfxAddAttachment: attaches a graphics resource or entity to a joint of the character.
//
//  One of resName and graphicsEntity must be given. Sent by the plug-item action and the game's
//  attachment and character light properties. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/entity.h"
#include "mathlib/matrix44.h"
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxAddAttachment : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxAddAttachment);
    MESSAGE_DECLARE_ID;

public:
    GfxAddAttachment();

    void SetJointName(const zString& v);
    const zString& GetJointName() const;
    void SetResName(const zString& v);
    const zString& GetResName() const;
    void SetGraphicsEntity(const Ptr<Graphics::Entity>& v);
    const Ptr<Graphics::Entity>& GetGraphicsEntity() const;
    void SetOffset(const matrix44& v);
    const matrix44& GetOffset() const;
    void SetReplace(bool v);
    bool GetReplace() const;
    void SetAttachToLevel(bool v);
    bool GetAttachToLevel() const;
    void SetIsCharacter(bool v);
    bool GetIsCharacter() const;
    void SetAnimMapping(const zString& v);
    const zString& GetAnimMapping() const;

    // in: joint to attach to
    zString jointName;
    // in: graphics resource to attach
    zString resName;
    // in: an existing graphics entity to attach instead of a resource
    Ptr<Graphics::Entity> graphicsEntity;
    // in: offset from the joint (identity)
    matrix44 offset;
    // in: first remove the attachments already on the joint (true)
    bool replace;
    // in: also attach the new graphics entity to the graphics level (true)
    bool attachToLevel;
    // in: the attachment is itself an animated character (false)
    bool isCharacter;
    // in: animation mapping of such a character
    zString animMapping;
};

//------------------------------------------------------------------------------
inline void GfxAddAttachment::SetJointName(const zString& v)
{
    this->jointName = v;
}

inline const zString& GfxAddAttachment::GetJointName() const
{
    return this->jointName;
}

inline void GfxAddAttachment::SetResName(const zString& v)
{
    this->resName = v;
}

inline const zString& GfxAddAttachment::GetResName() const
{
    return this->resName;
}

inline void GfxAddAttachment::SetGraphicsEntity(const Ptr<Graphics::Entity>& v)
{
    this->graphicsEntity = v;
}

inline const Ptr<Graphics::Entity>& GfxAddAttachment::GetGraphicsEntity() const
{
    return this->graphicsEntity;
}

inline void GfxAddAttachment::SetOffset(const matrix44& v)
{
    this->offset = v;
}

inline const matrix44& GfxAddAttachment::GetOffset() const
{
    return this->offset;
}

inline void GfxAddAttachment::SetReplace(bool v)
{
    this->replace = v;
}

inline bool GfxAddAttachment::GetReplace() const
{
    return this->replace;
}

inline void GfxAddAttachment::SetAttachToLevel(bool v)
{
    this->attachToLevel = v;
}

inline bool GfxAddAttachment::GetAttachToLevel() const
{
    return this->attachToLevel;
}

inline void GfxAddAttachment::SetIsCharacter(bool v)
{
    this->isCharacter = v;
}

inline bool GfxAddAttachment::GetIsCharacter() const
{
    return this->isCharacter;
}

inline void GfxAddAttachment::SetAnimMapping(const zString& v)
{
    this->animMapping = v;
}

inline const zString& GfxAddAttachment::GetAnimMapping() const
{
    return this->animMapping;
}
}
