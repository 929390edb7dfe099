/*
 * Simulates the particles of one emitter and writes them out as textured quads.
 * CalculateStaticCurves samples the envelope curves into a table with one row per moment; emission
 * looks it up by the position in the emitter's cycle, motion and drawing by a particle's relative
 * age. Update moves the time on: it ages and moves the living particles, then births new ones on
 * the emitter mesh. Render streams the quads into a dynamic mesh and notes that the emitter was
 * seen. Update relies on that note to freeze a looping emitter out of sight and later to free its
 * particles; the next Render wakes it.
 */
#include "particle/zparticle2emitter.h"

#include <cmath>
#include <cstdint>

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/matrix33.h"
#include "mathlib/zmath.h"
#include "mathlib/zrandom.h"
#include "particle/zparticleserver2.h"

namespace
{
// the angles the particle shader turns into corner offsets, as single-precision constants
constexpr float QuarterPi = 0.7853982f;
constexpr float HalfPi = 1.5707964f;
constexpr float ThreeQuarterPi = 2.3561945f;
constexpr float FiveQuarterPi = 3.926991f;
constexpr float ThreeHalfPi = 4.712389f;
constexpr float SevenQuarterPi = 5.4977875f;

// time steps of the look-ahead simulation at a (re)start
constexpr float PrecalcStep = 0.1f;
// a looping emitter left unseen this long releases its particles
constexpr float SleepTime = 3.0f;

// Without a particle server the emitters count as switched off, and neither Update nor Render does
// anything.
bool ServerEnabled()
{
    const zParticleServer2* server = zParticleServer2::InstanceIfAny();
    return server && server->IsEnabled();
}

// one vertex of 14 floats: position, normal, uv0, uv1, colour (alpha, corner code, size, rgb)
inline float* PutVertex(float* dst, const vector3& pos, const vector3& nrm, float u0, float v0, float u1,
                        float alpha, float corner, float size, float rgb)
{
    dst[0] = pos.x;
    dst[1] = pos.y;
    dst[2] = pos.z;
    dst[3] = nrm.x;
    dst[4] = nrm.y;
    dst[5] = nrm.z;
    dst[6] = u0;
    dst[7] = v0;
    dst[8] = u1;
    dst[9] = 0.0f;
    dst[10] = alpha;
    dst[11] = corner;
    dst[12] = size;
    dst[13] = rgb;
    return dst + zParticle2Emitter::FloatsPerVertex;
}

// the dynamic mesh as the target of the vertex stream
class DynamicMeshSink : public zParticle2Emitter::VertexSink
{
public:
    explicit DynamicMeshSink(zDynamicMesh& m) : mesh(m) {}
    void Begin(float*& vertexPointer, int& maxVertices) override { this->mesh.Begin(vertexPointer, maxVertices); }
    void Swap(int numVertices, float*& vertexPointer) override { this->mesh.Swap(numVertices, vertexPointer); }
    void End(int numVertices) override { this->mesh.End(numVertices); }

private:
    zDynamicMesh& mesh;
};

// a unit vector perpendicular to n (zero for a zero n)
vector3 Perpendicular(const vector3& n)
{
    vector3 axis(0.0f, 0.0f, 0.0f);
    if (n.x != 0.0f)
    {
        // Two components are set to 1 and the third is solved so that the dot product is zero: n =
        // (1, 2, 3) gives (-5, 1, 1), as -5 + 2 + 3 = 0. The branches pick a component that can be
        // divided by.
        axis.set((-n.y - n.z) / n.x, 1.0f, 1.0f);
    }
    else if (n.y != 0.0f)
    {
        axis.set(1.0f, (-n.x - n.z) / n.y, 1.0f);
    }
    else if (n.z != 0.0f)
    {
        axis.set(1.0f, 1.0f, (-n.x - n.y) / n.z);
    }
    if (axis.len() > 1e-7f)
    {
        axis.norm();
    }
    return axis;
}

// v rotated right-handedly about a unit axis by degrees
vector3 RotateDegrees(const vector3& v, const vector3& axis, float degrees)
{
    vector3 r(v);
    r.rotate(axis, degrees * Z_PI / 180.0f);
    return r;
}
}

