#include "scene/zmultilayerednode.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zmultilayerednode_initcmds(zClass* cl);
z_implement_class(zmultilayerednode, zMultiLayeredNode, "zshapenode", zmultilayerednode_initcmds)

zMultiLayeredNode::zMultiLayeredNode()
{
    for (int i = 0; i < MaxLayers; i++)
    {
        this->uvStretch[i] = 1.0f;
        this->specIntensity[i] = 1.0f;
    }
}

zMultiLayeredNode::~zMultiLayeredNode() = default;

void zMultiLayeredNode::SetUvStretch(int i, float val)
{
    z_assert((i >= 0) && (i < MaxLayers));
    this->uvStretch[i] = val;
}

float zMultiLayeredNode::GetUvStretch(int i) const
{
    z_assert((i >= 0) && (i < MaxLayers));
    return this->uvStretch[i];
}

void zMultiLayeredNode::SetSpecIntensity(int i, float val)
{
    z_assert((i >= 0) && (i < MaxLayers));
    this->specIntensity[i] = val;
}

float zMultiLayeredNode::GetSpecIntensity(int i) const
{
    z_assert((i >= 0) && (i < MaxLayers));
    return this->specIntensity[i];
}

bool zMultiLayeredNode::SaveCmds(zPersistServer* ps)
{
    if (!zShapeNode::SaveCmds(ps))
    {
        return false;
    }
    for (int i = 0; i < MaxLayers; i++)
    {
        zCmd* cmd = ps->GetCmd(this, FourCC("STUS"));
        cmd->In()->SetI(i);
        cmd->In()->SetF(this->uvStretch[i]);
        ps->PutCmd(cmd);
        cmd = ps->GetCmd(this, FourCC("SSPI"));
        cmd->In()->SetI(i);
        cmd->In()->SetF(this->specIntensity[i]);
        ps->PutCmd(cmd);
    }
    return true;
}
