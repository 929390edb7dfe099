/*
 * Gives animators their common base: a handle to the variable that drives them, "time" unless
 * changed, and a loop type. The handle is resolved from a name once, and GetChannelTime then uses
 * it to read the current value from the render context's variables. Animate does nothing here, so
 * a derived class supplies the actual effect. SaveCmds writes both settings as script commands
 * after those of the scene node.
 */
#include "scene/zanimator.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zrendercontext.h"
#include "script/zpersistserver.h"
#include "variable/zvariableserver.h"

void zanimator_initcmds(zClass* cl);
z_implement_class(zanimator, zAnimator, "zscenenode", zanimator_initcmds)

zAnimator::zAnimator() :
    channelVarHandle(zVariableServer::Instance()->GetVariableHandleByName("time")),
    loopType(Loop)
{
}

void zAnimator::SetChannel(const char* name)
{
    z_assert(name);
    this->channelVarHandle = zVariableServer::Instance()->GetVariableHandleByName(name);
}

const char* zAnimator::GetChannel() const
{
    if (zVariable::InvalidHandle == this->channelVarHandle)
    {
        return nullptr;
    }
    return zVariableServer::Instance()->GetVariableName(this->channelVarHandle);
}

float zAnimator::GetChannelTime(zSceneNode* sceneNode, zRenderContext* renderContext) const
{
    z_assert(sceneNode);
    z_assert(renderContext);
    // GetChannel answers null for an invalid handle, but sampling needs a real channel, so here it
    // is a precondition.
    z_assert(zVariable::InvalidHandle != this->channelVarHandle);
    const zVariable* var = renderContext->GetVariableContext().GetVariable(this->channelVarHandle);
    z_assert(var);
    return var->GetFloat();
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
    const char* channel = this->GetChannel();
    // Without a channel no SCHN command is written, since replaying it with a null name would trip
    // the assertion in SetChannel.
    if (channel)
    {
        zCmd* cmd = ps->GetCmd(this, FourCC("SCHN"));
        cmd->In()->SetS(channel);
        ps->PutCmd(cmd);
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SLPT"));
    cmd->In()->SetS(LoopTypeToString(this->loopType));
    ps->PutCmd(cmd);
    return true;
}
