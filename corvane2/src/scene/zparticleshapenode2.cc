#include "scene/zparticleshapenode2.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zparticleshapenode2_initcmds(zClass* cl);
z_implement_class(zparticleshapenode2, zParticleShapeNode2, "zshapenode", zparticleshapenode2_initcmds)

namespace
{
// the curve commands in the order an object script saves them
struct SavedCurve
{
    uint32_t fourcc;
    zParticle2Emitter::CurveType curve;
};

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

void PutBool(zPersistServer* ps, zRoot* obj, uint32_t fourcc, bool b)
{
    zCmd* cmd = ps->GetCmd(obj, fourcc);
    cmd->In()->SetB(b);
    ps->PutCmd(cmd);
}
}

zParticleShapeNode2::zParticleShapeNode2() :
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
    curvesValid(false)
{
}

zParticleShapeNode2::~zParticleShapeNode2() = default;

int zParticleShapeNode2::GetMeshUsage() const
{
    return 2;
}

void zParticleShapeNode2::SetCurve(zParticle2Emitter::CurveType curveType, const envelopecurve& curve)
{
    z_assert(curveType >= 0);
    z_assert(curveType < zParticle2Emitter::CurveTypeCount);
    this->curves[curveType] = curve;
    this->curvesValid = false;
}

const envelopecurve& zParticleShapeNode2::GetCurve(zParticle2Emitter::CurveType curveType) const
{
    z_assert(curveType >= 0);
    z_assert(curveType < zParticle2Emitter::CurveTypeCount);
    return this->curves[curveType];
}

void zParticleShapeNode2::SetRGBCurve(const vector3envelopecurve& curve)
{
    this->rgbCurve = curve;
    this->curvesValid = false;
}

//------------------------------------------------------------------------------
bool zParticleShapeNode2::SaveCmds(zPersistServer* ps)
{
    if (!zShapeNode::SaveCmds(ps))
    {
        return false;
    }
    for (const SavedCurve& saved : SavedCurves)
    {
        const envelopecurve& c = this->curves[saved.curve];
        zCmd* cmd = ps->GetCmd(this, saved.fourcc);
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
    zCmd* cmd = ps->GetCmd(this, FourCC("SCVC"));
    for (const vector3& colour : this->rgbCurve.keyvalues)
    {
        cmd->In()->SetF(colour.x);
        cmd->In()->SetF(colour.y);
        cmd->In()->SetF(colour.z);
    }
    cmd->In()->SetF(this->rgbCurve.keypos1);
    cmd->In()->SetF(this->rgbCurve.keypos2);
    ps->PutCmd(cmd);

    PutFloat(ps, this, FourCC("SEMD"), this->emissionDuration);
    PutBool(ps, this, FourCC("SLOP"), this->loop);
    PutFloat(ps, this, FourCC("SACD"), this->activityDistance);
    PutBool(ps, this, FourCC("SROF"), this->renderOldestFirst);
    PutBool(ps, this, FourCC("SBBO"), this->billboardOrientation);
    PutFloat(ps, this, FourCC("SRMN"), this->startRotationMin);
    PutFloat(ps, this, FourCC("SRMX"), this->startRotationMax);
    PutFloat(ps, this, FourCC("SGRV"), this->gravity);
    PutFloat(ps, this, FourCC("SPST"), this->particleStretch);
    PutInt(ps, this, FourCC("STTX"), this->tileTexture);
    PutBool(ps, this, FourCC("SSTS"), this->stretchToStart);
    PutFloat(ps, this, FourCC("SCVR"), this->particleVelocityRandomize);
    PutFloat(ps, this, FourCC("SCVS"), this->particleRotationRandomize);
    PutFloat(ps, this, FourCC("SCVT"), this->particleSizeRandomize);
    PutFloat(ps, this, FourCC("SPCT"), this->precalcTime);
    PutBool(ps, this, FourCC("SCVU"), this->randomRotDir);
    PutInt(ps, this, FourCC("SSDT"), this->stretchDetail);
    PutBool(ps, this, FourCC("SVAF"), this->viewAngleFade);
    PutFloat(ps, this, FourCC("STDL"), this->startDelay);
    return true;
}
