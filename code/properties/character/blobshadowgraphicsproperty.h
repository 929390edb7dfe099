#pragma once
//------------------------------------------------------------------------------
//  Properties::BlobShadowGraphicsProperty: a flat shadow ("dummies/blobshadow2")
//  under a character's feet. A ray straight down finds the ground; the shadow
//  lies on the highest surface less than half a unit above the lowest found
//  (a doorstep counts, a table top over the character does not), tilted to
//  the ground's normal. It is placed when the character moves and when it
//  comes into view, and hides while the character is out of view.
//
//  A hidden character (GfxSetVisible, or his graphics hidden) casts none.
//  Location set-ups switch it (TriggerBlobShadows); a transfer to a marker
//  whose name holds "immel" (the sky scenes) hides it until a transfer to
//  another marker. Main thread only.
//
//  Contents: messages; frame; placing.
//------------------------------------------------------------------------------
#include "kernel/zprofiler.h"
#include "mathlib/vector3.h"
#include "properties/simplegraphicsproperty.h"
#include "util/zarray.h"

namespace Properties
{
class BlobShadowGraphicsProperty : public SimpleGraphicsProperty
{
    FOUNDATION_DECLARE_CLASS(BlobShadowGraphicsProperty);

public:
    BlobShadowGraphicsProperty();
    ~BlobShadowGraphicsProperty() override;

    //--- Game::Property ---------------------------------------------------------------------
    // GfxSetVisible, UpdateTransform, SetTransform, TransferToMarker, TriggerBlobShadows
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // none: the shadow needs no "Graphics" of the character
    void SetupDefaultAttributes() override;
    // the render list
    void SetupCallbacks() override;
    // the shadow's graphics entity; not yet shown
    void OnActivate() override;
    // places the shadow as the character comes into view
    void OnRender() override;
    // "dummies/blobshadow2"
    zString GetGraphicsResource() const override;

    // switches the shadow on or off
    void SetEnabled(bool b);
    bool IsEnabled() const;
    bool IsShown() const;
    bool IsHiddenByMarker() const;

    // the index of the contact the shadow lies on, -1 for none: the lowest height, or one less
    // than the tolerance above the one chosen so far
    static int ChooseContact(const zArray<float>& heights);
    // the ground under the position that the shadow lies on: its height and normal; false when
    // the ray down meets none (or there is no physics level)
    static bool FindGround(const vector3& position, float& height, vector3& normal);

    // the resource of the shadow
    static const char* const Resource;

private:
    // casts the ray and lays the shadow on the ground; nothing when the character is out of view
    void PlaceShadow();
    // the character's box lies at least partly in view (true without a character or a camera)
    bool CharacterInView();
    // the character is shown: his graphics' visibility, else the last visibility message
    bool IsCharacterVisible() const;

    bool shadowShown;
    bool enabled;
    bool hiddenByMarker;
    // the last Message::GfxSetVisible the character heard
    bool characterVisible;
    zProfiler profiler;
};

//------------------------------------------------------------------------------
inline bool BlobShadowGraphicsProperty::IsEnabled() const
{
    return this->enabled;
}

inline bool BlobShadowGraphicsProperty::IsShown() const
{
    return this->shadowShown;
}

inline bool BlobShadowGraphicsProperty::IsHiddenByMarker() const
{
    return this->hiddenByMarker;
}
}
FOUNDATION_REGISTER_CLASS(Properties::BlobShadowGraphicsProperty);
