// The navigation-map tool's probes: which floors a vertical ray finds at a grid point, when the
// clearance sphere fits above them, and when a straight link is free.
#include "util/navmapprober.h"

#include <gtest/gtest.h>

#include <vector>

#include "navmaplevel.h"
#include "physics/boxshape.h"

using Util::NavMapProber;
using Util::NavMapSample;
using Util::NavMapSettings;
using navmaptest::Rect;

namespace
{
class NavMapProberTest : public navmaptest::NavMapLevelTest
{
protected:
    void SetUp() override
    {
        NavMapLevelTest::SetUp();
        this->prober.Setup(NavMapSettings());
    }

    // the samples of the ray down through the middle of column i
    zArray<NavMapSample> ProbeColumn(int i)
    {
        zArray<NavMapSample> samples;
        this->prober.ProbeGround(vector3(Left(i) + 0.5f, 20.0f, 0.5f), vector3(0.0f, -40.0f, 0.0f), samples);
        return samples;
    }

    // the columns lie 3 apart, further than a sphere reaches
    static float Left(int i) { return 3.0f * float(i); }

    // a unit rectangle around column i
    static Rect Floor(int i, float y, float tiltDegrees = 0.0f, bool ceiling = false)
    {
        return Rect{Left(i), Left(i) + 1.0f, 0.0f, 1.0f, y, tiltDegrees, ceiling};
    }

    // a thin slab over column i: a floor on top and a ceiling under it
    static void AddSlab(std::vector<Rect>& rects, int i, float y)
    {
        rects.push_back(Floor(i, y));
        rects.push_back(Floor(i, y - 0.02f, 0.0f, true));
    }

    // a wall-less box of the sample's wood
    void AddBox(const vector3& centre, const vector3& size)
    {
        Ptr<Physics::BoxShape> box = this->server->CreateBoxShape(Place(centre), Material("Wood"), size);
        this->level->AttachShape(box);
    }

    NavMapProber prober;
};
}

TEST_F(NavMapProberTest, FloorsCloserThanAQuarterAreOneAndTheSphereMustFitAboveEach)
{
    // radius 0.75 and clearance 0.2: the sphere above a floor spans 0.2 to 1.7 over it
    const struct
    {
        float gap;
        std::vector<int> kinds;   // lowest first
    } cases[] = {
        // the slab lies under the sphere, which fits; both floors are one
        {0.1f, {NavMapSample::Free}},
        {0.24f, {NavMapSample::Blocked}},
        {0.26f, {NavMapSample::Blocked, NavMapSample::Free}},
        {1.6f, {NavMapSample::Blocked, NavMapSample::Free}},
        {1.8f, {NavMapSample::Free, NavMapSample::Free}},
    };
    std::vector<Rect> rects;
    for (int i = 0; i < int(std::size(cases)); i++)
    {
        rects.push_back(Floor(i, 1.0f));
        AddSlab(rects, i, 1.0f + cases[i].gap);
    }
    this->AddMesh(rects);

    for (int i = 0; i < int(std::size(cases)); i++)
    {
        SCOPED_TRACE(cases[i].gap);
        const zArray<NavMapSample> samples = this->ProbeColumn(i);
        ASSERT_EQ(int(cases[i].kinds.size()), samples.Size());
        for (int k = 0; k < samples.Size(); k++)
        {
            EXPECT_EQ(cases[i].kinds[size_t(k)], samples[k].kind) << k;
            EXPECT_NEAR(Left(i) + 0.5f, samples[k].position.x, 1e-4f);
            // walkable ground points its normal down
            EXPECT_NEAR(-1.0f, samples[k].normal.y, 1e-4f);
        }
        // of two floors taken for one the lower stays
        EXPECT_NEAR(1.0f, samples[0].position.y, 1e-4f);
        if (samples.Size() > 1)
        {
            EXPECT_NEAR(1.0f + cases[i].gap, samples[1].position.y, 1e-4f);
        }
    }
}