//------------------------------------------------------------------------------
zParticle2Emitter::zParticle2Emitter() :
    pStaticCurves(nullptr),
    meshGroupIndex(0),
    startTime(-1.0f),
    lastEmissionTime(0.0f),
    emissionDuration(10.0f),
    loop(true),
    activityDistance(100.0f),
    particleStretch(0.0f),
    precalcTime(0.0f),
    tileTexture(1),
    renderOldestFirst(false),
    stretchToStart(false),
    randomRotDir(false),
    hasLooped(false),
    frameWasRendered(true),
    notRenderedTime(0.0f),
    isSleeping(false),
    stretchDetail(1),
    viewAngleFade(false),
    startDelay(0.0f),
    gravity(0.0f),
    startRotationMin(0.0f),
    startRotationMax(0.0f),
    particleVelocityRandomize(0.0f),
    particleRotationRandomize(0.0f),
    particleSizeRandomize(0.0f),
    particles(nullptr),
    particleCount(0),
    maxParticleCount(0),
    remainingTime(0.0f),
    isSetUp(false),
    isValid(false),
    billboardOrientation(true),
    meshReported(false)
{
}

zParticle2Emitter::~zParticle2Emitter()
{
    this->FreeParticles();
}

void zParticle2Emitter::SetEmitterMesh(zMesh2* mesh)
{
    this->emitterMesh.set(mesh);
}

zMesh2* zParticle2Emitter::GetEmitterMesh() const
{
    return this->emitterMesh.get_unsafe();
}

// Frees the old array first, so it can be called again on waking. With no room for particles the
// pointer stays null, and particleCount is 0 either way.
void zParticle2Emitter::AllocParticles()
{
    this->FreeParticles();
    if (this->maxParticleCount > 0)
    {
        this->particles = new Particle[this->maxParticleCount];
    }
}

void zParticle2Emitter::FreeParticles()
{
    delete[] this->particles;
    this->particles = nullptr;
    this->particleCount = 0;
}

//------------------------------------------------------------------------------
void zParticle2Emitter::CalculateStaticCurves(const envelopecurve* envCurveArray, const vector3envelopecurve* rgbCurve,
                                              float* dstKeyArray)
{
    // envCurveArray must hold CurveTypeCount curves, and dstKeyArray needs room for CurveSamples
    // rows of CurveTypeCount floats.
    z_assert(0 != envCurveArray);
    z_assert(0 != rgbCurve);
    z_assert(0 != dstKeyArray);
    for (int i = 0; i < CurveSamples; i++)
    {
        const float pos = static_cast<float>(i) / static_cast<float>(CurveSamples);
        float* row = dstKeyArray + i * CurveTypeCount;
        for (int j = 0; j < CurveTypeCount; j++)
        {
            row[j] = envCurveArray[j].value_at(pos);
        }
        // The colour travels packed in one float. The components are ORed, not clamped:
        // values above 1.0 spill into their neighbours' bits, as the shaders expect.
        const vector3& rgb = rgbCurve->value_at(pos);
        // Red takes the top bits, blue the lowest: (1.0, 0.5, 0.0) becomes 255, 127 and 0,
        // together 16744192. Up to 24 bits fit exactly into a float.
        const uint32_t packed = (static_cast<uint32_t>(rgb.x * 255.0f) << 16) |
                                (static_cast<uint32_t>(rgb.y * 255.0f) << 8) | static_cast<uint32_t>(rgb.z * 255.0f);
        row[StaticRGBCurve] = static_cast<float>(packed);
        // Alpha becomes a whole number, 0.5 turning into 127. The stretched quads later add 256 to
        // it as a flag, which stays separable from a value of at most 255.
        row[ParticleAlpha] = std::trunc(row[ParticleAlpha] * 255.0f);
    }
}

int zParticle2Emitter::Row(float p)
{
    // also catches NaN (a zero emission duration at the cycle start)
    if (!(p > 0.0f))
    {
        return 0;
    }
    // Maps 0..1 to a row of the table: 0.5 lands in the middle, and 1.0 or more stays on the last
    // row instead of running past the end.
    const float scaled = p * static_cast<float>(CurveSamples);
    if (scaled >= static_cast<float>(CurveSamples - 1))
    {
        return CurveSamples - 1;
    }
    return static_cast<int>(scaled);
}

