#pragma once
//------------------------------------------------------------------------------
//  Util::GfxCharEnhancementUtil: what is added to an animated character
//  beyond its own model: which of its skins show, and attachments, that is
//  graphics entities carried at skeleton joints (a lamp in the hand, a hat,
//  a second character on the shoulder that follows the carrier's animation
//  requests).
//
//  Attachments are matched by joint name, resource name, entity and kind,
//  each of which may be left open (empty, null, AnyKind). A new attachment
//  stays hidden until UpdateAttachments first places it, so it is never seen
//  where it was made. The owner removes the attachments (and so takes their
//  entities out of the level) before the carrier goes. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Graphics
{
class CharEntity;
class Entity;
}

namespace Util
{
class GfxCharEnhancementUtil : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GfxCharEnhancementUtil);

public:
    // matches attachments of every entity type (Shape 0, Light 1, Camera 2)
    static const int AnyKind = 4;

    GfxCharEnhancementUtil();
    ~GfxCharEnhancementUtil() override;

    //--- the carrier ---------------------------------------------------------------------
    void SetCharEntity(Graphics::CharEntity* entity);
    Graphics::CharEntity* GetCharEntity() const;

    //--- skins of the carrier's character set -----------------------------------------------
    // false without a character set
    bool HasSkin(const zString& skinName) const;
    // shows or hides the skin; false (a missing skin is logged) when it cannot
    bool AddSkin(const zString& skinName);
    bool RemoveSkin(const zString& skinName);

    //--- attachments -------------------------------------------------------------------------
    // attaches graphicsEntity, or a new entity of resName (a character entity on the carrier's
    // clock and the given animation mapping when isCharacter), at the joint, hidden until the
    // next UpdateAttachments. Nothing when a matching attachment exists or the carrier's
    // skeleton lacks the joint
    void AddAttachment(const zString& jointName, const zString& resName, Graphics::Entity* graphicsEntity,
                       const matrix44& offset, const zString& animMapping, bool attachToLevel, bool isCharacter);
    // removes every matching attachment, taking what this utility attached out of the level
    void RemoveAttachments(const zString& jointName, const zString& resName, Graphics::Entity* graphicsEntity,
                           int kind);
    void ShowAttachments(const zString& jointName, const zString& resName, Graphics::Entity* graphicsEntity,
                         int kind);
    void HideAttachments(const zString& jointName, const zString& resName, Graphics::Entity* graphicsEntity,
                         int kind);
    bool HasAttachment(const zString& jointName, const zString& resName, Graphics::Entity* graphicsEntity,
                       int kind) const;
    // the attached entities in attachment order
    zArray<Ptr<Graphics::Entity>> GetAttachmentEntities() const;
    int GetNumAttachments() const;
    // every frame: places each attached entity at its joint and shows the new ones
    void UpdateAttachments();

    //--- animation requests forwarded to the attached characters --------------------------------
    void ApplySetAnimation(const zString& baseName, const zString& overlayName, double fadeTime,
                           double baseTimeOffset, double overlayDuration, bool stopOverlay, float randomValue,
                           const zArray<zString>& baseNames, const zArray<float>& baseWeights,
                           const zArray<zString>& overlayNames, const zArray<float>& overlayWeights);
    void ApplyFadeAnimation(const zString& name, const zArray<zString>& names, const zArray<float>& weights,
                            float weight, double fadeIn, double fadeOut, float randomValue, float loopCount,
                            float speed, float sampleTime, bool restart, bool stopAll);
    // the same requests on one character: the carrier's own property applies them to the carrier
    // with these before forwarding them
    static void SetAnimationOf(Graphics::CharEntity* character, const zString& baseName, const zString& overlayName,
                               double fadeTime, double baseTimeOffset, double overlayDuration, bool stopOverlay,
                               float randomValue, const zArray<zString>& baseNames, const zArray<float>& baseWeights,
                               const zArray<zString>& overlayNames, const zArray<float>& overlayWeights);
    static void FadeAnimationOf(Graphics::CharEntity* character, const zString& name, const zArray<zString>& names,
                                const zArray<float>& weights, float weight, double fadeIn, double fadeOut,
                                float randomValue, float loopCount, float speed, float sampleTime, bool restart,
                                bool stopAll);

private:
    struct Attachment
    {
        int jointIndex = -1;
        Ptr<Graphics::Entity> graphicsEntity;
        matrix44 offset;
        bool attachedToLevel = false;  // attached by this utility: removed from the level with it
        bool newlyAttached = false;    // hidden until first placed
        bool isCharacter = false;      // a character entity that follows animation requests
    };

    // -1 for an empty name or one the carrier's skeleton lacks: any joint
    int MatchJointIndex(const zString& jointName) const;
    bool Matches(const Attachment& attachment, int jointIndex, const zString& resName,
                 const Graphics::Entity* graphicsEntity, int kind) const;
    void SetVisible(const zString& jointName, const zString& resName, Graphics::Entity* graphicsEntity, int kind,
                    bool visible);
    // the skin shown or hidden through the carrier's character set
    bool SetSkinVisible(const zString& skinName, bool visible);
    // the attached characters, checked to be character entities
    zArray<Graphics::CharEntity*> AttachedCharacters() const;

    Ptr<Graphics::CharEntity> charEntity;
    zArray<Attachment> attachments;
};

//------------------------------------------------------------------------------
inline int GfxCharEnhancementUtil::GetNumAttachments() const
{
    return this->attachments.Size();
}
}
