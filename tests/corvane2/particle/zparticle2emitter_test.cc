/*
 * Checks how an emitter turns its sampled curves into particles over time and how it writes them
 * out as vertices. Update takes an absolute time: the first call only starts the cycle, and later
 * ones emit for the time that has passed and age what is alive. WriteVertices streams the
 * particles into a sink and also counts as the emitter being seen, which keeps a looping one
 * awake. Curves are set in the fixture's table before NewEmitter, and the expected particle counts
 * are mostly elapsed time multiplied by frequency.
 */
#include "particle/zparticle2emitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "corvane2/particle/particlefixture.h"
#include "mathlib/zrandom.h"

namespace
{
using particletest::ParticleTest;
using particletest::RecordingSink;
using E = zParticle2Emitter;

// colour slot of a vertex: alpha, corner code, size, rgb
constexpr int Alpha = 10;
constexpr int Corner = 11;
constexpr int Size = 12;

TEST(ParticleCurves, SampledTableHoldsEveryCurveAtIOverAHundredWithPackedColourAndAlphaIn255ths)
{
    envelopecurve curves[E::CurveTypeCount];
    for (int j = 0; j < E::CurveTypeCount; j++)
    {
        // Curve j is constant at j + 1, so a value found in the wrong column gives itself away:
        // column 15 must read 16.
        const float v = static_cast<float>(j + 1);
        curves[j].setup(v, v, v, v, 0.2f, 0.8f, 0.0f, 0.0f, envelopecurve::Sine);
    }
    // rising from 0 to 1 over the first fifth: 0.5 at 0.1
    curves[E::ParticleSize].setup(0.0f, 1.0f, 1.0f, 1.0f, 0.2f, 0.8f, 0.0f, 0.0f, envelopecurve::Sine);
    // 0.5 times 255 is 127.5, which is cut to the 127 expected below.
    curves[E::ParticleAlpha].setup(0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 0.8f, 0.0f, 0.0f, envelopecurve::Sine);
    struct Case
    {
        // Each component is multiplied by 255 and cut: 0.5 gives 127 and 0.25 gives 63. A green of
        // 2.0 gives 510, whose top bit lands in the lowest bit of red. The packed numbers all fit
        // a float exactly, so they can be compared without a tolerance.
        vector3 rgb;
        float packed;
    };
    // components above 1.0 spill into the neighbour's bits (ORed, not clamped)
    const Case cases[] = {
        {vector3(1.0f, 0.5f, 0.25f), static_cast<float>((255u << 16) | (127u << 8) | 63u)},
        {vector3(0.0f, 2.0f, 0.0f), static_cast<float>(510u << 8)},
        {vector3(2.0f, 1.0f, 0.0f), static_cast<float>((510u << 16) | (255u << 8))},
    };
    for (const Case& c : cases)
    {
        vector3envelopecurve rgb(c.rgb, c.rgb, c.rgb, c.rgb, 0.2f, 0.8f);
        float table[E::CurveTableSize];
        E::CalculateStaticCurves(curves, &rgb, table);
        for (int row : {0, 10, 99})
        {
            const float* r = table + row * E::CurveTypeCount;
            EXPECT_EQ(c.packed, r[E::StaticRGBCurve]) << row;
            EXPECT_EQ(127.0f, r[E::ParticleAlpha]) << row;
            EXPECT_EQ(1.0f, r[E::EmissionFrequency]) << row;
            EXPECT_EQ(16.0f, r[15]) << row;
        }
        EXPECT_NEAR(0.5f, table[10 * E::CurveTypeCount + E::ParticleSize], 1e-6f);
    }
}

TEST(ParticleCurves, RowIsTheTruncatedHundredthClampedToTheTable)
{
    // 0.0099 makes 0.99 and is cut to row 0, while 1.0 would be row 100, one past the end, and is
    // held at 99. A NaN has no integer value, so it needs a defined row, which is 0.
    const struct
    {
        float p;
        int row;
    } cases[] = {
        {-0.5f, 0}, {0.0f, 0}, {0.0099f, 0}, {0.01f, 1}, {0.5f, 50}, {0.999f, 99}, {1.0f, 99}, {7.0f, 99},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.row, E::Row(c.p)) << c.p;
    }
}