int zParticle2Emitter::CycleRow(float t) const
{
    // The position within the emission time, after the start delay. With a start at 2, a delay of
    // 1 and a duration of 10, t = 8 gives 0.5. During the delay the value is negative, and Row
    // returns 0.
    return Row((t - this->startTime - this->startDelay) / this->emissionDuration);
}

//------------------------------------------------------------------------------
void zParticle2Emitter::Update(float curTime)
{
    if (!this->isValid || !ServerEnabled() || !this->emitterMesh.isvalid() || !this->pStaticCurves)
    {
        return;
    }
    bool restart = false;
    if (!this->isSetUp)
    {
        // The highest frequency times the longest lifetime bounds how many particles live at once:
        // 50 per second for 2 seconds need room for 100.
        float maxFreq = 0.0f;
        float maxLife = 0.0f;
        for (int i = 0; i < CurveSamples; i++)
        {
            maxFreq = std::fmax(maxFreq, this->Curve(i, EmissionFrequency));
            maxLife = std::fmax(maxLife, this->Curve(i, ParticleLifeTime));
        }
        // A curve set that allows less than one live particle gets no array: the emitter
        // runs its cycle but never emits. The curves are content: one that asks for more than
        // the cap (a slip of a digit can ask for billions) gets the cap, not the memory
        const float room = maxFreq * maxLife;
        // Written with a negation so that a NaN product ends up here too and is not converted to
        // an int.
        if (!(room >= 1.0f))
        {
            this->maxParticleCount = 0;
            LogPrintf("zParticle2Emitter '%s': the curves leave no room for particles (peak frequency %f, peak "
                      "lifetime %f)\n",
                      this->name.Get(), maxFreq, maxLife);
        }
        else if (room > static_cast<float>(MaxParticles))
        {
            // Compared as a float before any conversion, since a product beyond the range of int
            // has no defined int value.
            this->maxParticleCount = MaxParticles;
            LogPrintf("zParticle2Emitter '%s': the curves ask for %.0f particles (peak frequency %f, peak lifetime "
                      "%f), capped at %d\n",
                      this->name.Get(), room, maxFreq, maxLife, MaxParticles);
        }
        else
        {
            this->maxParticleCount = static_cast<int>(room);
        }
        this->AllocParticles();
        this->isSetUp = true;
        restart = true;
    }
    if (this->isSleeping)
    {
        // Without its particle array a sleeping emitter only keeps its timeline in step;
        // the next Render wakes it and restarts it.
        if (curTime >= this->lastEmissionTime)
        {
            this->SkipIfInactive(curTime - this->lastEmissionTime);
        }
        return;
    }

    int numSteps = 1;
    float stepSize = 0.0f;
    // Starts over on the first run and when the clock has gone backwards, which would otherwise
    // make deltaTime negative.
    if (restart || (this->lastEmissionTime > curTime))
    {
        if (this->precalcTime > 0.0f)
        {
            stepSize = PrecalcStep;
            // The clock is set back and then walked forward to the present, so the emitter appears
            // with particles already under way. A precalcTime of 0.25 gives 2 steps back and 3
            // passes, at -0.2, -0.1 and 0; the first has a deltaTime of 0.
            const int steps = static_cast<int>(this->precalcTime / PrecalcStep);
            numSteps = steps + 1;
            curTime -= static_cast<float>(steps) * PrecalcStep;
        }
        this->particleCount = 0;
        this->startTime = curTime;
        this->lastEmissionTime = curTime;
        this->remainingTime = 0.0f;
    }

    for (int step = 0; step < numSteps; step++)
    {
        const float deltaTime = curTime - this->lastEmissionTime;
        z_assert(deltaTime >= 0.0f);
        // The curve speeds up or slows down the particles but not the cycle: with a value of 0.5,
        // a frame of 0.04 seconds ages them by 0.02 while the cycle moves on by 0.04.
        const float stepTime = std::fabs(deltaTime * this->Curve(this->CycleRow(curTime), TimeManipulator));
        z_assert(stepTime >= 0.0f);
        // The look-ahead passes are not tested, or an emitter that is far away would break off in
        // the middle of them.
        if ((1 == numSteps) && this->SkipIfInactive(deltaTime))
        {
            return;
        }
        this->frameWasRendered = false;
        this->notRenderedTime = 0.0f;
        // Before Emit, because newborns are already given the age they have at the end of this
        // step and must not be moved twice.
        this->CalculateStep(stepTime);
        // The end of the window is tested against the previous time, so a step that crosses it
        // still emits. With a window ending at 10, the step from 9.9 to 10.1 emits and the one
        // after it begins the next cycle.
        if ((this->startTime <= curTime) &&
            (this->startTime + this->startDelay + this->emissionDuration > this->lastEmissionTime))
        {
            if (this->startTime + this->startDelay <= curTime)
            {
                this->Emit(stepTime, this->CycleRow(curTime));
            }
        }
        else if (this->loop)
        {
            // The pass that begins a new cycle births nothing, and the time left over from the old
            // one is dropped. Living particles carry on.
            this->startTime = curTime;
            this->remainingTime = 0.0f;
            this->hasLooped = true;
        }
        this->lastEmissionTime = curTime;
        curTime += stepSize;
    }
}

