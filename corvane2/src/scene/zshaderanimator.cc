/*
 * Holds the shader parameter to animate as a zShaderState value, while scripts and saved scenes
 * use its name. SetParamName translates the name on the way in and GetParamName translates it
 * back, which SaveCmds uses to write the setting out.
 */
#include "scene/zshaderanimator.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zshaderanimator_initcmds(zClass* cl);
z_implement_class(zshaderanimator, zShaderAnimator, "zanimator", zshaderanimator_initcmds)

zShaderAnimator::zShaderAnimator() :
    param(zShaderState::InvalidParameter)
{
}

zShaderAnimator::~zShaderAnimator() = default;

int zShaderAnimator::GetAnimatorType() const
{
    return Shader;
}

void zShaderAnimator::SetParamName(const char* paramName)
{
    z_assert(paramName);
    this->param = zShaderState::StringToParam(paramName);
}

const char* zShaderAnimator::GetParamName() const
{
    // The unset value gives null instead of a name, and SaveCmds relies on that to write no SPNM
    // command.
    if (zShaderState::InvalidParameter == this->param)
    {
        return nullptr;
    }
    return zShaderState::ParamToString(this->param);
}

bool zShaderAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zAnimator::SaveCmds(ps))
    {
        return false;
    }
    const char* name = this->GetParamName();
    if (name)
    {
        zCmd* cmd = ps->GetCmd(this, FourCC("SPNM"));
        cmd->In()->SetS(name);
        ps->PutCmd(cmd);
    }
    return true;
}
