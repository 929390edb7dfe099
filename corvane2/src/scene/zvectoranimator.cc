/*
 * Drives a vector4 parameter of a shader node from timed keys. AddKey collects the keys, Animate
 * lets the base class sample them and sets the result on the node under this->param. SaveCmds
 * writes the base state first and then one ADDK command per key.
 */
#include "scene/zvectoranimator.h"

#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zabstractshadernode.h"
#include "script/zpersistserver.h"

void zvectoranimator_initcmds(zClass* cl);
z_implement_class(zvectoranimator, zVectorAnimator, "zshaderanimator", zvectoranimator_initcmds)

zVectorAnimator::zVectorAnimator() :
    keyArray(0, 4)
{
}

zVectorAnimator::~zVectorAnimator() = default;

void zVectorAnimator::AddKey(float time, const vector4& value)
{
    // The key goes to the end of the array whatever its time, so the order of the calls is kept.
    this->keyArray.Append(zAnimKey<vector4>(time, value));
}

int zVectorAnimator::GetNumKeys() const
{
    return this->keyArray.Size();
}

void zVectorAnimator::GetKeyAt(int index, float& time, vector4& value) const
{
    // The index must lie between 0 and GetNumKeys() - 1.
    const zAnimKey<vector4>& key = this->keyArray[index];
    time = key.GetTime();
    value = key.GetValue();
}

void zVectorAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    // one scratch key for every animator of the class: Animate runs every frame
    static zAnimKey<vector4> key;
    // When no value comes back the node's parameter is left as it is.
    if (this->SampleKeys(this->keyArray, sceneNode, renderContext, key))
    {
        static_cast<zAbstractShaderNode*>(sceneNode)->SetVector(this->param, key.GetValue());
    }
}

bool zVectorAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zShaderAnimator::SaveCmds(ps))
    {
        return false;
    }
    for (int i = 0; i < this->keyArray.Size(); i++)
    {
        const vector4& value = this->keyArray[i].GetValue();
        // Time first, then x, y, z, w: the five floats in the order n_addkey reads them.
        zCmd* cmd = ps->GetCmd(this, FourCC("ADDK"));
        cmd->In()->SetF(this->keyArray[i].GetTime());
        cmd->In()->SetF(value.x);
        cmd->In()->SetF(value.y);
        cmd->In()->SetF(value.z);
        cmd->In()->SetF(value.w);
        ps->PutCmd(cmd);
    }
    return true;
}
