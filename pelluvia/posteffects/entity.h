#pragma once
//------------------------------------------------------------------------------
//  PostEffects::Entity: one post-effect region of a level: a sphere or box
//  volume given by its world transform (the scale is its size), a complete
//  look (Params), a priority among overlapping regions and the time the blend
//  toward it takes. The default entity is never chosen by volume: it is the
//  look outside every region.
//
//  Life: created and filled by its owner -> AttachEntity (OnAttach loads the
//  sky texture) -> RemoveEntity (OnRemove gives it back) -> destroyed. An
//  entity must be removed before it dies. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "posteffects/params.h"
#include "util/zstring.h"

namespace PostEffects
{
class Entity : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Entity);

public:
    enum ShapeType
    {
        Sphere = 0,
        Box = 1,
    };

    Entity();
    // fatal while attached
    ~Entity() override;

    //--- virtual operations after the root's -----------------------------------------
    // fatal when attached already; loads the sky texture of the look
    virtual void OnAttach();
    // fatal when not attached; gives back the sky texture
    virtual void OnRemove();

    // "Sphere" or "Box"; any other name is fatal
    static ShapeType StringToShapeType(const zString& name);
    // whether StringToShapeType knows the name (case counts)
    static bool IsShapeTypeName(const zString& name);

    // the point, taken into the region's unit space, lies within the unit sphere or the
    // unit box centred on the origin; points on the surface are inside
    bool IsInside(const vector3& point) const;

    bool IsAttached() const;
    void SetPriority(int p);
    int GetPriority() const;
    void SetEnabled(bool b);
    bool IsEnabled() const;
    void SetDefaultEntity(bool b);
    bool IsDefaultEntity() const;
    void SetShapeType(ShapeType t);
    ShapeType GetShapeType() const;
    // also sets the inverse the inside test uses
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const;
    void SetFadeTime(float t);
    float GetFadeTime() const;
    // the look; a new sky texture name set here takes effect with the next attach
    Params& GetParams();
    const Params& GetParams() const;
    // a sky texture name other than the look's: the old texture is given back and the new one
    // loaded at once (fatal when it cannot be; empty: no sky); the same name changes nothing
    void SetSkyTexture(const zString& texture);
    // who the region belongs to, for the log line before a fatal sky texture (empty: nobody
    // is named)
    void SetName(const zString& n);
    const zString& GetName() const;

private:
    int priority;
    bool isAttached;
    bool enabled;
    bool isDefault;
    ShapeType shapeType;
    matrix44 transform;
    matrix44 invTransform;
    float fadeTime;
    Params params;
    zString name;
};

//------------------------------------------------------------------------------
inline bool Entity::IsAttached() const
{
    return this->isAttached;
}

inline void Entity::SetPriority(int p)
{
    this->priority = p;
}

inline int Entity::GetPriority() const
{
    return this->priority;
}

inline void Entity::SetEnabled(bool b)
{
    this->enabled = b;
}

inline bool Entity::IsEnabled() const
{
    return this->enabled;
}

inline void Entity::SetDefaultEntity(bool b)
{
    this->isDefault = b;
}

inline bool Entity::IsDefaultEntity() const
{
    return this->isDefault;
}

inline void Entity::SetShapeType(ShapeType t)
{
    this->shapeType = t;
}

inline Entity::ShapeType Entity::GetShapeType() const
{
    return this->shapeType;
}

inline const matrix44& Entity::GetTransform() const
{
    return this->transform;
}

inline void Entity::SetFadeTime(float t)
{
    this->fadeTime = t;
}

inline float Entity::GetFadeTime() const
{
    return this->fadeTime;
}

inline Params& Entity::GetParams()
{
    return this->params;
}

inline const Params& Entity::GetParams() const
{
    return this->params;
}

inline void Entity::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& Entity::GetName() const
{
    return this->name;
}
}