//------------------------------------------------------------------------------
TEST_F(ParticleTest, ALifetimeSampleOfZeroLivesOneSecondAndARelativeAgeOfOneRemovesTheParticle)
{
    // a one-shot cycle of 0.1 s: the only emission samples the last row, whose lifetime is 0
    this->table.Set(E::EmissionFrequency, 10.0f);
    this->table.Set(E::ParticleLifeTime, 2.0f, 0, 98);
    this->table.Set(E::ParticleLifeTime, 0.0f, 99, 99);
    const struct
    {
        // An absolute time, not a step: the particle was 0.1 old at time 0.1, so at 0.99 its age
        // is just below its life of 1 s and at 1.0 it reaches it.
        float later;
        int alive;
    } cases[] = {{0.99f, 1}, {1.0f, 0}};
    for (const auto& c : cases)
    {
        E* e = this->NewEmitter();
        e->SetLoop(false);
        e->SetEmissionDuration(0.1f);
        e->Update(0.0f);
        // The capacity is the highest frequency times the longest life time of the table: 10 * 2 =
        // 20.
        EXPECT_EQ(20, e->GetMaxParticleCount());
        // Time 0.1 is the end of the cycle, which Row holds at 99, and one interval of 0.1 s has
        // passed, so exactly one particle is born from that row.
        e->Update(0.1f);
        ASSERT_EQ(1, e->GetParticleCount());
        // The inverse of the life time is stored, so a sample of 0 has to be replaced before the
        // division; 1 s takes its place.
        EXPECT_EQ(1.0f, e->GetParticles()[0].oneDivLifeTime);
        EXPECT_FLOAT_EQ(0.1f, e->GetParticles()[0].age);
        e->Update(c.later);
        EXPECT_EQ(c.alive, e->GetParticleCount()) << c.later;
    }
}

TEST_F(ParticleTest, PrecalcTimeRunsTenthSecondStepsEndingAtTheCurrentTime)
{
    this->table.Set(E::EmissionFrequency, 100.0f);
    this->table.Set(E::ParticleLifeTime, 1.0f);
    E* e = this->NewEmitter();
    e->SetPrecalcTime(0.25f);
    e->Update(10.0f);
    // steps at 9.8 (nothing elapsed yet), 9.9 and 10.0
    EXPECT_NEAR(9.8f, e->GetStartTime(), 1e-5f);
    EXPECT_NEAR(10.0f, e->GetLastEmissionTime(), 1e-5f);
    // 0.2 s at 100 per second is 20 particles; rounding of the carried time may cost one.
    EXPECT_GE(e->GetParticleCount(), 19);
    EXPECT_LE(e->GetParticleCount(), 20);
    // The tolerance is one emission interval of 0.01 s and a little for rounding.
    EXPECT_NEAR(0.2f, e->GetParticles()[0].age, 0.011f);
}

TEST_F(ParticleTest, TimeRunningBackwardsEmptiesTheEmitterAndRestartsItsCycle)
{
    // An interval of 1/8 s and times in halves are exact in binary, so the counts are too: 0.5 * 8
    // = 4.
    this->table.Set(E::EmissionFrequency, 8.0f);
    this->table.Set(E::ParticleLifeTime, 5.0f);
    E* e = this->NewEmitter();
    e->Update(7.0f);
    e->Update(7.5f);
    EXPECT_EQ(4, e->GetParticleCount());
    e->Update(5.0f);
    // The step back to 5.0 emits nothing itself. It only sets both times to 5.0, from where the
    // next half second yields 4 particles again.
    EXPECT_EQ(0, e->GetParticleCount());
    EXPECT_EQ(5.0f, e->GetStartTime());
    EXPECT_EQ(5.0f, e->GetLastEmissionTime());
    e->Update(5.5f);
    EXPECT_EQ(4, e->GetParticleCount());
}

