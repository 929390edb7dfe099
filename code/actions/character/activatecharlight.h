#pragma once
//------------------------------------------------------------------------------
//  Actions::ActivateCharLight: switches a light that a character carries.
//  The light item is named by "lightItem" and becomes the action's entity;
//  its character-light property takes "attachTo" as the character to hang
//  on, and switches the light on at the character's joint "hardpoint" when
//  "activate" (default true) is set, off otherwise.
//
//  The three names default to "notSet", which counts as given: a text
//  without "lightItem" looks for an item named "notSet" and, as with any name
//  of nobody, does nothing. Saves the three names and the switch after the
//  framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ActivateCharLight : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ActivateCharLight);
    MESSAGE_DECLARE_ID;

public:
    ActivateCharLight();
    ~ActivateCharLight() override;

    void Execute() override;
    // the three names not empty
    void AssertValid() override;
    // "lightItem", "hardpoint", "attachTo", "activate", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the light item, the joint, the character, the switch
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetTorch(const zString& t);
    const zString& GetTorch() const;
    const zString& GetJoint() const;
    const zString& GetAttachTo() const;
    bool GetActivate() const;

    // what an absent name reads as
    static const char* const NotSet;

private:
    zString joint;
    zString torch;
    zString attachTo;
    bool activate;
};

//------------------------------------------------------------------------------
inline const zString& ActivateCharLight::GetTorch() const
{
    return this->torch;
}

inline const zString& ActivateCharLight::GetJoint() const
{
    return this->joint;
}

inline const zString& ActivateCharLight::GetAttachTo() const
{
    return this->attachTo;
}

inline bool ActivateCharLight::GetActivate() const
{
    return this->activate;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ActivateCharLight);
