#pragma once
//------------------------------------------------------------------------------
//  Graphics::CharEntity: the graphics entity of an animated character.
//
//  Its scene resource holds a skinned character: the render context gets the
//  character ("charPointer") and, for a character node, its character set of
//  skins and variations ("charSetPointer"). Animations are asked for by name
//  (a walk, a talk), translated through the animation table for the entity's
//  animation mapping into clips, and blended by the character's clip
//  scheduler in two layers: a base animation that loops until replaced, and
//  an overlay that plays for a while on top and then hands back to the base.
//
//  Requests only mark a layer dirty; the next OnRenderBefore, which the level
//  calls only while a camera sees the entity, applies them. A character off
//  screen thus keeps its requests until it is seen again. Without a character
//  (a plain resource) every animation call does nothing and joint queries give
//  -1 or the identity. Main thread only.
//------------------------------------------------------------------------------
#include "graphics/animtable.h"
#include "graphics/entity.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class zAnimClipScheduler;
class zCharacter2;
class zCharacter3Node;
class zCharacter3Set;
class zCharJoint;
class zSkinAnimator;

namespace Graphics
{
class CharEntity : public Entity
{
    FOUNDATION_DECLARE_CLASS(CharEntity);

public:
    // adds the render context's variable "chnRestartAnim" (0)
    CharEntity();
    ~CharEntity() override;

    //--- Graphics::Entity --------------------------------------------------------------------
    // loads the resource and finds the character, its scheduler, node and character set
    void OnActivate() override;
    // forgets the engine objects, then the base's
    void OnDeactivate() override;
    // applies a dirty layer or hands an expired overlay back; follows the skins' box
    void OnRenderBefore() override;
    // the base's, then both contexts turned half round: character models face the other way
    void UpdateRenderContextVariables() override;

    //--- set before activation ------------------------------------------------------------------
    // the animation table's category for this character
    void SetAnimMapping(const zString& mapping);
    const zString& GetAnimMapping() const;
    // a skin list "gfxlib:<resource>/skinlists/<name>.xml" to show; empty: none
    void SetSkinListName(const zString& name);
    const zString& GetSkinListName() const;
    // the share of the base fade time by which the base returns before an overlay ends (the
    // game uses 1.0 or 0.0)
    void SetOverlayEndOverlap(double overlap);
    double GetOverlayEndOverlap() const;

    //--- animation layers: a negative fade time takes the table's own --------------------------
    void SetBaseAnimation(const zString& name, double fadeTime, double timeOffset, bool onlyIfDifferent,
                          float randomValue);
    void SetBaseAnimations(const zArray<zString>& names, const zArray<float>& weights, double fadeTime,
                           double timeOffset, float randomValue);
    // duration 0: the clip's own length
    void SetOverlayAnimation(const zString& name, double fadeTime, double duration, bool onlyIfDifferent,
                             float randomValue);
    void SetOverlayAnimations(const zArray<zString>& names, const zArray<float>& weights, double fadeTime,
                              double duration, float randomValue);
    // fades the overlay out and returns to the base animation with its fade time
    void StopOverlayAnimation();
    // the logical names; empty while the layer has no clip
    zString GetBaseAnimation() const;
    zString GetOverlayAnimation() const;

    //--- clips set directly, outside the layers -------------------------------------------------
    void PlayClips(const zArray<zString>& names, const zArray<float>& weights, double fadeIn, double fadeOut,
                   float randomValue, float loopCount, float speed, float sampleTime, bool restart, bool stopAll);
    void PlayClips(const zString& name, float weight, double fadeIn, double fadeOut, float randomValue,
                   float loopCount, float speed, float sampleTime, bool restart, bool stopAll);
    void PlayClips(const zArray<zString>& names, float weight, double fadeIn, double fadeOut, float randomValue,
                   float loopCount, float speed, float sampleTime, bool restart, bool stopAll);
    // fades every active clip out
    void StopAllClips();

