#pragma once
//------------------------------------------------------------------------------
//  zSkinAnimator: the description of one animated character: its skeleton
//  (joints with bind pose, held by a prototype character), its animation
//  resource and the clips, named groups of that animation.
//
//  Every render context that shows the character gets its own copy of the
//  prototype in its "charPointer" variable. The skin shape nodes call
//  Animate themselves when they draw (the animator type stays Skin, so the
//  scene node's animator pass never calls it): it evaluates that context's
//  character at the channel time and hands the posed skeleton to the node.
//------------------------------------------------------------------------------
#include "character/zanimclip.h"
#include "character/zcharacter2.h"
#include "kernel/zref.h"
#include "scene/zanimator.h"
#include "util/zdictionary.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zAnimation;
class zClass;

class zSkinAnimator : public zAnimator
{
public:
    zSkinAnimator();
    ~zSkinAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the node's own, then the animation; true even when the animation does not load
    bool LoadResources() override;
    void UnloadResources() override;
    // a character of its own for the context (the resources are loaded first when needed)
    void RenderContextCreated(zRenderContext* renderContext) override;
    void RenderContextDestroyed(zRenderContext* renderContext) override;
    // poses the context's character at the channel time and gives the skeleton to sceneNode,
    // a skin shape node or a skinned shadow node
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    // the skin nodes' way to be posed: resolves ref relative to node and, when it names a
    // skin animator, lets it animate node for renderContext; any other object poses nothing
    static void AnimateByPath(zAutoRef<zSkinAnimator>& ref, zSceneNode* node, zRenderContext* renderContext);

    // unloads the current animation, keeps the name for the next load
    void SetAnim(const char* name);
    const char* GetAnim() const;
    // true when loaded already or no name is set; a failed load is logged
    bool LoadAnim();
    void UnloadAnim();
    // the loaded animation or null
    zAnimation* GetAnimation() const;

    // num clips; the name index is emptied
    void BeginClips(int num);
    // joints must be set first: the clip takes three curves per joint
    void SetClip(int clipIndex, int groupIndex, const zString& name);
    void EndClips();
    int GetNumClips() const;
    const zAnimClip& GetClipAt(int index) const;
    // the length of the clip's group; 0 without a loaded animation (logged once) or for a
    // clip naming a group the animation lacks
    float GetClipDuration(int index) const;
    // the clip index of name, or -1
    int FindClipIndex(const zString& name) const;

    void SetAnimEnabled(bool b);
    bool IsAnimEnabled() const;
    // the prototype, whose skeleton holds the joints of the joint commands
    zCharacter2& GetCharacter();

protected:
    // the character of renderContext (its "charPointer" variable must hold one)
    zCharacter2* GetContextCharacter(zRenderContext* renderContext) const;
    // gives the posed skeleton of character to sceneNode by its class; fatal for any other class
    void GiveSkeleton(zSceneNode* sceneNode, zCharacter2* character);
    // the channel's value in renderContext, 0 when the context lacks it
    float GetTime(zRenderContext* renderContext) const;
    // loads anim from fileName; false, without stopping the program, when the file is missing
    static bool LoadAnimFile(zAnimation* anim, const zString& fileName);
    // the one line saying that the clips play nothing for want of the animation; once per load
    void ReportMissingAnimation() const;

    zCharacter2 character;
    zRef<zAnimation> refAnim;
    zString animName;
    zFixedArray<zAnimClip> clips;
    zDictionary<zString, int> clipIndexByName;
    bool animEnabled;
    mutable bool missingAnimReported;
    zClass* skinShapeNodeClass;
    zClass* shadowSkinShapeNodeClass;
    zVariable::Handle characterVarHandle;
};

//------------------------------------------------------------------------------
inline const char* zSkinAnimator::GetAnim() const
{
    return this->animName.Get();
}

inline zAnimation* zSkinAnimator::GetAnimation() const
{
    return this->refAnim.get_unsafe();
}

inline int zSkinAnimator::GetNumClips() const
{
    return this->clips.Size();
}

inline const zAnimClip& zSkinAnimator::GetClipAt(int index) const
{
    return this->clips[index];
}

inline void zSkinAnimator::EndClips()
{
}

inline void zSkinAnimator::SetAnimEnabled(bool b)
{
    this->animEnabled = b;
}

inline bool zSkinAnimator::IsAnimEnabled() const
{
    return this->animEnabled;
}

inline zCharacter2& zSkinAnimator::GetCharacter()
{
    return this->character;
}
