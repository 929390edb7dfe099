/*
 * Animates the position, euler angles and scale of a transform node from three separate key
 * arrays. Keys are added one at a time through the Add methods; Animate reads the current time
 * from the channel variable, samples the arrays at that time and sets the results on the node. The
 * arrays are independent, so they may differ in length and key times. Euler keys are held in
 * radians, while scripts and saved commands use degrees.
 */
#include "scene/ztransformanimator.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "mathlib/zmath.h"
#include "scene/zrendercontext.h"
#include "scene/ztransformnode.h"
#include "script/zpersistserver.h"
#include "variable/zvariableserver.h"

void ztransformanimator_initcmds(zClass* cl);
z_implement_class(ztransformanimator, zTransformAnimator, "zanimator", ztransformanimator_initcmds)

namespace
{
// Copies one key out through the reference parameters. The index is passed straight to the array,
// so the caller keeps it between 0 and the number of keys minus 1.
void GetKey(const zAnimKeyArray<vector3>& keys, int index, float& time, vector3& value)
{
    time = keys[index].GetTime();
    value = keys[index].GetValue();
}

// one command per key, each value multiplied by toScript (degrees for euler keys)
void SaveKeys(zPersistServer* ps, zRoot* obj, uint32_t fourcc, const zAnimKeyArray<vector3>& keys,
              float toScript)
{
    // Keys are written in array order, so loading appends them in the same order. An empty array
    // writes nothing.
    for (int i = 0; i < keys.Size(); i++)
    {
        const vector3& v = keys[i].GetValue();
        zCmd* cmd = ps->GetCmd(obj, fourcc);
        cmd->In()->SetF(keys[i].GetTime());
        cmd->In()->SetF(v.x * toScript);
        cmd->In()->SetF(v.y * toScript);
        cmd->In()->SetF(v.z * toScript);
        ps->PutCmd(cmd);
    }
}
}

zTransformAnimator::zTransformAnimator() :
    posArray(0, 4),
    eulerArray(0, 4),
    scaleArray(0, 4)
{
}

zTransformAnimator::~zTransformAnimator() = default;

int zTransformAnimator::GetAnimatorType() const
{
    return Transform;
}

// Appends without sorting, so the keys stay in the order of the calls.
void zTransformAnimator::AddPosKey(float time, const vector3& pos)
{
    this->posArray.Append(zAnimKey<vector3>(time, pos));
}

// Expects radians; the script command converts from degrees before calling.
void zTransformAnimator::AddEulerKey(float time, const vector3& euler)
{
    this->eulerArray.Append(zAnimKey<vector3>(time, euler));
}

void zTransformAnimator::AddScaleKey(float time, const vector3& scale)
{
    this->scaleArray.Append(zAnimKey<vector3>(time, scale));
}

void zTransformAnimator::GetPosKeyAt(int index, float& time, vector3& pos) const
{
    GetKey(this->posArray, index, time, pos);
}

void zTransformAnimator::GetEulerKeyAt(int index, float& time, vector3& euler) const
{
    GetKey(this->eulerArray, index, time, euler);
}

void zTransformAnimator::GetScaleKeyAt(int index, float& time, vector3& scale) const
{
    GetKey(this->scaleArray, index, time, scale);
}

// The node must be a zTransformNode, as the cast below is unchecked. A channel must have been set
// before the first call, or the handle assertion stops the program; a channel that is merely
// absent from the context is logged and time 0 is used.
void zTransformAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    z_assert(sceneNode);
    z_assert(renderContext);
    z_assert(zVariable::InvalidHandle != this->channelVarHandle);
    // unlike the other animators this one runs without its channel: a transform animated
    // outside a timed context stays at its first pose instead of stopping the program
    float time = 0.0f;
    const zVariable* var = renderContext->GetVariableContext().GetVariable(this->channelVarHandle);
    if (var)
    {
        time = var->GetFloat();
    }
    else
    {
        LogPrintf("Warning: zTransformAnimator::Animate() ChannelVariable '%s' not found!\n", this->GetChannel());
    }
    zTransformNode* node = static_cast<zTransformNode*>(sceneNode);
    static zAnimKey<vector3> key;
    // When Sample returns false the node keeps its present position; euler and scale work the same
    // way. All three share one key object, so its value is handed to the node before the next
    // Sample can overwrite it.
    if (this->posArray.Sample(time, this->GetLoopType(), key))
    {
        node->SetPosition(key.GetValue());
    }
    if (this->eulerArray.Sample(time, this->GetLoopType(), key))
    {
        node->SetEuler(key.GetValue());
    }
    if (this->scaleArray.Sample(time, this->GetLoopType(), key))
    {
        node->SetScale(key.GetValue());
    }
}

bool zTransformAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zAnimator::SaveCmds(ps))
    {
        return false;
    }
    SaveKeys(ps, this, FourCC("ADPK"), this->posArray, 1.0f);
    // The factor is about 57.2958, so a stored angle of 1.5708 is written as about 90 degrees,
    // which the add command turns back into radians.
    SaveKeys(ps, this, FourCC("ADEK"), this->eulerArray, radians_to_degrees(1.0f));
    SaveKeys(ps, this, FourCC("ADSK"), this->scaleArray, 1.0f);
    return true;
}
