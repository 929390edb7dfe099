/*
 * Animates the UV position, euler angles and scale of a shader node's texture layers from timed
 * keys. Each of the three kinds has one key array per texture stage; Keys picks the array for the
 * key methods and for SaveCmds. Animate samples the arrays at the node's channel time and sets the
 * results on the node. Angles stay in radians inside and become degrees when saved.
 */
#include "scene/zuvanimator.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "mathlib/zmath.h"
#include "scene/zabstractshadernode.h"
#include "script/zpersistserver.h"

void zuvanimator_initcmds(zClass* cl);
z_implement_class(zuvanimator, zUvAnimator, "zanimator", zuvanimator_initcmds)

zUvAnimator::zUvAnimator() :
    posArray{{0, 4}, {0, 4}, {0, 4}, {0, 4}},
    eulerArray{{0, 4}, {0, 4}, {0, 4}, {0, 4}},
    scaleArray{{0, 4}, {0, 4}, {0, 4}, {0, 4}}
{
    // The constructor spells out four arrays for each kind, so a different number of stages has to
    // stop the build here.
    static_assert(4 == zGfxServer2::MaxTextureStages, "one key array per texture stage");
}

zUvAnimator::~zUvAnimator() = default;

int zUvAnimator::GetAnimatorType() const
{
    return Shader;
}

const zAnimKeyArray<vector2>& zUvAnimator::Keys(Kind kind, int texLayer) const
{
    // Valid layers are 0 to 3; the key methods rely on this check and make none of their own.
    z_assert(texLayer >= 0);
    z_assert(texLayer < zGfxServer2::MaxTextureStages);
    switch (kind)
    {
    case Position:
        return this->posArray[texLayer];
    case Euler:
        return this->eulerArray[texLayer];
    default:
        z_assert(Scale == kind);
        return this->scaleArray[texLayer];
    }
}

zAnimKeyArray<vector2>& zUvAnimator::Keys(Kind kind, int texLayer)
{
    // Lets the const version choose the array. The const_cast takes back just the const added
    // here, as this object is not const.
    return const_cast<zAnimKeyArray<vector2>&>(static_cast<const zUvAnimator*>(this)->Keys(kind, texLayer));
}

void zUvAnimator::AddKey(Kind kind, int texLayer, float time, const vector2& value)
{
    // Keys stay in the order of the calls; nothing is sorted here.
    this->Keys(kind, texLayer).Append(zAnimKey<vector2>(time, value));
}

int zUvAnimator::GetNumKeys(Kind kind, int texLayer) const
{
    return this->Keys(kind, texLayer).Size();
}

void zUvAnimator::GetKeyAt(Kind kind, int texLayer, int index, float& time, vector2& value) const
{
    // The index must lie between 0 and GetNumKeys() - 1 for the same kind and layer.
    const zAnimKey<vector2>& key = this->Keys(kind, texLayer)[index];
    time = key.GetTime();
    value = key.GetValue();
}

void zUvAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    const float time = this->GetChannelTime(sceneNode, renderContext);
    zAbstractShaderNode* node = static_cast<zAbstractShaderNode*>(sceneNode);
    // One scratch key shared by all animators of the class; its value counts just from a
    // successful Sample to the setter below it.
    static zAnimKey<vector2> key;
    for (int layer = 0; layer < zGfxServer2::MaxTextureStages; layer++)
    {
        // If Sample gives no value, the node keeps the setting it has.
        if (this->posArray[layer].Sample(time, this->GetLoopType(), key))
        {
            node->SetUvPos(layer, key.GetValue());
        }
        if (this->eulerArray[layer].Sample(time, this->GetLoopType(), key))
        {
            node->SetUvEuler(layer, key.GetValue());
        }
        if (this->scaleArray[layer].Sample(time, this->GetLoopType(), key))
        {
            node->SetUvScale(layer, key.GetValue());
        }
    }
}

bool zUvAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zAnimator::SaveCmds(ps))
    {
        return false;
    }
    // Indexed by kind, so the ids must follow the enum's order: position, euler, scale.
    static const uint32_t fourccs[NumKinds] = {FourCC("ADPK"), FourCC("ADEK"), FourCC("ADSK")};
    for (int layer = 0; layer < zGfxServer2::MaxTextureStages; layer++)
    {
        for (int kind = 0; kind < NumKinds; kind++)
        {
            // Euler keys are scaled by about 57.2958, so pi/2 is saved as 90; the other kinds are
            // written unchanged.
            const float toScript = (Euler == kind) ? radians_to_degrees(1.0f) : 1.0f;
            const zAnimKeyArray<vector2>& keys = this->Keys(Kind(kind), layer);
            for (int i = 0; i < keys.Size(); i++)
            {
                zCmd* cmd = ps->GetCmd(this, fourccs[kind]);
                cmd->In()->SetI(layer);
                cmd->In()->SetF(keys[i].GetTime());
                cmd->In()->SetF(keys[i].GetValue().x * toScript);
                cmd->In()->SetF(keys[i].GetValue().y * toScript);
                ps->PutCmd(cmd);
            }
        }
    }
    return true;
}
