/*
 * Animates one integer parameter of a shader node from time and value keys. Animate passes the key
 * list to the inherited SampleKeys and, if that yields a key, sets its value on the node it was
 * given. Saving emits the base class's commands first and then the keys in list order.
 */
#include "scene/zintanimator.h"

#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zabstractshadernode.h"
#include "script/zpersistserver.h"

void zintanimator_initcmds(zClass* cl);
z_implement_class(zintanimator, zIntAnimator, "zshaderanimator", zintanimator_initcmds)

zIntAnimator::zIntAnimator() :
    keyArray(0, 4)
{
}

zIntAnimator::~zIntAnimator() = default;

void zIntAnimator::AddKey(float time, int value)
{
    // The key goes to the end of the list whatever its time, so the caller decides the order.
    this->keyArray.Append(zAnimKey<int>(time, value));
}

int zIntAnimator::GetNumKeys() const
{
    return this->keyArray.Size();
}

void zIntAnimator::GetKeyAt(int index, float& time, int& value) const
{
    const zAnimKey<int>& key = this->keyArray[index];
    time = key.GetTime();
    value = key.GetValue();
}

void zIntAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    // one scratch key for every animator of the class: Animate runs every frame
    static zAnimKey<int> key;
    // When no key is produced the parameter is left alone, and the scratch key's old content is
    // not used.
    if (this->SampleKeys(this->keyArray, sceneNode, renderContext, key))
    {
        static_cast<zAbstractShaderNode*>(sceneNode)->SetInt(this->param, key.GetValue());
    }
}

bool zIntAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zShaderAnimator::SaveCmds(ps))
    {
        return false;
    }
    for (int i = 0; i < this->keyArray.Size(); i++)
    {
        const int& value = this->keyArray[i].GetValue();
        zCmd* cmd = ps->GetCmd(this, FourCC("ADDK"));
        cmd->In()->SetF(this->keyArray[i].GetTime());
        // The value is stored as an integer after a float time, so the ADDK command must read its
        // inputs in that order and with those types.
        cmd->In()->SetI(value);
        ps->PutCmd(cmd);
    }
    return true;
}