TEST_F(ParticleTest, EmissionTimeAtZeroFrequencyIsReleasedAsABurstCappedByTheCapacity)
{
    // frequency 0 for the first 2 s of a 10 s cycle, then 8 per second
    this->table.Set(E::EmissionFrequency, 0.0f, 0, 19);
    // Each row covers a hundredth of the 10 s cycle, so rows 0 to 19 are its first 2 s.
    this->table.Set(E::EmissionFrequency, 8.0f, 20, 99);
    const struct
    {
        float lifeTime;
        // The 2 s gathered are worth 2 * 8 = 16 particles. A life time of 5 s gives a capacity of
        // 40 and all of them fit; a life time of 1 s gives 8, which caps the burst.
        int particles;
    } cases[] = {{5.0f, 16}, {1.0f, 8}};
    for (const auto& c : cases)
    {
        this->table.Set(E::ParticleLifeTime, c.lifeTime);
        E* e = this->NewEmitter();
        for (float t : {0.0f, 0.5f, 1.0f, 1.5f})
        {
            e->Update(t);
            EXPECT_EQ(0, e->GetParticleCount());
        }
        EXPECT_EQ(1.5f, e->GetRemainingTime());
        // Time 2.0 is a fifth of the cycle and so row 20, the first with a frequency above 0.
        e->Update(2.0f);
        EXPECT_EQ(c.particles, e->GetParticleCount()) << c.lifeTime;
        // the burst's oldest particle has lived through the whole gathered time
        EXPECT_EQ(2.0f, e->GetParticles()[0].age);
        EXPECT_EQ(0.0f, e->GetRemainingTime());
    }
}

