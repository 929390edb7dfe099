#pragma once
//------------------------------------------------------------------------------
//  zParticleEffect: what every particle node holds besides its scene-node
//  base: the effect's emitter settings and curves, their script commands and
//  persistence, and the one emitter per render context the node drives.
//
//  A particle node derives from its scene-node class first and from this
//  class second, so that the particle settings read and save the same way
//  whichever geometry the node emits from (a plain mesh, a posed skin).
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
#include "mathlib/matrix44.h"
#include "mathlib/vector3envelopecurve.h"
#include "particle/zparticle2emitter.h"
#include "variable/zvariable.h"

class zClass;
class zMesh2;
class zPersistServer;
class zRenderContext;
class zRoot;
class zSceneNode;
class zSceneServer;
class zShader2;
class zTransformNode;

class zParticleEffect
{
public:
    // the settings' initial values, all-zero curves, a white colour curve, the variable handles
    zParticleEffect();
    virtual ~zParticleEffect();
    zParticleEffect(const zParticleEffect&) = delete;
    zParticleEffect& operator=(const zParticleEffect&) = delete;

    // the 33 particle commands, added to a class's table between its BeginCmds and EndCmds;
    // the class must derive from zParticleEffect
    static void AddCmds(zClass* cl);

    // the context's emitter; null when the particle server no longer holds it
    zParticle2Emitter* GetEmitter(zRenderContext* renderContext) const;
    // the sampled curves every emitter of the node reads
    const float* GetCurveTable() const { return this->curveTable; }

    //--- curves -----------------------------------------------------------------------
    // curveType in 0 .. CurveTypeCount - 1; clears curvesValid
    void SetCurve(zParticle2Emitter::CurveType curveType, const envelopecurve& curve);
    const envelopecurve& GetCurve(zParticle2Emitter::CurveType curveType) const;
    void SetRGBCurve(const vector3envelopecurve& curve);
    const vector3envelopecurve& GetRGBCurve() const { return this->rgbCurve; }
    // false after any curve change, until the curves are sampled again
    bool AreCurvesValid() const { return this->curvesValid; }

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

protected:
    //--- the node's passes call these --------------------------------------------------
    // writes the curve and setting commands in their saved order (invisible is not saved)
    void SaveEffectCmds(zPersistServer* ps, zRoot* obj) const;
    // RenderContextCreated's part: loads the node's resources when they are not loaded and gives
    // the context an emitter of the open particle server; without one (tools showing scenes
    // outside a level) the context gets none and the node draws no particles
    void CreateEmitter(zSceneNode* node, zRenderContext* renderContext);
    // deletes the context's emitter when the server still holds it
    void DeleteEmitter(zRenderContext* renderContext);
    // The transform pass of node: its transform animators run, its group is drawn at the
    // identity (the particles are written in world space), the changed curves are resampled,
    // and the context's emitter gets the table, the node's world matrix, the context's "wind",
    // mesh and group and every setting, and is marked valid; the parent's matrix goes to the
    // shader's "Swing". Without a mesh the emitter stays unconfigured (it emits nothing).
    void RenderEffectTransform(zTransformNode* node, zSceneServer* sceneServer, zRenderContext* renderContext,
                               const matrix44& parentMatrix, zMesh2* mesh, int groupIndex);
    // the context's "time" in seconds (fatal when the application gave none)
    float GetRenderTime(zRenderContext* renderContext) const;
    // "Swing" (the emitter's shader transform) and "Switch0" (billboard orientation)
    void ApplyEffectShaderParams(zShader2* shader, zRenderContext* renderContext) const;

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
