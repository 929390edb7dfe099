/*
 * Scene node for a character whose skins are child transform nodes, shared by the instances drawn
 * through it. Loading gathers those children into a list with an index by name, merges their boxes
 * and finds the skin animator. For each instance, RenderTransform takes the character and its set
 * from the render context, switches the skins to match the set and then hands over to the base
 * class. Set and node refer to a skin by the same index, so the order of the children matters.
 */
#include "character/zcharacter3node.h"

#include "character/zcharacter2.h"
#include "character/zcharacter3set.h"
#include "character/zcharacter3skinanimator.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "scene/zrendercontext.h"
#include "variable/zvariableserver.h"

z_implement_class(zcharacter3node, zCharacter3Node, "ztransformnode", nullptr)

zCharacter3Node::zCharacter3Node() :
    transformNodeClass(zKernelServer::Instance()->FindClass("ztransformnode")),
    char3SkinAnimatorClass(zKernelServer::Instance()->FindClass("zcharacter3skinanimator")),
    charSetVarHandle(zVariableServer::Instance()->GetVariableHandleByName("charSetPointer")),
    charVarHandle(zVariableServer::Instance()->GetVariableHandleByName("charPointer"))
{
    z_assert(this->transformNodeClass);
    z_assert(this->char3SkinAnimatorClass);
}

zCharacter3Node::~zCharacter3Node() = default;

//------------------------------------------------------------------------------
bool zCharacter3Node::LoadResources()
{
    if (this->AreResourcesValid())
    {
        return true;
    }
    zTransformNode::LoadResources();

    // Emptied first, so that loading again does not list a skin twice.
    this->skins.Clear();
    this->skinIndexByName.Clear();
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        // Children of other classes are passed over and use up no skin index.
        if (!child->IsA(this->transformNodeClass))
        {
            continue;
        }
        Skin skin;
        skin.node.set(static_cast<zTransformNode*>(child));
        skin.name = child->GetName();
        zRoot* model = child->Find("model");
        if (model && model->IsA("zscenenode") && static_cast<zSceneNode*>(model)->HasAttr("SkinCategory"))
        {
            skin.category = static_cast<zSceneNode*>(model)->GetStringAttr("SkinCategory");
        }
        // The size before Append is the index this skin is about to get, 0 for the first. Swapping
        // the two lines would shift every index by one.
        this->skinIndexByName.Add(skin.name, this->skins.Size());
        this->skins.Append(skin);
    }

    // Has to follow the loop, because the box is built from the gathered skins.
    this->ComputeBox();

    zRoot* animator = this->Find("skinanimator");
    if (animator && animator->IsA(this->char3SkinAnimatorClass))
    {
        this->refSkinAnimator.set(static_cast<zCharacter3SkinAnimator*>(animator));
    }
    z_assert(this->refSkinAnimator.isvalid() && this->refSkinAnimator->IsA(this->char3SkinAnimatorClass));
    return true;
}

// Afterwards FindSkinIndex returns -1 for every name until the next load.
void zCharacter3Node::UnloadResources()
{
    zTransformNode::UnloadResources();
    this->skins.Clear();
    this->skinIndexByName.Clear();
    this->refSkinAnimator.set(nullptr);
}

void zCharacter3Node::PreloadResources()
{
    if (!this->AreResourcesValid())
    {
        this->LoadResources();
        // LoadResources only looks the animator up; its own resources are loaded here.
        this->refSkinAnimator->LoadResources();
    }
}

// Merges the skins' boxes into this node's box. It starts as a point at the origin, so the origin
// is always inside and a node without skins gets a box of no size.
void zCharacter3Node::ComputeBox()
{
    bbox3 box(vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f));
    for (Skin& skin : this->skins)
    {
        zTransformNode* node = skin.node.get_unsafe();
        if (!node)
        {
            continue;
        }
        bbox3 skinBox = node->GetLocalBox();
        // Brings the box from the skin's own space into this node's before merging.
        skinBox.transform(node->GetTransform());
        box.extend(skinBox);
    }
    this->SetLocalBox(box);
    // the ancestors take the box as it is: it is only meant to keep the character from
    // being culled, not to be exact
    for (zRoot* ancestor = this->GetParent(); ancestor && ancestor->IsA(this->transformNodeClass);
         ancestor = ancestor->GetParent())
    {
        zTransformNode* node = static_cast<zTransformNode*>(ancestor);
        bbox3 ancestorBox = node->GetLocalBox();
        // Extending can only grow an ancestor's box, so what it already covers stays covered.
        ancestorBox.extend(box);
        node->SetLocalBox(ancestorBox);
    }
}

//------------------------------------------------------------------------------
void zCharacter3Node::LoadSkin(const zString& name)
{
    // An unknown name, or a skin whose node has been released, is passed over silently.
    const int index = this->FindSkinIndex(name);
    zTransformNode* node = (-1 == index) ? nullptr : this->skins[index].node.get_unsafe();
    if (node)
    {
        node->PreloadResources();
    }
}

int zCharacter3Node::FindSkinIndex(const zString& name) const
{
    // The map first gives a position of its own, which is then exchanged for the skin index stored
    // there.
    const int i = this->skinIndexByName.FindIndex(name);
    return (-1 == i) ? -1 : this->skinIndexByName.ValueAtIndex(i);
}

zCharacter3SkinAnimator* zCharacter3Node::GetSkinAnimator() const
{
    return this->refSkinAnimator.get();
}

//------------------------------------------------------------------------------
bool zCharacter3Node::RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                                      const matrix44& parentMatrix)
{
    z_assert(renderContext);
    zVariableContext& vars = renderContext->GetVariableContext();
    const zVariable* setVar = vars.GetVariable(this->charSetVarHandle);
    z_assert(setVar && (zVariable::Object == setVar->GetType()) && setVar->GetObj());
    const zVariable* charVar = vars.GetVariable(this->charVarHandle);
    z_assert(charVar && (zVariable::Object == charVar->GetType()) && charVar->GetObj());
    // The asserts only test that objects are present; the casts rely on the caller having stored a
    // zCharacter3Set and a zCharacter2 in these variables.
    zCharacter3Set* set = static_cast<zCharacter3Set*>(setVar->GetObj());

    // resources unloaded since the set was set up are gathered again, so the skins below
    // are never left as the previous instance had them
    if (!this->AreResourcesValid())
    {
        this->LoadResources();
    }
    // Set up on its first draw, after the resources above are in place, since Init is given this
    // node.
    if (!set->IsValid())
    {
        set->Init(this, static_cast<zCharacter2*>(charVar->GetObj()));
    }
    const int numSetSkins = set->GetNumSkins();
    for (int i = 0; i < this->skins.Size(); i++)
    {
        // a skin node released since the skins were gathered has nothing left to switch
        zTransformNode* node = this->skins[i].node.get_unsafe();
        if (node)
        {
            // Written for each skin both ways, on and off, since the nodes still hold the previous
            // instance's choice. Skins beyond the set are switched off: with 5 skins and a set of
            // 3, those are 3 and 4.
            node->SetActive((i < numSetSkins) && set->GetSkinAt(i).visible);
        }
    }
    // Comes last, so that the base class works with the skins chosen for this instance.
    return zTransformNode::RenderTransform(sceneServer, renderContext, parentMatrix);
}
