#include "scene/zanimator.h"

#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zanimator_initcmds(zClass* cl);
z_implement_class(zanimator, zAnimator, "zscenenode", zanimator_initcmds)

zAnimator::zAnimator() :
    loopType(Loop)
{
}

zAnimator::~zAnimator() = default;

int zAnimator::GetAnimatorType() const
{
    return Skin;
}

void zAnimator::Animate(zSceneNode* /*sceneNode*/, zRenderContext* /*renderContext*/)
{
}

bool zAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zSceneNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SLPT"));
    cmd->In()->SetS(LoopTypeToString(this->loopType));
    ps->PutCmd(cmd);
    return true;
}