// Returns true if the emitter is to stand still in this step, and then moves its timeline along.
// The camera position is the translation row of the inverse view matrix.
bool zParticle2Emitter::SkipIfInactive(float deltaTime)
{
    const matrix44& invView = zGfxServer2::Instance()->GetTransform(zGfxServer2::InvView);
    const vector3 camera(invView.m[3][0], invView.m[3][1], invView.m[3][2]);
    const vector3 here(this->transform.m[3][0], this->transform.m[3][1], this->transform.m[3][2]);
    const float dist = (camera - here).len();
    // Distance stops any emitter. Being out of view stops just one that loops and has finished a
    // cycle; others run on unseen, so that a single burst does not wait for the camera and a first
    // cycle can fill up.
    if ((dist < this->activityDistance) && (this->frameWasRendered || !this->loop || !this->hasLooped))
    {
        return false;
    }
    // Frozen: the whole timeline moves on, so the emitter resumes where it stopped.
    this->startTime += deltaTime;
    this->lastEmissionTime += deltaTime;
    // Counts the time out of view alone: an emitter that is drawn but too far away is frozen
    // without coming closer to sleep.
    this->notRenderedTime = this->frameWasRendered ? 0.0f : this->notRenderedTime + deltaTime;
    if (this->loop && this->hasLooped && !this->isSleeping && (this->notRenderedTime > SleepTime))
    {
        this->isSleeping = true;
        this->FreeParticles();
    }
    return true;
}

// Ages and moves the living particles and closes the gaps the dead ones leave. Survivors are
// copied towards the front in their old order, so no second array is needed.
void zParticle2Emitter::CalculateStep(float stepTime)
{
    z_assert(stepTime >= 0.0f);
    // an emitter whose curves leave no room has no array and nothing to move
    z_assert((0 != this->particles) || (0 == this->maxParticleCount));
    z_assert(0 != this->pStaticCurves);
    if (0 == this->particleCount)
    {
        return;
    }
    const vector3 w = vector3(this->wind.x, this->wind.y, this->wind.z) * this->wind.w;
    const vector3 gravityAcc(0.0f, this->gravity, 0.0f);
    int alive = 0;
    for (int i = 0; i < this->particleCount; i++)
    {
        Particle& p = this->particles[i];
        p.age += stepTime;
        // The relative age runs from 0 at birth to 1 at death. Using the stored reciprocal keeps a
        // particle's lifetime as it was at birth, whatever the emitter's curves say later.
        const float rel = p.age * p.oneDivLifeTime;
        if ((rel >= 0.0f) && (rel < 1.0f))
        {
            const int k = Row(rel);
            // The acceleration is kept in the particle, as the stretched quads use it to trace the
            // path back. Wind is scaled by air resistance, gravity is not; mass scales both.
            p.acc = (w * this->Curve(k, ParticleAirResistance) + gravityAcc) * this->Curve(k, ParticleMass);
            // The position moves with the velocity from before this step. The velocity factor
            // scales the distance covered and leaves the stored velocity as it is.
            p.pos += p.vel * (stepTime * this->Curve(k, ParticleVelocityFactor));
            p.vel += p.acc * stepTime;
            p.rotation += this->Curve(k, ParticleRotationVelocity) * p.rotationFactor * stepTime;
            if (alive != i)
            {
                this->particles[alive] = p;
            }
            alive++;
        }
    }
    this->particleCount = alive;
}

