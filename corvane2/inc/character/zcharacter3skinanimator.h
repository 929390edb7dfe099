#pragma once
//------------------------------------------------------------------------------
//  zCharacter3SkinAnimator: the skin animator of a character drawn from a
//  character node (zCharacter3Node), with variations: body proportions, each
//  one group of a separate variation animation. When the resources load,
//  each variation's group is evaluated once on the prototype skeleton and
//  the joints kept; the character set of a render context later copies the
//  chosen variation's joint scales into that instance's skeleton.
//
//  Besides the character of the base, every render context gets a character
//  set ("charSetPointer"), created and released with the context.
//------------------------------------------------------------------------------
#include "character/zcharjoint.h"
#include "character/zskinanimator.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zCharacter3SkinAnimator : public zSkinAnimator
{
public:
    // one variation: a group of the variation animation and the skeleton it gives
    class Variation
    {
    public:
        zString name;
        int groupIndex = 0;
        zArray<zCharJoint> joints;  // filled when the resources load
    };

    zCharacter3SkinAnimator();
    ~zCharacter3SkinAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the base's resources, then the variations from the variation animation; false when that
    // file does not load (logged)
    bool LoadResources() override;
    // a character and a character set of its own for the context
    void RenderContextCreated(zRenderContext* renderContext) override;
    void RenderContextDestroyed(zRenderContext* renderContext) override;
    // poses the context's character as the base does (leaving its animation switch alone) and
    // applies the set's variation when it changed
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    //--- variations ---------------------------------------------------------------------------
    void SetVariationsFile(const zString& name);
    const zString& GetVariationsFile() const;
    // num variations, each without name and joints
    void BeginVariations(int num);
    // names variation index after group groupIndex of the variation animation; its joints
    // are emptied until the resources load
    void SetVariation(int index, int groupIndex, const zString& name);
    void EndVariations();
    int GetNumVariations() const;
    const Variation& GetVariationAt(int index) const;

private:
    // evaluates group g of varAnim on the prototype and keeps the joints in the variation
    void BuildVariation(zAnimation* varAnim, Variation& variation);

    zString variationsFile;
    zFixedArray<Variation> variations;
    zVariable::Handle characterSetVarHandle;
};

//------------------------------------------------------------------------------
inline void zCharacter3SkinAnimator::SetVariationsFile(const zString& name)
{
    this->variationsFile = name;
}

inline const zString& zCharacter3SkinAnimator::GetVariationsFile() const
{
    return this->variationsFile;
}

inline void zCharacter3SkinAnimator::EndVariations()
{
}

inline int zCharacter3SkinAnimator::GetNumVariations() const
{
    return this->variations.Size();
}

inline const zCharacter3SkinAnimator::Variation& zCharacter3SkinAnimator::GetVariationAt(int index) const
{
    return this->variations[index];
}
