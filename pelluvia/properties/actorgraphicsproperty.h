#pragma once
//------------------------------------------------------------------------------
//  Properties::ActorGraphicsProperty: shows a character.
//
//  The one graphics entity is a Graphics::CharEntity of the entity's
//  "Graphics" resource, with the animation mapping "AnimSet" (which must not
//  be empty: level data without one stops the program) and the skin set
//  "CharacterSet". Its animations are asked for by name through
//  Message::GfxSetAnimation (a base animation that already plays is kept) and
//  Message::GfxFadeAnimation; skins are switched by Message::GfxAddSkin and
//  Message::GfxRemSkin; graphics entities hang at joints through the
//  attachment messages. Every rendered frame the attachments follow their
//  joints and the animation events of the frame reach the entity's other
//  properties in one Message::GfxAnimationHotspotTriggered.
//
//  Message::UpdateTransform places the character directly, whatever the
//  physics: the actor physics property sends the smoothed, upright transform.
//
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "properties/graphicsproperty.h"

namespace Graphics
{
class CharEntity;
}

namespace Message
{
class GfxAnimationHotspotTriggered;
}

namespace Util
{
class GfxCharEnhancementUtil;
}

namespace Properties
{
class ActorGraphicsProperty : public GraphicsProperty
{
    FOUNDATION_DECLARE_CLASS(ActorGraphicsProperty);

public:
    ActorGraphicsProperty();
    ~ActorGraphicsProperty() override;

    // the attachment, animation, skin, joint and hotspot messages, then the graphics property's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the graphics property's, then "AnimSet" and "CharacterSet"
    void SetupDefaultAttributes() override;
    // the render list
    void SetupCallbacks() override;
    // the graphics property's (which makes the character), then the attachments' utility
    void OnActivate() override;
    // removes every attachment, then the graphics property's
    void OnDeactivate() override;
    // animation events are passed on from now on
    void OnStart() override;
    // attachments to their joints; the frame's animation events to the entity
    void OnRender() override;
    // the character entity of "Graphics", "AnimSet" and "CharacterSet", in the graphics level
    void SetupGraphicsEntity() override;

    // the character entity; fatal while there is none
    Graphics::CharEntity* GetCharEntity() const;

private:
    void HandleSetAnimation(Message::Msg* msg);
    void HandleFadeAnimation(Message::Msg* msg);
    void HandleSkin(const zString& skin, bool show);
    void HandleJointMatrix(Message::Msg* msg);
    void HandleAnimationInfo(Message::Msg* msg);
    void HandleHotspotTime(Message::Msg* msg);

    Ptr<Util::GfxCharEnhancementUtil> charUtil;
    Ptr<Message::GfxAnimationHotspotTriggered> hotspotMessage;
    double lastEventTime;
};
}
FOUNDATION_REGISTER_CLASS(Properties::ActorGraphicsProperty);