// Births the particles due in this step, at random indices of the chosen mesh group. row is the
// place in the emitter's cycle, so all births of a step share the same curve values.
void zParticle2Emitter::Emit(float stepTime, int row)
{
    zMesh2* mesh = this->emitterMesh.get();
    if ((this->meshGroupIndex < 0) || (this->meshGroupIndex >= mesh->GetNumGroups()))
    {
        // the node's group index is content: the emitter emits nothing, and says so once
        if (!this->meshReported)
        {
            LogPrintf("zParticle2Emitter '%s': mesh group index %d out of range (the mesh has %d groups), nothing "
                      "is emitted\n",
                      this->name.Get(), this->meshGroupIndex, mesh->GetNumGroups());
            this->meshReported = true;
        }
        return;
    }
    float* vertices = mesh->LockVertices();
    uint16_t* indices = mesh->LockIndices();
    const int vertexWidth = mesh->GetVertexWidth();
    const zMeshGroup& group = mesh->GetGroup(this->meshGroupIndex);
    const int firstIndex = group.GetFirstIndex();
    const int indexCount = group.GetNumIndices();
    const int numVertices = mesh->GetNumVertices();
    const int numIndices = mesh->GetNumIndices();
    matrix33 rot(this->transform.m[0][0], this->transform.m[0][1], this->transform.m[0][2], this->transform.m[1][0],
                 this->transform.m[1][1], this->transform.m[1][2], this->transform.m[2][0], this->transform.m[2][1],
                 this->transform.m[2][2]);
    // mesh data is outside input: a group without indices, or one reaching past the index
    // buffer, or a vertex too narrow for a position and a normal, emits nothing
    const bool meshUsable = vertices && indices && (vertexWidth >= 6) && (indexCount > 0) && (firstIndex >= 0) &&
                            (firstIndex + indexCount <= numIndices);

    // The time still to be filled with births, including what the last step left over. At 10
    // births per second and t = 0.25, particles of age 0.25 and 0.15 are born and 0.05 is carried
    // on. This keeps the rate independent of the frame time.
    float t = stepTime + this->remainingTime;
    const float freq = this->Curve(row, EmissionFrequency);
    if (freq > 0.0f)
    {
        const float interval = 1.0f / freq;
        const float lifeTime = this->Curve(row, ParticleLifeTime);
        const float oneDivLifeTime = (lifeTime != 0.0f) ? 1.0f / lifeTime : 1.0f;
        // Every pass births one particle or skips a bad index, so the passes are bounded by the
        // room left; the time beyond is consumed at once, as an interval below the float step of
        // t would never bring it down
        int attempts = meshUsable ? (this->maxParticleCount - this->particleCount) : 0;
        while (interval <= t)
        {
            if (attempts <= 0)
            {
                // full (or nothing to emit from): nothing more is born in this step
                t = std::fmod(t, interval);
                break;
            }
            attempts--;
            const float age = t;
            // Drawing from the indices and not from the vertices keeps to the chosen group, and
            // makes a vertex shared by more triangles come up more often.
            const int index = indices[firstIndex + static_cast<int>(zRandom::Unit() * (indexCount - 1))];
            if (index < numVertices)
            {
                Particle& p = this->particles[this->particleCount++];
                const float* v = vertices + index * vertexWidth;
                // The matrix without its translation turns the normal, while the position takes
                // the full transform.
                const vector3 nrm = vector3(v[3], v[4], v[5]) * rot;
                p.pos = vector3(v[0], v[1], v[2]) * this->transform;
                const vector3 axis = Perpendicular(nrm);
                const float spreadMin = this->Curve(row, ParticleSpreadMin);
                const float spread = spreadMin + (this->Curve(row, ParticleSpreadMax) - spreadMin) * zRandom::Unit();
                const float spin = zRandom::Unit() * 360.0f;
                // Tilting the normal by the spread and then spinning it about the old normal gives
                // a direction on a cone. A spread of 0 shoots straight along the normal.
                const vector3 dir = RotateDegrees(RotateDegrees(nrm, axis, spread), nrm, spin);
                const float speed =
                    this->Curve(row, ParticleStartVelocity) * (1.0f - zRandom::Unit() * this->particleVelocityRandomize);
                // the top tile is reached when the generator returns its maximum
                const int tile = static_cast<int>(zRandom::Unit() * static_cast<float>(this->tileTexture));
                p.uRight = 1.0f;
                // The texture is a column of tiles, and each particle keeps one. With 4 tiles and
                // a random value of 0.6, tile 2 is taken and v runs from 0.5 to 0.75.
                p.vTop = static_cast<float>(tile) / static_cast<float>(this->tileTexture);
                p.uLeft = 0.0f;
                p.vBottom = p.vTop + 1.0f / static_cast<float>(this->tileTexture);
                p.rotation = this->startRotationMin + (this->startRotationMax - this->startRotationMin) * zRandom::Unit();
                // Randomizing takes away and does not add: 0.2 gives factors from 0.8 to 1.0.
                // Speed and size follow the same scheme.
                p.rotationFactor = 1.0f - zRandom::Unit() * this->particleRotationRandomize;
                if (this->randomRotDir && (zRandom::Unit() < 0.5f))
                {
                    p.rotationFactor = -p.rotationFactor;
                }
                p.vel = dir * speed;
                // Set before the position is moved on by the age below, so it marks the place of
                // birth, to which stretchToStart draws the quad.
                p.startPos = p.pos;
                p.sizeFactor = 1.0f - zRandom::Unit() * this->particleSizeRandomize;
                // the newborn has already lived for its age
                p.pos += p.vel * age;
                p.acc.set(0.0f, 0.0f, 0.0f);
                p.age = age;
                p.oneDivLifeTime = oneDivLifeTime;
            }
            else if (!this->meshReported)
            {
                LogPrintf("zParticle2Emitter '%s': emitter mesh index %d beyond its %d vertices, not emitted from\n",
                          this->name.Get(), index, numVertices);
                this->meshReported = true;
            }
            // Taken off for a skipped bad index as well, or the same moment would be tried over
            // and over.
            t -= interval;
        }
    }
    this->remainingTime = t;
    // Reached by the unusable mesh too: each buffer that was locked has to be unlocked, even if
    // the other lock failed.
    if (vertices)
    {
        mesh->UnlockVertices();
    }
    if (indices)
    {
        mesh->UnlockIndices();
    }
}

