/*
 * Holds the settings of a particle effect and drives one emitter per render context with them.
 * CreateEmitter asks the particle server for an emitter and stores its serial in the context's
 * variables, where the other methods look it up, so it has to run before them.
 * RenderEffectTransform recalculates the curve table if a curve has changed, then passes the
 * settings on to the emitter. ApplyEffectShaderParams hands the emitter's matrix to the shader,
 * and SaveEffectCmds writes the settings as script commands.
 */
#include "scene/zparticleeffect.h"

#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zroot.h"
#include "particle/zparticleserver2.h"
#include "scene/zanimator.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"
#include "scene/ztransformnode.h"
#include "script/zpersistserver.h"
#include "util/zguid.h"
#include "variable/zvariableserver.h"
#include "zpersistcmds.h"

namespace
{
// the curve commands in the order an object script saves them
struct SavedCurve
{
    uint32_t fourcc;
    zParticle2Emitter::CurveType curve;
};

// Each row names its curve, so the order of the rows affects the saved script but not which curve
// a command carries. The colour curve is missing because its keys have three components;
// SaveEffectCmds writes it separately.
const SavedCurve SavedCurves[] = {
    {FourCC("SCVA"), zParticle2Emitter::EmissionFrequency},
    {FourCC("SCVB"), zParticle2Emitter::ParticleLifeTime},
    {FourCC("SCVD"), zParticle2Emitter::ParticleSpreadMin},
    {FourCC("SCVE"), zParticle2Emitter::ParticleSpreadMax},
    {FourCC("SCVF"), zParticle2Emitter::ParticleStartVelocity},
    {FourCC("SCVH"), zParticle2Emitter::ParticleRotationVelocity},
    {FourCC("SCVJ"), zParticle2Emitter::ParticleSize},
    {FourCC("SCVM"), zParticle2Emitter::ParticleAlpha},
    {FourCC("SCVL"), zParticle2Emitter::ParticleMass},
    {FourCC("STMM"), zParticle2Emitter::TimeManipulator},
    {FourCC("SCVN"), zParticle2Emitter::ParticleVelocityFactor},
    {FourCC("SCVQ"), zParticle2Emitter::ParticleAirResistance},
};

// Writes a command with a single float argument: it is fetched for obj, filled, and handed back
// through PutCmd.
void PutFloat(zPersistServer* ps, zRoot* obj, uint32_t fourcc, float f)
{
    zCmd* cmd = ps->GetCmd(obj, fourcc);
    cmd->In()->SetF(f);
    ps->PutCmd(cmd);
}

void PutInt(zPersistServer* ps, zRoot* obj, uint32_t fourcc, int i)
{
    zCmd* cmd = ps->GetCmd(obj, fourcc);
    cmd->In()->SetI(i);
    ps->PutCmd(cmd);
}

}

// The curve table starts out invalid, so the first RenderEffectTransform calculates it even if no
// curve was ever set.
zParticleEffect::zParticleEffect() :
    emissionDuration(10.0f),
    activityDistance(10.0f),
    startRotationMin(0.0f),
    startRotationMax(0.0f),
    gravity(-9.81f),
    particleStretch(0.0f),
    particleVelocityRandomize(0.0f),
    particleRotationRandomize(0.0f),
    particleSizeRandomize(0.0f),
    precalcTime(0.0f),
    startDelay(0.0f),
    tileTexture(0),
    stretchDetail(0),
    loop(true),
    randomRotDir(false),
    stretchToStart(false),
    renderOldestFirst(true),
    invisible(false),
    viewAngleFade(false),
    billboardOrientation(true),
    curvesValid(false),
    curveTable()
{
    // The names are resolved to handles once here, so the lookups while rendering go by handle.
    zVariableServer* varServer = zVariableServer::Instance();
    this->timeVarHandle = varServer->GetVariableHandleByName("time");
    this->windVarHandle = varServer->GetVariableHandleByName("wind");
    // A generated guid serves as the variable's name, which gives each effect a variable of its
    // own. Two effects in the same render context therefore do not overwrite each other's emitter
    // serial.
    zGuid guid;
    guid.Generate();
    this->emitterVarHandle = varServer->GetVariableHandleByName(guid.AsString().Get());
}

