#include "scene/zmaterialnode.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zmaterialnode_initcmds(zClass* cl);
z_implement_class(zmaterialnode, zMaterialNode, "zabstractshadernode", zmaterialnode_initcmds)

zMaterialNode::zMaterialNode() :
    shaderIndex(-1),
    paramsDirty(false)
{
}

zMaterialNode::~zMaterialNode() = default;

bool zMaterialNode::HasShader() const
{
    return true;
}

void zMaterialNode::SetShader(const char* name)
{
    z_assert(name);
    this->shaderName = name;
}

bool zMaterialNode::SaveCmds(zPersistServer* ps)
{
    if (!zAbstractShaderNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = nullptr;
    if (!this->mayaShaderName.IsEmpty())
    {
        cmd = ps->GetCmd(this, FourCC("SMSN"));
        cmd->In()->SetS(this->mayaShaderName.Get());
        ps->PutCmd(cmd);
    }
    if (!this->shaderName.IsEmpty())
    {
        cmd = ps->GetCmd(this, FourCC("SSHD"));
        cmd->In()->SetS(this->shaderName.Get());
        ps->PutCmd(cmd);
    }
    return true;
}