//------------------------------------------------------------------------------
void zParticle2Emitter::Render(float curTime)
{
    if (!this->isValid || !this->isSetUp || !ServerEnabled())
    {
        return;
    }
    if (this->isSleeping)
    {
        // The array must be back before Update runs, since CalculateStep asserts it. Counting as
        // rendered keeps SkipIfInactive from freezing the emitter again for being out of view.
        this->isSleeping = false;
        this->AllocParticles();
        this->frameWasRendered = true;
        // The sleeping Update may already have brought lastEmissionTime to curTime. A moment
        // slightly earlier makes the clock seem to run backwards, which takes the restart branch
        // with its look-ahead.
        this->Update(curTime - 0.001f);
    }
    if (!this->particleMesh.IsValid())
    {
        this->particleMesh.Initialize(zGfxServer2::TriangleList,
                                      zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Uv1 | zMesh2::Color, 132,
                                      false, zString("particle2_"), true);
        z_assert(this->particleMesh.IsValid());
    }
    DynamicMeshSink sink(this->particleMesh);
    this->WriteVertices(sink);
}

void zParticle2Emitter::WriteVertices(VertexSink& sink)
{
    float* dst = nullptr;
    int maxVertices = 0;
    sink.Begin(dst, maxVertices);
    z_assert(maxVertices >= VerticesPerQuad);
    int written = 0;
    // after each quad: draw what is there when the next quad might not fit
    auto quadDone = [&](int numVertices) {
        written += numVertices;
        // Flushes as soon as less than one quad of room is left: with room for 15 vertices and 6
        // per quad, after the second quad. Swap supplies the new write pointer; otherwise it moves
        // on behind the quad.
        if (written > maxVertices - VerticesPerQuad)
        {
            sink.Swap(written, dst);
            written = 0;
        }
        else
        {
            dst = dst + numVertices * FloatsPerVertex;
        }
    };

    const bool unstretched = (this->particleStretch == 0.0f) && !this->stretchToStart;
    // A trail to the place of birth is a single quad whatever stretchDetail says; more segments
    // are used just for a trail of fixed duration.
    const bool stretched = !unstretched && (this->stretchToStart || (1 == this->stretchDetail));
    vector3 billboardAxis(1.0f, 0.0f, 0.0f);
    if (this->billboardOrientation)
    {
        const matrix44& invView = zGfxServer2::Instance()->GetTransform(zGfxServer2::InvView);
        // The first row of the inverse view matrix is the camera's right-hand axis in world space.
        // It is the same for the whole frame, so it is read once before the loop.
        billboardAxis.set(invView.m[0][0], invView.m[0][1], invView.m[0][2]);
    }
    for (int n = 0; n < this->particleCount; n++)
    {
        const int i = this->renderOldestFirst ? (this->particleCount - 1 - n) : n;
        const Particle& p = this->particles[i];
        // A newborn can already be older than its lifetime and stays until the next CalculateStep;
        // Row then gives the last row of the table.
        const int k = Row(p.age * p.oneDivLifeTime);
        if (unstretched)
        {
            quadDone(this->WriteUnstretched(p, k, billboardAxis, dst));
        }
        else if (stretched)
        {
            quadDone(this->WriteStretched(p, k, dst));
        }
        else
        {
            SegmentTrace trace;
            this->BeginSegments(p, k, trace);
            for (int j = 0; j < this->stretchDetail; j++)
            {
                quadDone(WriteSegment(p, trace, dst));
            }
        }
    }
    sink.End(written);
    // Noted even if no particle was alive, since it tells Update that the emitter is in view.
    this->frameWasRendered = true;
}

