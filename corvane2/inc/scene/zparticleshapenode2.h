#pragma once
//------------------------------------------------------------------------------
//  zParticleShapeNode2: the scene node of a particle effect. It stores the
//  effect's emitter settings and curves and persists them as script
//  commands; its mesh supplies the emission points. Every curve change
//  marks the curves for resampling.
//
//  Angles are stored in radians; the commands hand them on unconverted.
//
//  Per instance the node drives one emitter of the particle server: made
//  when a render context is set up, configured in the transform pass (the
//  curves are resampled into the node's table after a change, and every
//  emitter of the node reads that one table), drawn in the geometry pass,
//  deleted with the context. The context keeps the emitter's serial number,
//  so one whose emitter went with the server's Close simply draws nothing.
//------------------------------------------------------------------------------
#include "mathlib/envelopecurve.h"
#include "mathlib/vector3envelopecurve.h"
#include "particle/zparticle2emitter.h"
#include "scene/zshapenode.h"
#include "variable/zvariable.h"

class zParticleShapeNode2 : public zShapeNode
{
public:
    // the settings' initial values, all-zero curves, a white colour curve
    zParticleShapeNode2();
    ~zParticleShapeNode2() override;

    bool SaveCmds(zPersistServer* ps) override;
    // particle meshes are read by the emitter, not drawn
    int GetMeshUsage() const override;
    void RenderContextCreated(zRenderContext* renderContext) override;
    void RenderContextDestroyed(zRenderContext* renderContext) override;
    // configures the context's emitter; the particles are in world space already
    bool RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                         const matrix44& parentMatrix) override;
    // the emitter draws from its own vertex stream: no mesh to set
    bool ApplyGeometry(zSceneServer* sceneServer) override;
    bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext) override;
    // "Swing" (the parent's matrix) and "Switch0" (billboard orientation), then the material's
    bool RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext) override;

    // the context's emitter; null when the particle server no longer holds it
    zParticle2Emitter* GetEmitter(zRenderContext* renderContext) const;
    // the sampled curves every emitter of the node reads
    const float* GetCurveTable() const { return this->curveTable; }

    //--- curves -----------------------------------------------------------------------
    // curveType in 0 .. CurveTypeCount - 1; clears curvesValid
    void SetCurve(zParticle2Emitter::CurveType curveType, const envelopecurve& curve);
    const envelopecurve& GetCurve(zParticle2Emitter::CurveType curveType) const;
    void SetRGBCurve(const vector3envelopecurve& curve);
    const vector3envelopecurve& GetRGBCurve() const;
    // false after any curve change, until the curves are sampled again
    bool AreCurvesValid() const;

    //--- emitter settings ---------------------------------------------------------------
    void SetEmissionDuration(float v) { this->emissionDuration = v; }
    float GetEmissionDuration() const { return this->emissionDuration; }
    void SetActivityDistance(float v) { this->activityDistance = v; }
    float GetActivityDistance() const { return this->activityDistance; }
    // radians
    void SetStartRotationMin(float v) { this->startRotationMin = v; }
    float GetStartRotationMin() const { return this->startRotationMin; }
    void SetStartRotationMax(float v) { this->startRotationMax = v; }
    float GetStartRotationMax() const { return this->startRotationMax; }
    void SetGravity(float v) { this->gravity = v; }
    float GetGravity() const { return this->gravity; }
    void SetParticleStretch(float v) { this->particleStretch = v; }
    float GetParticleStretch() const { return this->particleStretch; }
    void SetParticleVelocityRandomize(float v) { this->particleVelocityRandomize = v; }
    float GetParticleVelocityRandomize() const { return this->particleVelocityRandomize; }
    void SetParticleRotationRandomize(float v) { this->particleRotationRandomize = v; }
    float GetParticleRotationRandomize() const { return this->particleRotationRandomize; }
    void SetParticleSizeRandomize(float v) { this->particleSizeRandomize = v; }
    float GetParticleSizeRandomize() const { return this->particleSizeRandomize; }
    void SetPrecalcTime(float v) { this->precalcTime = v; }
    float GetPrecalcTime() const { return this->precalcTime; }
    void SetStartDelay(float v) { this->startDelay = v; }
    float GetStartDelay() const { return this->startDelay; }
    void SetTileTexture(int v) { this->tileTexture = v; }
    int GetTileTexture() const { return this->tileTexture; }
    void SetStretchDetail(int v) { this->stretchDetail = v; }
    int GetStretchDetail() const { return this->stretchDetail; }
    void SetLoop(bool b) { this->loop = b; }
    bool GetLoop() const { return this->loop; }
    void SetRandomRotDir(bool b) { this->randomRotDir = b; }
    bool GetRandomRotDir() const { return this->randomRotDir; }
    void SetStretchToStart(bool b) { this->stretchToStart = b; }
    bool GetStretchToStart() const { return this->stretchToStart; }
    void SetRenderOldestFirst(bool b) { this->renderOldestFirst = b; }
    bool GetRenderOldestFirst() const { return this->renderOldestFirst; }
    void SetInvisible(bool b) { this->invisible = b; }
    bool GetInvisible() const { return this->invisible; }
    void SetViewAngleFade(bool b) { this->viewAngleFade = b; }
    bool GetViewAngleFade() const { return this->viewAngleFade; }
    void SetBillboardOrientation(bool b) { this->billboardOrientation = b; }
    bool GetBillboardOrientation() const { return this->billboardOrientation; }

private:
    float emissionDuration;
    float activityDistance;
    float startRotationMin;
    float startRotationMax;
    float gravity;
    float particleStretch;
    float particleVelocityRandomize;
    float particleRotationRandomize;
    float particleSizeRandomize;
    float precalcTime;
    float startDelay;
    int tileTexture;
    int stretchDetail;
    bool loop;
    bool randomRotDir;
    bool stretchToStart;
    bool renderOldestFirst;
    bool invisible;
    bool viewAngleFade;
    bool billboardOrientation;
    bool curvesValid;
    envelopecurve curves[zParticle2Emitter::CurveTypeCount];
    vector3envelopecurve rgbCurve;
    zVariable::Handle timeVarHandle;
    zVariable::Handle windVarHandle;
    zVariable::Handle emitterVarHandle;  // a name of this node's own
    float curveTable[zParticle2Emitter::CurveTableSize];
};

//------------------------------------------------------------------------------
inline const vector3envelopecurve& zParticleShapeNode2::GetRGBCurve() const
{
    return this->rgbCurve;
}

inline bool zParticleShapeNode2::AreCurvesValid() const
{
    return this->curvesValid;
}
