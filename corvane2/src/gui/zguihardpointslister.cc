/*
 * Lists the joints of the characters found in the scene node list, one text line per joint.
 * UpdateList walks the scene and fills two arrays alongside the text, and GetHardpoint uses the
 * selected line as an index into them to get back the animator and joint. Text and arrays must
 * therefore grow and empty together.
 */
#include "gui/zguihardpointslister.h"

#include <cstring>

#include "character/zcharskeleton.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"
#include "scene/ztransformnode.h"
#include "tools/znodelist.h"

z_implement_class(zguihardpointslister, zGuiHardpointsLister, "zguitextview", nullptr)

zGuiHardpointsLister::zGuiHardpointsLister() :
    dirty(true)
{
}

zGuiHardpointsLister::~zGuiHardpointsLister()
{
}

//------------------------------------------------------------------------------
void zGuiHardpointsLister::CollectJoints(zRoot* obj)
{
    for (zRoot* child = obj->GetHead(); child; child = child->GetSucc())
    {
        // the scene scripts name a character's animator "skinanimator"; an object of another
        // class under that name has no skeleton to offer
        if (0 == std::strcmp(child->GetName(), "skinanimator") && child->IsA("zskinanimator"))
        {
            zSkinAnimator* animator = static_cast<zSkinAnimator*>(child);
            zCharSkeleton& skeleton = animator->GetCharacter().GetSkeleton();
            for (int j = 0; j < skeleton.GetNumJoints(); j++)
            {
                this->AppendLine(skeleton.GetJoint(j).name.Get());
                this->animators.Append(zRef<zSkinAnimator>(animator));
                this->jointIndices.Append(j);
            }
        }
        // Goes below animators too; obj itself is not tested, only what lies under it.
        this->CollectJoints(child);
    }
}

void zGuiHardpointsLister::UpdateList()
{
    zNodeList* nodeList = zNodeList::Instance();
    z_assert(nodeList);
    this->BeginAppend();
    this->animators.Clear();
    this->jointIndices.Clear();
    for (int i = 0; i < nodeList->GetNumElements(); i++)
    {
        if (zTransformNode* node = nodeList->GetNodeAt(i))
        {
            this->CollectJoints(node);
        }
    }
    this->UpdateSlider();
    this->SetLineOffset(0);
    this->dirty = false;
}

void zGuiHardpointsLister::OnShow()
{
    // Rebuilds whatever dirty says, so a newly opened list matches the current scene.
    this->UpdateList();
    zGuiTextView::OnShow();
}

void zGuiHardpointsLister::OnFrame()
{
    if (this->dirty)
    {
        this->UpdateList();
    }
    zGuiTextView::OnFrame();
}

//------------------------------------------------------------------------------
bool zGuiHardpointsLister::GetHardpoint(zSkinAnimator*& animator, int& jointIndex) const
{
    // An empty list has no valid line, so it must return before the range assert.
    if (0 == this->animators.Size())
    {
        return false;
    }
    const int line = this->selectionIndex;
    z_assert(line >= 0 && line < this->animators.Size());
    zSkinAnimator* a = this->animators[line].get_unsafe();
    // The animator may have been deleted since the list was built; the outputs then stay
    // untouched.
    if (!a)
    {
        return false;
    }
    animator = a;
    jointIndex = this->jointIndices[line];
    return true;
}
