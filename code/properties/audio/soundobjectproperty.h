#pragma once
//------------------------------------------------------------------------------
//  Properties::SoundObjectProperty: a placed sound emitter that plays its
//  cue ("CueName") again and again while it is active ("Active") and the
//  audio manager has its sound category ("SoundSubsystem", "Effect" when
//  absent) switched on. A cue that ends is started again in the next frame;
//  a muted category stays silent until it is switched on.
//
//  The sound actions reach it through the audio manager (Actions::PlaySound,
//  Actions::StopSound with "isSoundObject", matched by "CueName") and
//  directly (Actions::StartSoundObject, Actions::StopSoundObject, matched by
//  "Name"; Actions::SetActive). Stopping by cue does not switch it off, so
//  a looping object is silent for one frame only.
//
//  The audio entity exists from activation to deactivation. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"

namespace Audio
{
class Entity;
}

namespace Properties
{
class SoundObjectProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(SoundObjectProperty);

public:
    SoundObjectProperty();
    ~SoundObjectProperty() override;

    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // "AmbientSound" and "CueName"
    void SetupDefaultAttributes() override;
    // the begin-frame callback
    void SetupCallbacks() override;
    // creates the audio entity of the cue and places it at "Transform"
    void OnActivate() override;
    // stops and removes the audio entity
    void OnDeactivate() override;
    // the category from "SoundSubsystem", the switch from "Active"
    void OnLoad() override;
    // keeps the cue playing while active and the category is on
    void OnBeginFrame() override;

    // the audio entity, null while inactive
    Audio::Entity* GetSound() const;
    // the category name the audio manager is asked about
    const zString& GetCategory() const;
    bool IsActive() const;

private:
    // starts the sound unless it plays or the category is off
    void StartIfAllowed(const zString& category);
    void SetActive(bool b);

    Ptr<Audio::Entity> sound;
    bool active;
    zString category;
};
}
FOUNDATION_REGISTER_CLASS(Properties::SoundObjectProperty);

namespace Attr
{
// the cue a sound object plays
extern const StringAttributeDefinition CueName;
// the sound object's cue plays without 3D positioning
extern const BoolAttributeDefinition AmbientSound;
// the sound object's category name ("Effect", "Music", "Atmo", ...)
extern const StringAttributeDefinition SoundSubsystem;
}
