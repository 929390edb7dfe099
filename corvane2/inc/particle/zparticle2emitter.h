#pragma once
//------------------------------------------------------------------------------
//  zParticle2Emitter: one running particle effect. The particle server owns
//  it and updates it once per frame; a particle node configures it every
//  frame (parameters, world transform, wind, the node's sampled curve table)
//  and lets it write its quads into the shared dynamic vertex stream.
//
//  Curves are sampled once into a table of CurveSamples rows (row i holds
//  every curve at i / 100); per particle and step the emitter only looks up
//  a row. Particles live at the front of one array allocated once, at the
//  largest size the curves can need, oldest first; dead ones are removed by
//  compaction in the pass that moves the living ones.
//
//  The emitter knows nothing of scene nodes; its table is the node's, not
//  owned, and so is the emitter mesh whose vertices are the emission points.
//------------------------------------------------------------------------------
#include "gfx2/zdynamicmesh.h"
#include "gfx2/zmesh2.h"
#include "kernel/zref.h"
#include "mathlib/envelopecurve.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "mathlib/vector3envelopecurve.h"
#include "util/zstring.h"

class zParticle2Emitter
{
public:
    // the curves of a particle node, and the columns of the sampled curve table
    enum CurveType
    {
        EmissionFrequency = 0,         // particles per second
        ParticleLifeTime = 1,          // seconds
        ParticleStartVelocity = 2,
        ParticleRotationVelocity = 3,  // radians per second
        ParticleSize = 4,
        ParticleSpreadMin = 5,         // degrees from the normal
        ParticleSpreadMax = 6,
        ParticleAlpha = 7,
        ParticleAirResistance = 8,
        StaticRGBCurve = 9,            // the packed colour curve
        ParticleVelocityFactor = 10,
        ParticleMass = 11,
        TimeManipulator = 12,
        CurveTypeCount = 16,           // 13 .. 15 are sampled and never read
    };

    enum
    {
        CurveSamples = 100,          // rows of the sampled table
        CurveTableSize = CurveSamples * CurveTypeCount,
        FloatsPerVertex = 14,        // coord, normal, uv0, uv1, colour
        VerticesPerQuad = 6,
        // the most particles one emitter holds, whatever its curves ask for (5.5 MB)
        MaxParticles = 65536,
    };

    // one live particle: 21 floats
    struct Particle
    {
        // every float starts at zero; birth writes them all
        Particle();

        vector3 acc;       // acceleration of the last step (for stretching)
        vector3 vel;
        vector3 pos;       // world space
        vector3 startPos;  // where it was born
        float rotation;    // radians
        float rotationFactor;
        float sizeFactor;
        float age;         // seconds of manipulated time
        float oneDivLifeTime;
        float uRight;      // always 1
        float vTop;        // top of its texture tile
        float uLeft;       // always 0
        float vBottom;     // vTop + 1 / tileTexture
    };

    // Where the vertex stream goes: the shared dynamic mesh when drawing, anything else that
    // keeps the same protocol (Begin, Swap when the room is used up, End) elsewhere.
    class VertexSink
    {
    public:
        virtual ~VertexSink() = default;
        virtual void Begin(float*& vertexPointer, int& maxVertices) = 0;
        virtual void Swap(int numVertices, float*& vertexPointer) = 0;
        virtual void End(int numVertices) = 0;
    };

    // the initial state of a new emitter: not valid, not set up, no particles
    zParticle2Emitter();
    virtual ~zParticle2Emitter();

    zParticle2Emitter(const zParticle2Emitter&) = delete;
    zParticle2Emitter& operator=(const zParticle2Emitter&) = delete;

    // fills dstKeyArray (CurveTableSize floats) from the 16 curves and the colour curve
    static void CalculateStaticCurves(const envelopecurve* envCurveArray, const vector3envelopecurve* rgbCurve,
                                      float* dstKeyArray);
    // the table row of a relative position: trunc(p * 100) in 0 .. 99
    static int Row(float p);

    // the per-frame simulation, curTime in seconds
    void Update(float curTime);
    // writes the particles into the shared dynamic mesh and draws them; curTime only wakes a
    // sleeping emitter
    void Render(float curTime);
    // Render's drawing part into any sink (no checks, no waking): the particles in drawing
    // order, two triangles per quad
    void WriteVertices(VertexSink& sink);

