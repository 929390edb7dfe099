/*
 * Animates one float parameter of a shader node from a list of time and value keys. AddKey fills
 * the list, and Animate has the inherited SampleKeys work out the value for the current channel
 * time and sets it on the node. SaveCmds writes one command per key after the base class's own, so
 * replaying them rebuilds the list in the same order.
 */
#include "scene/zfloatanimator.h"

#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zabstractshadernode.h"
#include "script/zpersistserver.h"

void zfloatanimator_initcmds(zClass* cl);
z_implement_class(zfloatanimator, zFloatAnimator, "zshaderanimator", zfloatanimator_initcmds)

zFloatAnimator::zFloatAnimator() :
    keyArray(0, 4)
{
}

zFloatAnimator::~zFloatAnimator() = default;

void zFloatAnimator::AddKey(float time, float value)
{
    // Keys stay in the order they are added; nothing is sorted here.
    this->keyArray.Append(zAnimKey<float>(time, value));
}

int zFloatAnimator::GetNumKeys() const
{
    return this->keyArray.Size();
}

void zFloatAnimator::GetKeyAt(int index, float& time, float& value) const
{
    const zAnimKey<float>& key = this->keyArray[index];
    time = key.GetTime();
    value = key.GetValue();
}

void zFloatAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    // one scratch key for every animator of the class: Animate runs every frame
    static zAnimKey<float> key;
    // On false the node keeps its present value. The shared key may then still hold another
    // animator's result, so it is read only on true.
    if (this->SampleKeys(this->keyArray, sceneNode, renderContext, key))
    {
        static_cast<zAbstractShaderNode*>(sceneNode)->SetFloat(this->param, key.GetValue());
    }
}

bool zFloatAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zShaderAnimator::SaveCmds(ps))
    {
        return false;
    }
    for (int i = 0; i < this->keyArray.Size(); i++)
    {
        const float& value = this->keyArray[i].GetValue();
        zCmd* cmd = ps->GetCmd(this, FourCC("ADDK"));
        cmd->In()->SetF(this->keyArray[i].GetTime());
        cmd->In()->SetF(value);
        ps->PutCmd(cmd);
    }
    return true;
}
