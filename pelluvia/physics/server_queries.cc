//------------------------------------------------------------------------------
//  physics/server_queries.cc
//  The physics server's questions to the current level: rays, the closest
//  contact (also under the mouse), the entities in a box or a sphere, and a
//  point kept clear of the characters.
//------------------------------------------------------------------------------
#include "physics/server.h"

#include <cmath>

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "mathlib/line3.h"
#include "physics/boxshape.h"
#include "physics/charentity.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/sphereshape.h"

namespace Physics
{
namespace
{
// how far beyond the grown body a point is put, so that it is found outside it afterwards
const float ClearSlack = 1e-4f;

// moves p out of the character's body grown by margin (see ClearOfCharacters); false when p lay
// outside it
bool StepOutOf(const CharEntity* character, float margin, const vector3& view, vector3& p)
{
    const vector3 feet = character->GetTransform().translation();
    const float reach = character->GetRadius() + margin;
    const float top = feet.y + character->GetHeight() + margin;
    const vector3 off(p.x - feet.x, 0.0f, p.z - feet.z);
    if ((off.len() >= reach) || (p.y >= top) || (p.y <= feet.y - margin))
    {
        return false;
    }
    vector3 way(view.x, 0.0f, view.z);
    if (way.len() < ClearSlack)
    {
        way = (off.len() < ClearSlack) ? vector3(-1.0f, 0.0f, 0.0f) : off;
    }
    way.norm();
    if (dot(off, way) < 0.0f)
    {
        way = -way;
    }
    // the step along the way that brings p to the body's side: |off + step * way| = reach
    const float along = dot(off, way);
    const float step = -along + std::sqrt(along * along - (dot(off, off) - reach * reach));
    if ((top - p.y) < step)
    {
        p.y = top + ClearSlack;
    }
    else
    {
        p += way * (step + ClearSlack);
    }
    return true;
}
}

int Server::queryStamp = 0;

Ray* Server::CreateRay(const vector3& origin, const vector3& vec) const
{
    Ray* ray = Ray::Create();
    ray->SetOrigin(origin);
    ray->SetVector(vec);
    return ray;
}

//------------------------------------------------------------------------------
bool Server::RayCheck(const vector3& from, const vector3& dir, const FilterSet& excludeSet)
{
    z_assert(this->curLevel.isvalid());
    this->contactPoints.Clear();
    this->queryRay.SetOrigin(from);
    this->queryRay.SetVector(dir);
    this->queryRay.SetExcludeFilterSet(excludeSet);
    this->queryRay.DoRayCheck(matrix44(), this->contactPoints);
    return this->contactPoints.Size() > 0;
}

const ContactPoint* Server::GetClosestContact(const vector3& from, const vector3& dir, const FilterSet& excludeSet)
{
    this->RayCheck(from, dir, excludeSet);
    // a contact at the very end of the ray is not in front of it
    float closest = dir.len();
    const ContactPoint* result = 0;
    for (int i = 0; i < this->contactPoints.Size(); i++)
    {
        const float distance = (this->contactPoints[i].position - from).len();
        if (distance < closest)
        {
            closest = distance;
            result = &this->contactPoints[i];
        }
    }
    return result;
}

const ContactPoint* Server::GetClosestContactUnderMouse(const vector2& mousePos, float length,
                                                        const FilterSet& excludeSet)
{
    const line3 worldRay = zGfxServer2::Instance()->ComputeWorldMouseRay(mousePos, length);
    return this->GetClosestContact(worldRay.start(), worldRay.m, excludeSet);
}

//------------------------------------------------------------------------------
int Server::GetEntitiesInBox(const vector3& scale, const matrix44& m, const FilterSet& excludeSet,
                             zArray<Ptr<Entity>>& result)
{
    z_assert(scale.x >= 0 && scale.y >= 0 && scale.z >= 0);
    z_assert(this->GetLevel());
    // the box carries the size; its transform keeps the turn and the place. A row of no
    // scale has nothing to take away (and must not become infinite).
    matrix44 boxTransform = m;
    const float scales[3] = { scale.x, scale.y, scale.z };
    for (int row = 0; row < 3; row++)
    {
        if (scales[row] > 0.0f)
        {
            for (int col = 0; col < 3; col++)
            {
                boxTransform.m[row][col] /= scales[row];
            }
        }
    }
    Ptr<Shape> box = this->CreateBoxShape(boxTransform, MaterialTable::StringToMaterial("Wood"), scale);
    return this->GetEntitiesTouching(box, excludeSet, result);
}

int Server::GetEntitiesInSphere(const vector3& pos, float radius, const FilterSet& excludeSet,
                                zArray<Ptr<Entity>>& result)
{
    z_assert(radius >= 0.0f);
    z_assert(this->GetLevel());
    matrix44 m;
    m.translate(pos);
    Ptr<Shape> sphere = this->CreateSphereShape(m, MaterialTable::StringToMaterial("Wood"), radius);
    return this->GetEntitiesTouching(sphere, excludeSet, result);
}

int Server::GetEntitiesTouching(Shape* shape, const FilterSet& excludeSet, zArray<Ptr<Entity>>& result)
{
    const int sizeBefore = result.Size();
    this->contactPoints.Clear();
    // a shape that cannot attach (numbers that are not finite, logged there) touches nothing
    if (shape->Attach(this->GetOdeDynamicSpaceId()))
    {
        shape->Collide(excludeSet, this->contactPoints);
        shape->Detach();
    }
    // a shape of an entity gives one contact each; the entity is listed at its first
    queryStamp++;
    for (int i = 0; i < this->contactPoints.Size(); i++)
    {
        Entity* entity = this->contactPoints[i].GetEntity();
        if (entity && (entity->GetQueryStamp() != queryStamp))
        {
            entity->SetQueryStamp(queryStamp);
            result.Append(entity);
        }
    }
    return result.Size() - sizeBefore;
}

//------------------------------------------------------------------------------
//  Stepping out of one body can step into another standing close by: the
//  characters are gone through again while the point still moves, a few
//  rounds at most (where they crowd it round, it stays where the last step put
//  it).
//------------------------------------------------------------------------------
vector3 Server::ClearOfCharacters(const vector3& point, float margin, const vector3& view) const
{
    z_assert(margin >= 0.0f);
    vector3 clear = point;
    const Level* level = this->GetLevel();
    if (0 == level)
    {
        return clear;
    }
    const int maxRounds = 4;
    bool moved = true;
    for (int round = 0; moved && (round < maxRounds); round++)
    {
        moved = false;
        for (int i = 0; i < level->GetNumEntities(); i++)
        {
            const Entity* entity = level->GetEntityAt(i);
            if (entity->IsA(CharEntity::RTTI) && StepOutOf(static_cast<const CharEntity*>(entity), margin, view, clear))
            {
                moved = true;
            }
        }
    }
    return clear;
}
}
