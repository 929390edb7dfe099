#include "scene/zblendshapeanimator.h"

#include "anim2/zanimation.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zblendshapenode.h"

void zblendshapeanimator_initcmds(zClass* cl);
z_implement_class(zblendshapeanimator, zBlendShapeAnimator, "zanimator", zblendshapeanimator_initcmds)

zBlendShapeAnimator::zBlendShapeAnimator() :
    zResourceAnimator("zBlendShapeAnimator", FourCC("SANG"))
{
}

zBlendShapeAnimator::~zBlendShapeAnimator() = default;

int zBlendShapeAnimator::GetAnimatorType() const
{
    return BlendShape;
}

bool zBlendShapeAnimator::LoadResources()
{
    if (!this->LoadAnimation())
    {
        return false;
    }
    return zAnimator::LoadResources();
}

void zBlendShapeAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    const float time = this->GetChannelTime(sceneNode, renderContext);
    zAnimation* anim = this->AnimationToPlay();
    if (!anim)
    {
        return;
    }
    // the curve count comes from group 0 whatever group plays; more curves than the node
    // has shapes would run past both the samples and the shapes, so the rest is ignored
    int count = (anim->GetNumGroups() > 0) ? anim->GetGroupAt(0).GetNumCurves() : 0;
    if (count > zBlendShapeNode::MaxShapes)
    {
        count = zBlendShapeNode::MaxShapes;
    }
    if (!this->HasCurves(count))
    {
        return;
    }
    vector4 values[zBlendShapeNode::MaxShapes];
    anim->SampleCurves(time, this->GetAnimationGroup(), 0, count, values);
    zBlendShapeNode* node = static_cast<zBlendShapeNode*>(sceneNode);
    for (int i = 0; i < count; i++)
    {
        node->SetWeightAt(i, values[i].x);
    }
}
