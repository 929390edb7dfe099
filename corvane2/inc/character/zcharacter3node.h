#pragma once
//------------------------------------------------------------------------------
//  zCharacter3Node: the root of a character's scene subtree, shared by every
//  drawn instance of the character.
//
//  Each transform-node child is a skin: a part of the body or the clothes
//  that an instance shows or not. The child "skinanimator" is the
//  character's zCharacter3SkinAnimator, which gives every render context a
//  character ("charPointer") and a character set ("charSetPointer"). While
//  one instance is drawn, RenderTransform switches each skin on or off as
//  that instance's set says, before the subtree below is attached.
//
//  A skin's subtree is not loaded with the node: it loads the first time a
//  set shows the skin (LoadSkin), so characters with many alternative
//  skins only load what is worn.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "scene/ztransformnode.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class zClass;
class zCharacter3SkinAnimator;

class zCharacter3Node : public zTransformNode
{
public:
    // one skin: a transform-node child
    class Skin
    {
    public:
        zRef<zTransformNode> node;
        zString name;      // the child's object name
        zString category;  // "SkinCategory" of the child's own child "model", else empty
    };

    zCharacter3Node();
    ~zCharacter3Node() override;

    // gathers the skins, computes the box over them (and widens the transform-node
    // ancestors' boxes by it) and finds the skin animator, which must exist
    bool LoadResources() override;
    void UnloadResources() override;
    // this node and its skin animator only: skins load when first shown
    void PreloadResources() override;
    // shows this instance's skins and hides the others (the render context must hold a
    // character and a character set; a set not yet set up is set up here), then places the
    // node as a transform node does
    bool RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                         const matrix44& parentMatrix) override;

    // loads the subtree of the skin of that name; an unknown name does nothing
    void LoadSkin(const zString& name);
    // the skins found by the last LoadResources, in child order
    int GetNumSkins() const;
    const Skin& GetSkinAt(int index) const;
    // the index of the skin of that name, -1 when there is none
    int FindSkinIndex(const zString& name) const;
    // the skin animator; the resources must be loaded
    zCharacter3SkinAnimator* GetSkinAnimator() const;

private:
    // the box of every skin through its local matrix becomes this node's box, and extends
    // the boxes of the transform-node ancestors
    void ComputeBox();

    zClass* transformNodeClass;
    zClass* char3SkinAnimatorClass;
    zVariable::Handle charSetVarHandle;
    zVariable::Handle charVarHandle;
    zArray<Skin> skins;
    zDictionary<zString, int> skinIndexByName;
    zRef<zCharacter3SkinAnimator> refSkinAnimator;
};

//------------------------------------------------------------------------------
inline int zCharacter3Node::GetNumSkins() const
{
    return this->skins.Size();
}

inline const zCharacter3Node::Skin& zCharacter3Node::GetSkinAt(int index) const
{
    return this->skins[index];
}