zParticleEffect::~zParticleEffect() = default;

void zParticleEffect::SetCurve(zParticle2Emitter::CurveType curveType, const envelopecurve& curve)
{
    z_assert(curveType >= 0);
    z_assert(curveType < zParticle2Emitter::CurveTypeCount);
    this->curves[curveType] = curve;
    // The table is not recalculated here. Setting several curves in a row costs one calculation,
    // at the next RenderEffectTransform.
    this->curvesValid = false;
}

const envelopecurve& zParticleEffect::GetCurve(zParticle2Emitter::CurveType curveType) const
{
    z_assert(curveType >= 0);
    z_assert(curveType < zParticle2Emitter::CurveTypeCount);
    return this->curves[curveType];
}

void zParticleEffect::SetRGBCurve(const vector3envelopecurve& curve)
{
    this->rgbCurve = curve;
    // The colour curve goes into the same table as the others, so it invalidates the whole table.
    this->curvesValid = false;
}

//------------------------------------------------------------------------------
void zParticleEffect::CreateEmitter(zSceneNode* node, zRenderContext* renderContext)
{
    // Resources are loaded on demand, before the emitter is made.
    if (!node->AreResourcesValid())
    {
        node->LoadResources();
    }
    zVariable var(zVariable::Int, this->emitterVarHandle);
    zParticleServer2* server = zParticleServer2::InstanceIfAny();
    if (server && server->IsOpen())
    {
        zParticle2Emitter* emitter = server->NewParticleEmitter();
        z_assert(0 != emitter);
        emitter->SetName(node->GetFullName());
        // The context keeps the serial and not the pointer. The server can drop an emitter on its
        // own, and a lookup by serial then finds nothing where a kept pointer would dangle.
        var.SetInt(server->GetEmitterSerial(emitter));
    }
    else
    {
        LogPrintf("%s '%s': no open particle server, the node draws no particles\n",
                  node->GetClass()->GetProperName(), node->GetName());
    }
    // The variable is set even when no emitter was made, because GetEmitter and DeleteEmitter
    // assert that it exists.
    renderContext->GetVariableContext().SetVariable(var);
}

void zParticleEffect::DeleteEmitter(zRenderContext* renderContext)
{
    zVariable* varEmitter = renderContext->GetVariableContext().GetVariable(this->emitterVarHandle);
    // CreateEmitter must have run for this same context, or the variable is not there.
    z_assert(0 != varEmitter);
    z_assert(zVariable::Int == varEmitter->GetType());
    // after the server's Close the emitter is gone already
    zParticleServer2* server = zParticleServer2::InstanceIfAny();
    if (server && server->IsOpen())
    {
        // A serial the server no longer knows is passed over without an error.
        if (zParticle2Emitter* emitter = server->FindParticleEmitter(varEmitter->GetInt()))
        {
            server->DeleteParticleEmitter(emitter);
        }
    }
    // Zero stands for no emitter: from here on GetEmitter returns null without asking the server.
    varEmitter->SetInt(0);
}

zParticle2Emitter* zParticleEffect::GetEmitter(zRenderContext* renderContext) const
{
    const zVariable* varEmitter = renderContext->GetVariableContext().GetVariable(this->emitterVarHandle);
    z_assert(0 != varEmitter);
    z_assert(zVariable::Int == varEmitter->GetType());
    const zParticleServer2* server = zParticleServer2::InstanceIfAny();
    // Null is a normal result, met when there is no server or after DeleteEmitter, so callers have
    // to test for it.
    if (!server || (0 == varEmitter->GetInt()))
    {
        return nullptr;
    }
    return server->FindParticleEmitter(varEmitter->GetInt());
}