TEST_F(ParticleTest, AnIntervalBelowTheFloatStepOfTheCarriedTimeEndsTheStepOnceTheArrayIsFull)
{
    // a billion a second: at half a second the interval is below the step between floats
    this->table.Set(E::EmissionFrequency, 1.0e9f);
    this->table.Set(E::ParticleLifeTime, 3.0e-9f);
    E* e = this->NewEmitter();
    e->Update(0.0f);
    // The product of frequency and life time is about 3, but rounding may take one off.
    ASSERT_GE(e->GetMaxParticleCount(), 2);
    // Floats near 0.5 lie about 3e-8 or more apart, so taking 1e-9 away leaves 0.5 unchanged. A
    // loop that only counts the time down would never end here.
    e->Update(0.5f);
    EXPECT_EQ(e->GetMaxParticleCount(), e->GetParticleCount());
    EXPECT_EQ(0.5f, e->GetParticles()[0].age);
    EXPECT_GE(e->GetRemainingTime(), 0.0f);
    EXPECT_LT(e->GetRemainingTime(), 1.0e-9f) << "the rest of the step's time is consumed";
    // the same when the emitter mesh gives nothing to emit from
    this->mesh->Fill({0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {});
    e->Update(1.0f);
    EXPECT_LT(e->GetRemainingTime(), 1.0e-9f);
}

TEST_F(ParticleTest, CurvesWithoutRoomForOneParticleEmitNothing)
{
    this->table.Set(E::EmissionFrequency, 0.5f);
    // 0.5 * 1.5 = 0.75 is cut to a capacity of 0.
    this->table.Set(E::ParticleLifeTime, 1.5f);
    E* e = this->NewEmitter();
    // The last time lies beyond the 10 s cycle, so the wrap-around is run with no capacity too.
    for (float t : {0.0f, 1.0f, 5.0f, 12.0f})
    {
        e->Update(t);
    }
    EXPECT_TRUE(e->IsSetUp());
    EXPECT_EQ(0, e->GetMaxParticleCount());
    EXPECT_EQ(0, e->GetParticleCount());
    RecordingSink sink;
    // Drawing must cope with an emitter that has no particle to write.
    e->WriteVertices(sink);
    EXPECT_EQ(0, sink.NumVertices());
}

TEST_F(ParticleTest, EmitterMeshIndicesBeyondItsVerticesAreSkipped)
{
    this->table.Set(E::EmissionFrequency, 10.0f);
    this->table.Set(E::ParticleLifeTime, 1.0f);
    // The single index 5 points past the only vertex, so reading it would leave the vertex array.
    this->mesh->Fill({0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {5});
    E* e = this->NewEmitter();
    e->Update(0.0f);
    // The first Update emitted nothing, so the warning belongs to this step, in which the births
    // are tried.
    const std::string out = kerneltest::CaptureOutput([&] { e->Update(0.5f); });
    EXPECT_EQ(0, e->GetParticleCount());
    EXPECT_NE(std::string::npos, out.find("index 5 beyond its 1 vertices")) << out;
    // the emission time is still consumed
    EXPECT_NEAR(0.0f, e->GetRemainingTime(), 1e-6f);
}

TEST_F(ParticleTest, ATileIndexCanEqualTheTileCountWhenTheGeneratorReturnsItsMaximum)
{
    // the fifth number a birth draws picks the tile: find a seed that makes it the maximum
    unsigned int seed = 0;
    // The search stops at the first seed that fits; a seed of 0 means none was found yet, so it
    // starts at 1.
    for (unsigned int s = 1; s < 20000000u && 0 == seed; s++)
    {
        zRandom::Seed(s);
        // Throws away the four numbers a birth draws before the tile.
        for (int i = 0; i < 4; i++)
        {
            zRandom::Next();
        }
        if (zRandom::Max == zRandom::Next())
        {
            seed = s;
        }
    }
    ASSERT_NE(0u, seed);
    this->table.Set(E::EmissionFrequency, 10.0f);
    this->table.Set(E::ParticleLifeTime, 1.0f);
    E* e = this->NewEmitter();
    e->SetTileTexture(4);
    e->Update(0.0f);
    // Seeded right before the step that emits, so that the single birth at 0.1 s draws exactly the
    // numbers the search looked at.
    zRandom::Seed(seed);
    e->Update(0.1f);
    ASSERT_EQ(1, e->GetParticleCount());
    // The maximum scales to 1.0 and so to tile 4 of 4: the top is 4/4 and the bottom 5/4.
    EXPECT_EQ(1.0f, e->GetParticles()[0].vTop);
    EXPECT_EQ(1.25f, e->GetParticles()[0].vBottom);
}

//------------------------------------------------------------------------------
TEST_F(ParticleTest, UnseenLoopingEmittersPastTheirFirstCycleFreezeAndSleepOthersKeepRunning)
{
    this->table.Set(E::EmissionFrequency, 10.0f);
    this->table.Set(E::ParticleLifeTime, 2.0f);
    const struct
    {
        const char* name;
        bool loop;
        bool drawn;
        bool sleeps;
    } cases[] = {
        {"looping, never drawn", true, false, true},
        {"looping, drawn every frame", true, true, false},
        {"one-shot, never drawn", false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        E* e = this->NewEmitter();
        e->SetLoop(c.loop);
        // The one-shot emitter stops at 1 s and its particles live for 2 s, so they are gone by 3
        // s, well before the last update at 5 s.
        e->SetEmissionDuration(1.0f);
        RecordingSink sink;
        float t = 0.0f;
        for (; t <= 1.51f; t += 0.5f)
        {
            e->Update(t);
            if (c.drawn)
            {
                // This call is what makes the emitter count as seen; the other cases leave it out.
                e->WriteVertices(sink);
            }
        }
        EXPECT_EQ(c.loop, e->HasLooped());
        const int before = e->GetParticleCount();
        EXPECT_GT(before, 0);
        // 3.5 s more; an unseen looping emitter is frozen (particles kept) and sleeps once
        // it has been unseen for more than 3 s
        for (int frame = 0; frame < 7; frame++, t += 0.5f)
        {
            // The check runs before the update of its frame and so sees the state left at 4.0 s:
            // frozen, but with its particles kept. The sleep is expected by the last update, at
            // 5.0 s.
            if (c.sleeps && frame == 5)
            {
                EXPECT_FALSE(e->IsSleeping());
                EXPECT_EQ(before, e->GetParticleCount());
            }
            e->Update(t);
            if (c.drawn)
            {
                e->WriteVertices(sink);
            }
        }
        EXPECT_EQ(c.sleeps, e->IsSleeping());
        if (c.sleeps)
        {
            EXPECT_EQ(0, e->GetParticleCount());
            // A sleeping emitter gives up its particle array, so a caller must not use the pointer
            // without a check.
            EXPECT_EQ(nullptr, e->GetParticles());
        }
        else if (!c.loop)
        {
            // the one-shot emitter's particles lived on and died
            EXPECT_EQ(0, e->GetParticleCount());
        }
    }
}

TEST_F(ParticleTest, AnEmitterBeyondItsActivityDistanceShiftsItsTimelineInsteadOfRunning)
{
    this->table.Set(E::EmissionFrequency, 8.0f);
    this->table.Set(E::ParticleLifeTime, 2.0f);
    E* e = this->NewEmitter();
    matrix44 far;
    // 150 units from the viewer is beyond the activity distance an emitter starts with.
    far.translate(vector3(150.0f, 0.0f, 0.0f));
    e->SetTransform(far);
    e->Update(0.0f);
    e->Update(1.0f);
    EXPECT_EQ(0, e->GetParticleCount());
    // The start moves along with the clock, so no emission time piles up while the emitter is out
    // of range.
    EXPECT_EQ(1.0f, e->GetStartTime());
    EXPECT_EQ(1.0f, e->GetLastEmissionTime());
    e->SetActivityDistance(200.0f);
    e->Update(1.5f);
    // Only the half second since 1.0 counts, 0.5 * 8 = 4; the whole 1.5 s would have made 12.
    EXPECT_EQ(4, e->GetParticleCount());
}

//------------------------------------------------------------------------------
// an emitter with two particles moving straight up at speed 1, born at 0.1 and 0.2
class ParticleDrawTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        this->table.Set(E::EmissionFrequency, 10.0f);
        this->table.Set(E::ParticleLifeTime, 2.0f);
        this->table.Set(E::ParticleStartVelocity, 1.0f);
        this->table.Set(E::ParticleSize, 0.5f);
        this->table.Set(E::ParticleAlpha, 200.0f);
        this->table.Set(E::StaticRGBCurve, 1234.0f);
        this->e = this->NewEmitter();
        // The update at 0.0 starts the cycle, and the two that follow give one particle each at 10
        // per second.
        for (float t : {0.0f, 0.1f, 0.2f})
        {
            this->e->Update(t);
        }
        ASSERT_EQ(2, this->e->GetParticleCount());
    }

    E* e = nullptr;
};

TEST_F(ParticleDrawTest, LayoutsWriteTheirQuadsWithTheirCornerCodes)
{
    const float pi4 = 0.7853982f, pi2 = 1.5707964f, pi34 = 2.3561945f, pi = 3.1415927f, pi54 = 3.926991f,
                pi32 = 4.712389f, pi74 = 5.4977875f, pi21 = 6.2831855f;
    const struct
    {
        const char* name;
        // A stretch time above 0 or the stretch to the start selects the stretched layout; without
        // either the detail is ignored, as the first row shows with its 3.
        float stretch;
        int detail;
        bool toStart;
        int quadsPerParticle;
        // A quad is two triangles with the corners a, b, c and a, c, d, so the codes at 0 and 3
        // are equal, and those at 2 and 4.
        float corners[6];
    } cases[] = {
        {"unstretched", 0.0f, 3, false, 1, {pi4 + pi2, pi4 + pi, pi4 + pi32, pi4 + pi2, pi4 + pi32, pi4 + pi21}},
        {"stretched", 0.5f, 1, false, 1, {pi4, pi34, pi54, pi4, pi54, pi74}},
        {"stretched to the start, no stretch time", 0.0f, 0, true, 1, {pi4, pi34, pi54, pi4, pi54, pi74}},
        {"in segments", 0.5f, 3, false, 3, {pi32, pi32, pi2, pi32, pi2, pi2}},
        {"stretch detail 0", 0.5f, 0, false, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->e->SetParticleStretch(c.stretch);
        this->e->SetStretchDetail(c.detail);
        this->e->SetStretchToStart(c.toStart);
        RecordingSink sink;
        this->e->WriteVertices(sink);
        // Two particles of 6 vertices a quad: three segments make 36 vertices, and detail 0 with a
        // stretch time makes none.
        ASSERT_EQ(2 * 6 * c.quadsPerParticle, sink.NumVertices());
        for (int v = 0; v < sink.NumVertices(); v++)
        {
            EXPECT_FLOAT_EQ(c.corners[v % 6], sink.At(v, Corner)) << v;
            EXPECT_EQ(0.5f, sink.At(v, Size));
            EXPECT_EQ(1234.0f, sink.At(v, 13));
            EXPECT_EQ(200.0f, sink.At(v, Alpha));
        }
    }
}

TEST_F(ParticleDrawTest, StretchedQuadsRunFromTheHeadBackAlongTheVelocity)
{
    // The reference holds for the whole test because no Update runs in it.
    const E::Particle& oldest = this->e->GetParticles()[0];
    const struct
    {
        const char* name;
        bool toStart;
        float tailY;
    } cases[] = {
        // stretched by min(age, 0.1) seconds of its speed 1
        {"by the stretch time", false, oldest.pos.y - 0.1f},
        {"to the birth position", true, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With this off the stream begins with particle 0, so the vertices 0 and 1 read below
        // belong to oldest.
        this->e->SetRenderOldestFirst(false);
        this->e->SetParticleStretch(0.1f);
        this->e->SetStretchDetail(1);
        this->e->SetStretchToStart(c.toStart);
        this->e->SetViewAngleFade(true);
        RecordingSink sink;
        this->e->WriteVertices(sink);
        EXPECT_FLOAT_EQ(oldest.pos.y, sink.At(0, 1));  // head
        EXPECT_NEAR(c.tailY, sink.At(1, 1), 1e-6f);    // tail
        // the normal is head - tail; view-angle fading adds 256 to the alpha
        EXPECT_NEAR(oldest.pos.y - c.tailY, sink.At(0, 4), 1e-6f);
        // 200 from the alpha curve plus the 256 that marks the fading.
        EXPECT_EQ(456.0f, sink.At(0, Alpha));
    }
}

TEST_F(ParticleDrawTest, OldestFirstStartsTheStreamWithTheNewestParticle)
{
    const E::Particle* p = this->e->GetParticles();
    // Particle 0 is the oldest: both rise at the same speed, and it has had more time.
    ASSERT_GT(p[0].pos.y, p[1].pos.y);
    for (bool oldestFirst : {true, false})
    {
        this->e->SetRenderOldestFirst(oldestFirst);
        RecordingSink sink;
        this->e->WriteVertices(sink);
        EXPECT_EQ(oldestFirst ? p[1].pos.y : p[0].pos.y, sink.At(0, 1)) << oldestFirst;
        // An unstretched particle takes 6 vertices, so vertex 6 opens the second one's quad.
        EXPECT_EQ(oldestFirst ? p[0].pos.y : p[1].pos.y, sink.At(6, 1)) << oldestFirst;
    }
}

TEST_F(ParticleDrawTest, UnstretchedVerticesCarryTheBillboardAxisTileCornersAndRotation)
{
    matrix44 view;
    // Without a turned view the first row of its inverse would be the x axis itself, and both
    // cases would expect the same.
    view.rotate_y(0.5f);
    this->gfx->SetTransform(zGfxServer2::View, view);
    const matrix44& invView = this->gfx->GetTransform(zGfxServer2::InvView);
    for (bool billboard : {true, false})
    {
        this->e->SetBillboardOrientation(billboard);
        RecordingSink sink;
        this->e->WriteVertices(sink);
        // The first row of the inverse view matrix is the camera's right-hand direction in world
        // space.
        const vector3 axis = billboard ? vector3(invView.m[0][0], invView.m[0][1], invView.m[0][2])
                                       : vector3(1.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(axis.x, sink.At(0, 3)) << billboard;
        EXPECT_FLOAT_EQ(axis.z, sink.At(0, 5)) << billboard;
    }
    RecordingSink sink;
    this->e->WriteVertices(sink);
    // (u, v) of the six corners with one tile: left top, left bottom, right bottom, left top,
    // right bottom, right top
    const float uv[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (int v = 0; v < 6; v++)
    {
        EXPECT_EQ(uv[v][0], sink.At(v, 6)) << v;
        EXPECT_EQ(uv[v][1], sink.At(v, 7)) << v;
        // No rotation curve was set, so the angle stays at 0.
        EXPECT_EQ(0.0f, sink.At(v, 8));  // the rotation
    }
}

TEST_F(ParticleDrawTest, AFullBufferIsDrawnAndWritingStartsAgainAtItsBeginning)
{
    this->e->SetParticleStretch(0.5f);
    // Two particles in 4 segments each make the 8 quads, 48 vertices in all.
    this->e->SetStretchDetail(4);
    // 8 quads into room for 12 vertices: a draw after every second quad
    RecordingSink sink(12);
    this->e->WriteVertices(sink);
    // The fourth draw empties the buffer after the last quad, so End has nothing left and reports
    // 0.
    EXPECT_EQ((std::vector<int>{12, 12, 12, 12, 0}), sink.draws);
    EXPECT_EQ(48, sink.NumVertices());
}
}
