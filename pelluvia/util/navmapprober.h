#pragma once
//------------------------------------------------------------------------------
//  Util::NavMapSample and Util::NavMapProber: how the navigation-map tool
//  feels the level's collision geometry.
//
//  A prober owns one clearance sphere (material "Probe", attached to the
//  current physics level as a static shape, where it stays for the level's
//  life; probes never see probes). It answers two questions:
//  - the ground probe: which floors does a vertical ray cross at a grid
//    point, and is there room above each of them for the sphere;
//  - the link test: can a walker go straight from one floor point to another
//    without hitting anything.
//  Surfaces of the material "NoGoArea" mark volumes without nodes; triggers
//  are invisible to the ground rays.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector3.h"
#include "physics/contactpoint.h"
#include "physics/filterset.h"
#include "physics/sphereshape.h"
#include "util/navmapsettings.h"
#include "util/zarray.h"

namespace Util
{
// one floor candidate of a ground probe (28 bytes)
struct NavMapSample
{
    enum Kind
    {
        Free = 0,      // walkable with room above
        NoGo = 1,      // a boundary of a no-go volume
        Blocked = 2,   // walkable, but the sphere does not fit above it
    };

    NavMapSample();
    NavMapSample(const vector3& pos, const vector3& groundNormal, int k);

    int kind;
    vector3 position;
    vector3 normal;
};
static_assert(sizeof(NavMapSample) == 28, "a sample is a kind and two vectors");

class NavMapProber
{
public:
    // samples closer above the one below them than this are the same floor
    static const float MinFloorDistance;

    NavMapProber();

    // creates the clearance sphere of the settings' radius and attaches it to the current
    // physics level (asserts one)
    void Setup(const NavMapSettings& s);
    bool IsSetup() const;

    // the floors of the ray from p along v (pointing down), lowest first, each at least
    // MinFloorDistance above the one below it; samples is emptied first
    void ProbeGround(const vector3& p, const vector3& v, zArray<NavMapSample>& samples);
    // true when the straight way from floor point a to floor point b, kept groundClearance
    // above the ground, is free and the sphere fits above its middle
    bool IsLinkClear(const vector3& a, const vector3& b);
    // true when the clearance sphere centred at center touches anything but probes
    bool SphereTouches(const vector3& center);

private:
    NavMapSettings settings;
    Ptr<Physics::SphereShape> sphereShape;
    Physics::FilterSet groundRayFilter;   // leaves out probes and triggers
    Physics::FilterSet probeFilter;       // leaves out probes
    int noGoMaterial;                     // -1 when the material table has none
    // the ray's contacts, copied before the sphere queries run
    zArray<Physics::ContactPoint> rayContacts;
    zArray<Physics::ContactPoint> sphereContacts;
};
}