// All six vertices lie on the particle's centre; what differs is the texture coordinate and the
// corner angle, from which the shader finds the offset. Without rotation the angles are 3/4, 5/4,
// 7/4 and 9/4 of pi. Two triangles share the diagonal from top left to bottom right.
int zParticle2Emitter::WriteUnstretched(const Particle& p, int row, const vector3& billboardAxis, float* dst) const
{
    const float alpha = this->Curve(row, ParticleAlpha);
    const float size = this->Curve(row, ParticleSize) * p.sizeFactor;
    const float rgb = this->Curve(row, StaticRGBCurve);
    const float base = p.rotation + QuarterPi;
    dst = PutVertex(dst, p.pos, billboardAxis, p.uLeft, p.vTop, p.rotation, alpha, base + HalfPi, size, rgb);
    dst = PutVertex(dst, p.pos, billboardAxis, p.uLeft, p.vBottom, p.rotation, alpha, base + Z_PI, size, rgb);
    dst = PutVertex(dst, p.pos, billboardAxis, p.uRight, p.vBottom, p.rotation, alpha, base + ThreeHalfPi, size, rgb);
    dst = PutVertex(dst, p.pos, billboardAxis, p.uLeft, p.vTop, p.rotation, alpha, base + HalfPi, size, rgb);
    dst = PutVertex(dst, p.pos, billboardAxis, p.uRight, p.vBottom, p.rotation, alpha, base + ThreeHalfPi, size, rgb);
    PutVertex(dst, p.pos, billboardAxis, p.uRight, p.vTop, p.rotation, alpha, base + Z_TWO_PI, size, rgb);
    return VerticesPerQuad;
}