    //--- character --------------------------------------------------------------------------------
    // null without a character; owned by the resource
    zSkinAnimator* GetSkinAnimator() const;
    // -1 without a character or for a name the skeleton lacks
    int GetJointIndexByName(const zString& name) const;
    // the joint's world matrix, evaluated for this frame
    matrix44 GetJointMatrix(int jointIndex);
    // null without a character
    zCharJoint* GetJoint(int index) const;
    // evaluates the skeleton once per graphics frame (force: again)
    void UpdateSkeleton(bool force);
    bool HasCharacter3Set() const;
    zCharacter3Set* GetCharacter3Set() const;
    // the engine character and its scheduler while active; null without a character
    zCharacter2* GetCharacter() const;
    zAnimClipScheduler* GetClipScheduler() const;

private:
    // the common core of the four layer setters
    void SetAnimations(bool overlay, const zArray<zString>& names, const zArray<float>& weights, double fadeTime,
                       double duration, float randomValue);
    // schedules the layer's clips and fades out the other active ones; the character's first
    // clips come in at once, base or overlay
    void ApplyAnimations(bool overlay, double fadeTime);
    // the character model turned half round, then placed by the transform
    matrix44 ModelMatrix() const;

    zString animMapping;
    zString skinListName;
    bool firstBaseAnimation;
    bool baseAnimDirty;
    zArray<zString> baseAnimNames;
    zArray<float> baseAnimWeights;
    zString baseAnimation;
    double baseAnimStartTime;
    double baseAnimDuration;
    double baseAnimFadeTime;
    double baseAnimTimeOffset;
    double overlayEndOverlap;
    bool overlayAnimDirty;
    zArray<zString> overlayAnimNames;
    zArray<float> overlayAnimWeights;
    zString overlayAnimation;
    double overlayAnimStartTime;
    double overlayAnimDuration;
    double overlayAnimFadeTime;
    double overlayAnimTimeOffset;
    zVariable::Handle charPointerVarHandle;
    zVariable::Handle charSetPointerVarHandle;
    zVariable::Handle restartAnimVarHandle;
    zCharacter2* corvCharacter;            // owned by the render context's variable
    zCharacter3Set* characterSet;          // owned by the render context's variable
    zAnimClipScheduler* clipScheduler;     // part of corvCharacter
    zCharacter3Node* character3NodePtr;    // owned by the resource
};

//------------------------------------------------------------------------------
inline void CharEntity::SetAnimMapping(const zString& mapping)
{
    this->animMapping = mapping;
}

inline const zString& CharEntity::GetAnimMapping() const
{
    return this->animMapping;
}

inline void CharEntity::SetSkinListName(const zString& name)
{
    this->skinListName = name;
}

inline const zString& CharEntity::GetSkinListName() const
{
    return this->skinListName;
}

inline void CharEntity::SetOverlayEndOverlap(double overlap)
{
    this->overlayEndOverlap = overlap;
}

inline double CharEntity::GetOverlayEndOverlap() const
{
    return this->overlayEndOverlap;
}

inline zString CharEntity::GetBaseAnimation() const
{
    return this->baseAnimNames.IsEmpty() ? zString() : this->baseAnimation;
}

inline zString CharEntity::GetOverlayAnimation() const
{
    return this->overlayAnimNames.IsEmpty() ? zString() : this->overlayAnimation;
}

inline bool CharEntity::HasCharacter3Set() const
{
    return 0 != this->characterSet;
}

inline zCharacter3Set* CharEntity::GetCharacter3Set() const
{
    z_assert(this->HasCharacter3Set());
    return this->characterSet;
}

inline zCharacter2* CharEntity::GetCharacter() const
{
    return this->corvCharacter;
}

inline zAnimClipScheduler* CharEntity::GetClipScheduler() const
{
    return this->clipScheduler;
}
}