TEST_F(NavMapProberTest, OnlyWalkableGroundAndNoGoBoundariesGiveSamples)
{
    // column: what it holds (one surface at height 1), of which material, and what the ray makes of it
    const struct
    {
        const char* what;
        const char* material;
        float tiltDegrees;
        bool ceiling;
        int kind;   // -1: no sample
    } cases[] = {
        {"floor", "Wood", 0.0f, false, NavMapSample::Free},
        {"ceiling", "Wood", 0.0f, true, -1},
        {"ramp within maxNodeSlope 45", "Wood", 30.0f, false, NavMapSample::Free},
        {"steep ground", "Wood", 60.0f, false, -1},
        {"steep no-go boundary", "NoGoArea", 60.0f, false, NavMapSample::NoGo},
        {"no-go underside", "NoGoArea", 0.0f, true, NavMapSample::NoGo},
        {"trigger", "Trigger", 0.0f, false, -1},
    };
    for (int i = 0; i < int(std::size(cases)); i++)
    {
        this->AddMesh({Floor(i, 1.0f, cases[i].tiltDegrees, cases[i].ceiling)}, cases[i].material);
    }
    for (int i = 0; i < int(std::size(cases)); i++)
    {
        SCOPED_TRACE(cases[i].what);
        const zArray<NavMapSample> samples = this->ProbeColumn(i);
        if (-1 == cases[i].kind)
        {
            EXPECT_EQ(0, samples.Size());
            continue;
        }
        ASSERT_EQ(1, samples.Size());
        EXPECT_EQ(cases[i].kind, samples[0].kind);
        EXPECT_NEAR(1.0f, samples[0].position.y, 1e-4f);
    }
    // a static box's top is ground as well
    this->AddBox(vector3(100.0f, 0.5f, 0.0f), vector3(2.0f, 1.0f, 2.0f));
    zArray<NavMapSample> samples;
    this->prober.ProbeGround(vector3(100.0f, 20.0f, 0.0f), vector3(0.0f, -40.0f, 0.0f), samples);
    ASSERT_EQ(1, samples.Size());
    EXPECT_EQ(NavMapSample::Free, samples[0].kind);
}

TEST_F(NavMapProberTest, ALinkNeedsAFreeWayAboveTheGroundAndRoomForTheSphereOverItsMiddle)
{
    // from (x, 1, 0) to (x + 1.4, 1, 0) on a floor at 1: the ray runs at 1.2, the sphere over the
    // middle is centred at 2.4 and spans 1.65 to 3.15
    const struct
    {
        const char* what;
        vector3 boxCentre;   // relative to the link's middle on the ground; none when size is 0
        vector3 boxSize;
        bool clear;
    } cases[] = {
        {"open floor", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f), true},
        {"a kerb 0.3 high", vector3(0.0f, 0.15f, 0.0f), vector3(0.1f, 0.3f, 1.0f), false},
        {"a kerb 0.1 high, under the ray", vector3(0.0f, 0.05f, 0.0f), vector3(0.1f, 0.1f, 0.5f), true},
        {"a beam at 2.0", vector3(0.0f, 1.0f, 0.0f), vector3(0.1f, 0.1f, 1.0f), false},
        {"a beam at 3.25", vector3(0.0f, 2.25f, 0.0f), vector3(0.1f, 0.1f, 1.0f), true},
    };
    for (int i = 0; i < int(std::size(cases)); i++)
    {
        SCOPED_TRACE(cases[i].what);
        const float x = 10.0f * float(i);
        const vector3 a(x, 1.0f, 0.0f), b(x + 1.4f, 1.0f, 0.0f);
        this->AddMesh({Rect{x - 1.0f, x + 2.4f, -1.0f, 1.0f, 1.0f}});
        if (cases[i].boxSize.x > 0.0f)
        {
            this->AddBox(vector3(x + 0.7f, 1.0f, 0.0f) + cases[i].boxCentre, cases[i].boxSize);
        }
        EXPECT_EQ(cases[i].clear, this->prober.IsLinkClear(a, b));
        EXPECT_EQ(cases[i].clear, this->prober.IsLinkClear(b, a));
    }
}