int zParticle2Emitter::WriteStretched(const Particle& p, int row, float* dst) const
{
    // the shader fades by view angle when the alpha carries 256 on top
    const float alpha = this->Curve(row, ParticleAlpha) + (this->viewAngleFade ? 256.0f : 0.0f);
    const float size = this->Curve(row, ParticleSize) * p.sizeFactor;
    const float rgb = this->Curve(row, StaticRGBCurve);
    vector3 tail;
    if (this->stretchToStart)
    {
        tail = p.startPos;
    }
    else
    {
        // The trail reaches back no further than the particle's life: at an age of 0.1 and a
        // stretch of 0.5 it covers 0.1 seconds.
        const float s = std::fmin(p.age, this->particleStretch);
        // Follows the motion backwards, using the velocity halfway through the span: v - a * s /
        // 2, times s. With v = 10, a = 2 and s = 1 the tail lies 9 behind the head.
        tail = p.pos - (p.vel - p.acc * (s * 0.5f)) * (s * this->Curve(row, ParticleVelocityFactor));
    }
    const vector3& head = p.pos;
    // The normal carries the direction of the trail and its length, not a surface normal.
    const vector3 nrm = head - tail;
    dst = PutVertex(dst, head, nrm, p.uLeft, p.vTop, 0.0f, alpha, QuarterPi, size, rgb);
    dst = PutVertex(dst, tail, nrm, p.uLeft, p.vBottom, 0.0f, alpha, ThreeQuarterPi, size, rgb);
    dst = PutVertex(dst, tail, nrm, p.uRight, p.vBottom, 0.0f, alpha, FiveQuarterPi, size, rgb);
    dst = PutVertex(dst, head, nrm, p.uLeft, p.vTop, 0.0f, alpha, QuarterPi, size, rgb);
    dst = PutVertex(dst, tail, nrm, p.uRight, p.vBottom, 0.0f, alpha, FiveQuarterPi, size, rgb);
    PutVertex(dst, head, nrm, p.uRight, p.vTop, 0.0f, alpha, SevenQuarterPi, size, rgb);
    return VerticesPerQuad;
}

// Prepares the walk along a trail of several quads, from the particle's present place back into
// its past. Values that stay the same along the trail are looked up once here; position, velocity
// and v change with each WriteSegment.
void zParticle2Emitter::BeginSegments(const Particle& p, int row, SegmentTrace& trace) const
{
    const float s = std::fmin(p.age, this->particleStretch);
    trace.dt = -s / static_cast<float>(this->stretchDetail);  // a step back in time
    trace.accStep = p.acc * trace.dt;
    // The particle's tile is spread over the whole trail: a tile from 0.25 to 0.5 in 5 segments
    // advances v by 0.05 for each.
    trace.vStep = (p.vBottom - p.vTop) / static_cast<float>(this->stretchDetail);
    trace.velFactor = this->Curve(row, ParticleVelocityFactor);
    trace.alpha = this->Curve(row, ParticleAlpha) + (this->viewAngleFade ? 256.0f : 0.0f);
    trace.size = this->Curve(row, ParticleSize) * p.sizeFactor;
    trace.rgb = this->Curve(row, StaticRGBCurve);
    trace.pos = p.pos;
    trace.vel = p.vel;
    trace.v = p.vTop;
}

// Writes one quad between the trace's present point and the next one further back, then moves the
// trace there. The two ends carry their own velocities as normals, so the trail can bend.
int zParticle2Emitter::WriteSegment(const Particle& p, SegmentTrace& t, float* dst)
{
    const vector3 nextPos = t.pos + (t.vel + t.accStep * 0.5f) * (t.dt * t.velFactor);
    const vector3 nextVel = t.vel + t.accStep;
    const float nextV = t.v + t.vStep;
    dst = PutVertex(dst, t.pos, t.vel, p.uRight, t.v, 0.0f, t.alpha, ThreeHalfPi, t.size, t.rgb);
    dst = PutVertex(dst, nextPos, nextVel, p.uRight, nextV, 0.0f, t.alpha, ThreeHalfPi, t.size, t.rgb);
    dst = PutVertex(dst, nextPos, nextVel, p.uLeft, nextV, 0.0f, t.alpha, HalfPi, t.size, t.rgb);
    dst = PutVertex(dst, t.pos, t.vel, p.uRight, t.v, 0.0f, t.alpha, ThreeHalfPi, t.size, t.rgb);
    dst = PutVertex(dst, nextPos, nextVel, p.uLeft, nextV, 0.0f, t.alpha, HalfPi, t.size, t.rgb);
    PutVertex(dst, t.pos, t.vel, p.uLeft, t.v, 0.0f, t.alpha, HalfPi, t.size, t.rgb);
    // The next segment starts with exactly the values this one ended with, which leaves no gap
    // between the quads.
    t.pos = nextPos;
    t.vel = nextVel;
    t.v = nextV;
    return VerticesPerQuad;
}