    //--- configuration (the node sets all of it every frame) -------------------------------
    // the name its messages give (its node's path)
    void SetName(const zString& n) { this->name = n; }
    const zString& GetName() const { return this->name; }
    void SetStaticCurves(const float* table) { this->pStaticCurves = table; }
    const float* GetStaticCurves() const { return this->pStaticCurves; }
    void SetEmitterMesh(zMesh2* mesh);
    zMesh2* GetEmitterMesh() const;
    void SetMeshGroupIndex(int i) { this->meshGroupIndex = i; }
    void SetTransform(const matrix44& m) { this->transform = m; }
    const matrix44& GetTransform() const { return this->transform; }
    void SetWind(const vector4& w) { this->wind = w; }
    const vector4& GetWind() const { return this->wind; }
    void SetEmissionDuration(float v) { this->emissionDuration = v; }
    void SetLoop(bool b) { this->loop = b; }
    void SetActivityDistance(float v) { this->activityDistance = v; }
    void SetParticleStretch(float v) { this->particleStretch = v; }
    void SetPrecalcTime(float v) { this->precalcTime = v; }
    void SetTileTexture(int v) { this->tileTexture = v; }
    int GetTileTexture() const { return this->tileTexture; }
    void SetRenderOldestFirst(bool b) { this->renderOldestFirst = b; }
    void SetStretchToStart(bool b) { this->stretchToStart = b; }
    void SetRandomRotDir(bool b) { this->randomRotDir = b; }
    void SetStretchDetail(int v) { this->stretchDetail = v; }
    int GetStretchDetail() const { return this->stretchDetail; }
    void SetViewAngleFade(bool b) { this->viewAngleFade = b; }
    void SetStartDelay(float v) { this->startDelay = v; }
    void SetGravity(float v) { this->gravity = v; }
    float GetGravity() const { return this->gravity; }
    void SetStartRotationMin(float v) { this->startRotationMin = v; }
    void SetStartRotationMax(float v) { this->startRotationMax = v; }
    void SetParticleVelocityRandomize(float v) { this->particleVelocityRandomize = v; }
    void SetParticleRotationRandomize(float v) { this->particleRotationRandomize = v; }
    void SetParticleSizeRandomize(float v) { this->particleSizeRandomize = v; }
    void SetBillboardOrientation(bool b) { this->billboardOrientation = b; }
    void SetShaderTransform(const matrix44& m) { this->shaderTransform = m; }
    const matrix44& GetShaderTransform() const { return this->shaderTransform; }
    void SetValid(bool b) { this->isValid = b; }
    bool IsValid() const { return this->isValid; }

    //--- state ------------------------------------------------------------------------------
    int GetParticleCount() const { return this->particleCount; }
    int GetMaxParticleCount() const { return this->maxParticleCount; }
    // the live particles, oldest first (null while none are allocated)
    const Particle* GetParticles() const { return this->particles; }
    bool IsSetUp() const { return this->isSetUp; }
    bool IsSleeping() const { return this->isSleeping; }
    bool HasLooped() const { return this->hasLooped; }
    float GetStartTime() const { return this->startTime; }
    float GetLastEmissionTime() const { return this->lastEmissionTime; }
    float GetRemainingTime() const { return this->remainingTime; }

private:
    // the value of a column in a row of the sampled table
    float Curve(int row, CurveType column) const;
    // the row of the emission cycle position at time t
    int CycleRow(float t) const;
    // true when the emitter is frozen (too far, or an unseen looping emitter past its first cycle)
    bool SkipIfInactive(float deltaTime);
    void CalculateStep(float stepTime);
    void Emit(float stepTime, int row);
    // the particle array of maxParticleCount entries (none when the count is 0)
    void AllocParticles();
    void FreeParticles();
    // the quads of one particle in each layout; return the vertices written
    int WriteUnstretched(const Particle& p, int row, const vector3& billboardAxis, float* dst) const;
    int WriteStretched(const Particle& p, int row, float* dst) const;
    // a stretched particle traced back in time, one segment after the other
    struct SegmentTrace
    {
        vector3 pos, vel, accStep;
        float v, vStep, dt, velFactor, alpha, size, rgb;
    };
    void BeginSegments(const Particle& p, int row, SegmentTrace& trace) const;
    // the next segment's quad; moves the trace one step back
    static int WriteSegment(const Particle& p, SegmentTrace& trace, float* dst);

    const float* pStaticCurves;  // the node's table, not owned
    zDynamicMesh particleMesh;
    zRef<zMesh2> emitterMesh;
    int meshGroupIndex;
    matrix44 transform;
    vector4 wind;
    float startTime;
    float lastEmissionTime;
    float emissionDuration;
    bool loop;
    float activityDistance;
    float particleStretch;
    float precalcTime;
    int tileTexture;
    bool renderOldestFirst;
    bool stretchToStart;
    bool randomRotDir;
    bool hasLooped;
    bool frameWasRendered;
    float notRenderedTime;
    bool isSleeping;
    int stretchDetail;
    bool viewAngleFade;
    float startDelay;
    float gravity;
    float startRotationMin;
    float startRotationMax;
    float particleVelocityRandomize;
    float particleRotationRandomize;
    float particleSizeRandomize;
    Particle* particles;
    int particleCount;
    int maxParticleCount;
    float remainingTime;
    bool isSetUp;
    bool isValid;
    bool billboardOrientation;
    matrix44 shaderTransform;
    zString name;
    bool meshReported;  // a group or an index of the emitter mesh out of range was logged
};

static_assert(sizeof(zParticle2Emitter::Particle) == 21 * sizeof(float), "a particle is 21 floats");

//------------------------------------------------------------------------------
inline zParticle2Emitter::Particle::Particle() :
    rotation(0.0f),
    rotationFactor(0.0f),
    sizeFactor(0.0f),
    age(0.0f),
    oneDivLifeTime(0.0f),
    uRight(0.0f),
    vTop(0.0f),
    uLeft(0.0f),
    vBottom(0.0f)
{
}

inline float zParticle2Emitter::Curve(int row, CurveType column) const
{
    return this->pStaticCurves[row * CurveTypeCount + column];
}
