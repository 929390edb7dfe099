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

// The ways that move p out of the character's body grown by margin (see ClearOfCharacters), the
// one to take first at ways[0]: along the level part of view (onwards where it leads away from
// the body's axis, back where it leads towards it), or up over its head where that is shorter;
// then the other of the two, then the other way along the view, through the body. Their number
// (3), or 0 when p lies outside the body.
int WaysOutOf(const CharEntity* character, float margin, const vector3& view, const vector3& p, vector3 ways[3])
{
    const vector3 feet = character->GetTransform().translation();
    const float reach = character->GetRadius() + margin;
    const float top = feet.y + character->GetHeight() + margin;
    const vector3 off(p.x - feet.x, 0.0f, p.z - feet.z);
    if ((off.len() >= reach) || (p.y >= top) || (p.y <= feet.y - margin))
    {
        return 0;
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
    // the steps along the way and against it that bring p to the body's side:
    // |off + step * way| = reach
    const float along = dot(off, way);
    const float root = std::sqrt(along * along - (dot(off, off) - reach * reach));
    const float onwards = -along + root;
    const float backwards = along + root;
    const vector3 level = p + way * (onwards + ClearSlack);
    const vector3 over(p.x, top + ClearSlack, p.z);
    const bool overFirst = (top - p.y) < onwards;
    ways[0] = overFirst ? over : level;
    ways[1] = overFirst ? level : over;
    ways[2] = p - way * (backwards + ClearSlack);
    return 3;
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
//  it). A way out that passes the level's fixed shapes (its walls, floors and
//  ceilings, which have no body) within margin would show the world from
//  behind them: the next way is taken, and where every way does, the point
//  stays inside the body, within the room.
//------------------------------------------------------------------------------
vector3 Server::ClearOfCharacters(const vector3& point, float margin, const vector3& view)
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
            vector3 ways[3];
            const int count =
                entity->IsA(CharEntity::RTTI) ? WaysOutOf(static_cast<const CharEntity*>(entity), margin, view, clear, ways) : 0;
            for (int w = 0; w < count; w++)
            {
                if (this->IsFixedWayClear(clear, ways[w], margin))
                {
                    clear = ways[w];
                    moved = true;
                    break;
                }
            }
        }
    }
    return clear;
}

//------------------------------------------------------------------------------
//  The ray goes on by margin past the end, where the near plane will lie.
//  Probes and triggers are shapes without a body too, but nothing one sees
//  and nothing that bounds a room.
//------------------------------------------------------------------------------
bool Server::IsFixedWayClear(const vector3& from, const vector3& to, float margin)
{
    vector3 way = to - from;
    const float length = way.len();
    if (length <= 0.0f)
    {
        return true;
    }
    way *= (length + margin) / length;
    FilterSet unseen;
    unseen.AddMaterialType(MaterialTable::StringToMaterial("Probe"));
    unseen.AddMaterialType(MaterialTable::StringToMaterial("Trigger"));
    this->RayCheck(from, way, unseen);
    for (int i = 0; i < this->contactPoints.Size(); i++)
    {
        if (0 == this->contactPoints[i].rigidBodyId)
        {
            return false;
        }
    }
    return true;
}
}
