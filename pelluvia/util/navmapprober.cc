/*
 * Finds floors and tests clearance by querying the current physics level with rays and one movable
 * sphere. Setup has to run first, since it fills the ray filters, looks up the no-go material and
 * creates the sphere that the later queries move around. A ground probe turns the contacts of one
 * ray into samples by material, slope and sphere fit, then sorts and thins them in place. The link
 * test combines a ray between two points with one sphere query above the middle.
 */
#include "util/navmapprober.h"

#include "kernel/zassert.h"
#include "mathlib/matrix44.h"
#include "mathlib/zmath.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/ray.h"
#include "physics/server.h"

namespace Util
{
const float NavMapProber::MinFloorDistance = 0.25f;

// Kind -1 matches none of the Kind values, so an unfilled sample cannot pass for a free one.
NavMapSample::NavMapSample() :
    kind(-1),
    position(0.0f, 0.0f, 0.0f),
    normal(0.0f, 0.0f, 0.0f)
{
}

NavMapSample::NavMapSample(const vector3& pos, const vector3& groundNormal, int k) :
    kind(k),
    position(pos),
    normal(groundNormal)
{
}

//------------------------------------------------------------------------------
NavMapProber::NavMapProber() :
    noGoMaterial(-1)
{
}

namespace
{
void ExcludeMaterial(Physics::FilterSet& filter, const char* name)
{
    const int t = Physics::MaterialTable::StringToMaterial(name);
    // A name missing from the material table leaves the filter as it is.
    if (-1 != t)
    {
        filter.AddMaterialType(t);
    }
}
}

void NavMapProber::Setup(const NavMapSettings& s)
{
    this->settings = s;
    Physics::Server* server = Physics::Server::Instance();
    Physics::Level* physicsLevel = server->GetLevel();
    z_assert(0 != physicsLevel);

    // The sphere itself is attached to the level with this material; without the exclusion, rays
    // and sphere queries could report probes as obstacles.
    ExcludeMaterial(this->probeFilter, "Probe");
    ExcludeMaterial(this->groundRayFilter, "Probe");
    ExcludeMaterial(this->groundRayFilter, "Trigger");
    this->noGoMaterial = Physics::MaterialTable::StringToMaterial("NoGoArea");

    this->sphereShape = server->CreateSphereShape(matrix44::identity, Physics::MaterialTable::StringToMaterial("Probe"),
                                                  s.radius);
    z_assert(this->sphereShape.isvalid());
    physicsLevel->AttachShape(this->sphereShape);
}

bool NavMapProber::IsSetup() const
{
    return this->sphereShape.isvalid();
}

bool NavMapProber::SphereTouches(const vector3& center)
{
    matrix44 m;
    m.set_translation(center);
    // The one sphere is moved for each query and stays there afterwards, so its position means
    // nothing between calls.
    this->sphereShape->SetTransform(m);
    this->sphereShape->Collide(this->probeFilter, this->sphereContacts);
    return !this->sphereContacts.IsEmpty();
}

void NavMapProber::ProbeGround(const vector3& p, const vector3& v, zArray<NavMapSample>& samples)
{
    samples.Clear();
    Physics::Server* server = Physics::Server::Instance();
    if (!server->RayCheck(p, v, this->groundRayFilter))
    {
        return;
    }
    this->rayContacts = server->GetContactPoints();

    const float maxSlope = degrees_to_radians(this->settings.maxNodeSlope);
    const vector3 down(0.0f, -1.0f, 0.0f);
    // Height of the sphere's centre above the contact. With the defaults it is 0.75 + 0.2 = 0.95,
    // which leaves the sphere's lowest point 0.2 above a level floor.
    const float raise = this->settings.radius + this->settings.groundClearance;
    for (const Physics::ContactPoint& c : this->rayContacts)
    {
        // The collider reports the normal of the face it hit (out of a box, along a mesh
        // triangle's front): up on a floor that bodies stand on. The passes work with the
        // ground normal turned the other way, pointing down on walkable ground.
        const vector3 groundNormal = -c.upVector;
        // Tested before the slope, so steep or downward-facing sides of a no-go volume give
        // samples too. The -1 check keeps a missing material from matching contacts that carry -1
        // themselves.
        if (-1 != this->noGoMaterial && c.material == this->noGoMaterial)
        {
            samples.Append(NavMapSample(c.position, groundNormal, NavMapSample::NoGo));
        }
        else if (groundNormal.y < 0.0f && vector3::angle(groundNormal, down) <= maxSlope)
        {
            // walls, ceilings and steep ground give no sample
            const bool blocked = this->SphereTouches(c.position + vector3(0.0f, raise, 0.0f));
            samples.Append(NavMapSample(c.position, groundNormal, blocked ? NavMapSample::Blocked : NavMapSample::Free));
        }
    }

    // lowest first (stable: equal heights keep the ray's order)
    for (int i = 1; i < samples.Size(); i++)
    {
        for (int j = i; j > 0 && samples[j].position.y < samples[j - 1].position.y; j--)
        {
            const NavMapSample tmp = samples[j];
            samples[j] = samples[j - 1];
            samples[j - 1] = tmp;
        }
    }
    // one floor seen twice (two touching surfaces, a mesh seam) is one sample: the lowest
    int kept = 0;
    // Each sample is compared with the last one kept, not with its direct predecessor: heights 0,
    // 0.2 and 0.4 keep 0 and 0.4. As kept stays below i, the copy never overwrites a sample still
    // to be read.
    for (int i = 1; i < samples.Size(); i++)
    {
        if (samples[i].position.y - samples[kept].position.y >= MinFloorDistance)
        {
            samples[++kept] = samples[i];
        }
    }
    // An empty array leaves kept at 0, and nothing is erased.
    while (samples.Size() > kept + 1)
    {
        samples.Erase(samples.Size() - 1);
    }
}

bool NavMapProber::IsLinkClear(const vector3& a, const vector3& b)
{
    const vector3 up(0.0f, this->settings.groundClearance, 0.0f);
    const vector3 from = a + up;
    const vector3 to = b + up;
    Physics::ContactPoint contact;
    if (Physics::RayCheckClosestContact(from, to, this->probeFilter, contact))
    {
        return false;
    }
    // Both ends already include groundClearance, so the centre lies twice that plus 1 above the
    // middle of the floor points: 1.4 with the defaults, the sphere's lowest point then being 0.65
    // above it.
    const vector3 mid = (from + to) * 0.5f + vector3(0.0f, this->settings.groundClearance + 1.0f, 0.0f);
    return !this->SphereTouches(mid);
}
}