void zParticleEffect::RenderEffectTransform(zTransformNode* node, zSceneServer* sceneServer,
                                            zRenderContext* renderContext, const matrix44& parentMatrix, zMesh2* mesh,
                                            int groupIndex)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    // The animators come first because they can change the node's transform, which is read below
    // for the emitter.
    node->InvokeAnimators(zAnimator::Transform, renderContext);
    // the particles are written in world space
    sceneServer->GetCurrentGroup().modelTransform = matrix44();
    zParticle2Emitter* emitter = this->GetEmitter(renderContext);
    // This comes before the emitter test, so the table is brought up to date even when this
    // context has no emitter.
    if (!this->curvesValid)
    {
        zParticle2Emitter::CalculateStaticCurves(this->curves, &this->rgbCurve, this->curveTable);
        this->curvesValid = true;
    }
    if (!emitter)
    {
        return;
    }
    // The table is handed over only while the emitter has none, which is the case for a new one.
    if (!emitter->GetStaticCurves())
    {
        emitter->SetStaticCurves(this->curveTable);
    }
    const zVariable* windVar = renderContext->GetVariableContext().GetVariable(this->windVarHandle);
    if (!windVar)
    {
        // The application has to put 'wind' into the context before rendering. A context without
        // an emitter has returned by now and does not need it.
        FatalError("No 'wind' variable provided by application!");
    }
    z_assert(zVariable::Float4 == windVar->GetType());
    // Vectors multiply from the left here, so the node's own transform applies first and the
    // parent's after it.
    emitter->SetTransform(node->GetTransform() * parentMatrix);
    emitter->SetWind(windVar->GetFloat4());
    emitter->SetMeshGroupIndex(groupIndex);
    // a node whose mesh does not load leaves its emitter unconfigured: nothing is emitted
    if (!mesh)
    {
        return;
    }
    emitter->SetEmitterMesh(mesh);
    emitter->SetGravity(this->gravity);
    // The emitter gets at least 1: the default of 0 is sent as 1, while 4 stays 4. The member
    // keeps its raw value.
    emitter->SetTileTexture(this->tileTexture < 1 ? 1 : this->tileTexture);
    emitter->SetStretchToStart(this->stretchToStart);
    emitter->SetParticleStretch(this->particleStretch);
    emitter->SetStartRotationMin(this->startRotationMin);
    emitter->SetStartRotationMax(this->startRotationMax);
    emitter->SetParticleVelocityRandomize(this->particleVelocityRandomize);
    emitter->SetParticleRotationRandomize(this->particleRotationRandomize);
    emitter->SetParticleSizeRandomize(this->particleSizeRandomize);
    emitter->SetRandomRotDir(this->randomRotDir);
    emitter->SetPrecalcTime(this->precalcTime);
    emitter->SetViewAngleFade(this->viewAngleFade);
    emitter->SetStretchDetail(this->stretchDetail);
    emitter->SetStartDelay(this->startDelay);
    emitter->SetEmissionDuration(this->emissionDuration);
    emitter->SetLoop(this->loop);
    emitter->SetActivityDistance(this->activityDistance);
    emitter->SetRenderOldestFirst(this->renderOldestFirst);
    emitter->SetBillboardOrientation(this->billboardOrientation);
    // Reached only with an emitter and a mesh, after the settings above have been passed on. The
    // early returns leave the emitter's valid flag as it was.
    emitter->SetValid(true);
    // This is the parent matrix alone, without the node's transform. ApplyEffectShaderParams later
    // sends it to the shader as Swing.
    emitter->SetShaderTransform(parentMatrix);
}

float zParticleEffect::GetRenderTime(zRenderContext* renderContext) const
{
    const zVariable* timeVar = renderContext->GetVariableContext().GetVariable(this->timeVarHandle);
    if (!timeVar)
    {
        // As with 'wind', the application must supply 'time', as a float that is not negative.
        FatalError("No 'time' variable provided by application!");
    }
    z_assert(zVariable::Float == timeVar->GetType());
    const float curTime = timeVar->GetFloat();
    z_assert(curTime >= 0.0f);
    return curTime;
}

void zParticleEffect::ApplyEffectShaderParams(zShader2* shader, zRenderContext* renderContext) const
{
    z_assert(shader);
    z_assert(renderContext);
    // Without an emitter the shader's parameters are left as they are.
    if (const zParticle2Emitter* emitter = this->GetEmitter(renderContext))
    {
        // Each parameter is tested first, because not all shaders have it.
        if (shader->IsParameterUsed(zShaderState::Swing))
        {
            shader->SetMatrix(zShaderState::Swing, emitter->GetShaderTransform());
        }
        if (shader->IsParameterUsed(zShaderState::Switch0))
        {
            shader->SetBool(zShaderState::Switch0, this->billboardOrientation);
        }
    }
}

//------------------------------------------------------------------------------
void zParticleEffect::SaveEffectCmds(zPersistServer* ps, zRoot* obj) const
{
    // The order of the arguments is the saved format: the key values, the two key positions,
    // frequency, amplitude, and last the modulation as an int. Whatever reads these commands has
    // to take them in the same order.
    for (const SavedCurve& saved : SavedCurves)
    {
        const envelopecurve& c = this->curves[saved.curve];
        zCmd* cmd = ps->GetCmd(obj, saved.fourcc);
        for (float v : c.keyvalues)
        {
            cmd->In()->SetF(v);
        }
        cmd->In()->SetF(c.keypos1);
        cmd->In()->SetF(c.keypos2);
        cmd->In()->SetF(c.frequency);
        cmd->In()->SetF(c.amplitude);
        cmd->In()->SetI(c.modulation);
        ps->PutCmd(cmd);
    }
    // Each colour key is flattened to x, y, z, so the keys (1, 0, 0) and (0, 1, 0) are written as
    // 1 0 0 0 1 0. The two key positions follow, with no frequency, amplitude or modulation.
    zCmd* cmd = ps->GetCmd(obj, FourCC("SCVC"));
    for (const vector3& colour : this->rgbCurve.keyvalues)
    {
        cmd->In()->SetF(colour.x);
        cmd->In()->SetF(colour.y);
        cmd->In()->SetF(colour.z);
    }
    cmd->In()->SetF(this->rgbCurve.keypos1);
    cmd->In()->SetF(this->rgbCurve.keypos2);
    ps->PutCmd(cmd);

    // The variable handles and the curve table are not written: the constructor and the first
    // RenderEffectTransform make them anew.
    PutFloat(ps, obj, FourCC("SEMD"), this->emissionDuration);
    zPersistCmds::PutBool(ps, obj, FourCC("SLOP"), this->loop);
    PutFloat(ps, obj, FourCC("SACD"), this->activityDistance);
    zPersistCmds::PutBool(ps, obj, FourCC("SROF"), this->renderOldestFirst);
    zPersistCmds::PutBool(ps, obj, FourCC("SBBO"), this->billboardOrientation);
    PutFloat(ps, obj, FourCC("SRMN"), this->startRotationMin);
    PutFloat(ps, obj, FourCC("SRMX"), this->startRotationMax);
    PutFloat(ps, obj, FourCC("SGRV"), this->gravity);
    PutFloat(ps, obj, FourCC("SPST"), this->particleStretch);
    // The raw value is saved, so an unset 0 stays 0 in the script. The lower limit of 1 applies
    // only on the way to the emitter.
    PutInt(ps, obj, FourCC("STTX"), this->tileTexture);
    zPersistCmds::PutBool(ps, obj, FourCC("SSTS"), this->stretchToStart);
    PutFloat(ps, obj, FourCC("SCVR"), this->particleVelocityRandomize);
    PutFloat(ps, obj, FourCC("SCVS"), this->particleRotationRandomize);
    PutFloat(ps, obj, FourCC("SCVT"), this->particleSizeRandomize);
    PutFloat(ps, obj, FourCC("SPCT"), this->precalcTime);
    zPersistCmds::PutBool(ps, obj, FourCC("SCVU"), this->randomRotDir);
    PutInt(ps, obj, FourCC("SSDT"), this->stretchDetail);
    zPersistCmds::PutBool(ps, obj, FourCC("SVAF"), this->viewAngleFade);
    PutFloat(ps, obj, FourCC("STDL"), this->startDelay);
}
