#pragma once
//------------------------------------------------------------------------------
//  PostEffects::Server: gives each region of a level its own look. Each frame
//  it finds the post-effect entity that contains the point of interest (the
//  camera focus entity's position), blends the look in effect toward that
//  entity's look over the entity's fade time, and hands the result to the
//  renderer: the global shader variables of the post pass, the global light
//  entity's colours and direction, and the sky entities' shader parameters,
//  where the old and the new sky texture are cross-faded.
//
//  While a blend runs a change of region is not looked at; the frame after
//  it ends starts the next one. The first frame after Open completes its
//  blend at once, so a level starts with the look of the region it starts in.
//  With no region at all (a level without any, after one with them) the
//  global variables go back to the neutral look, the render path's own
//  defaults: a garden's fog must not stay in the cottage. The level's light
//  and sky entities are left as their own level made them.
//
//  Close also clears the sky textures from the sky entities, which may
//  outlive the server and must not point at textures it gave back.
//
//  Created, opened, driven and closed by the post-effect manager; the system
//  time source writes its time. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "gfx2/ztexture2.h"
#include "graphics/entity.h"
#include "graphics/lightentity.h"
#include "kernel/zref.h"
#include "mathlib/vector3.h"
#include "posteffects/entity.h"
#include "posteffects/params.h"
#include "util/zarray.h"
#include "variable/zvariable.h"

namespace PostEffects
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // fatal when one exists already
    Server();
    // close it first
    ~Server() override;
    // fatal when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- life --------------------------------------------------------------------------
    // looks up the shader variables and loads the white texture that stands in for a
    // missing sky (fatal when it cannot be loaded)
    void Open();
    // removes every entity, drops the light and the sky entities and the white texture
    void Close();
    bool IsOpen() const;
    // chooses the region, blends toward it and applies the look; once per frame
    void OnFrame();

    //--- entities ----------------------------------------------------------------------------
    // appends it (attach order breaks ties of priority); a default entity becomes the default
    void AttachEntity(Entity* entity);
    // fatal when not attached; removing the blend target stops the blend
    void RemoveEntity(Entity* entity);
    const zArray<Ptr<Entity>>& GetEntities() const;
    Entity* GetDefaultEntity() const;
    Entity* GetBlendTargetEntity() const;
    bool IsBlending() const;

    //--- what the look is applied to, and where it is measured -------------------------------
    void SetPointOfInterest(const vector3& p);
    const vector3& GetPointOfInterest() const;
    // may be null: then no light receives the light parameters
    void SetGlobalLightEntity(Graphics::LightEntity* light);
    Graphics::LightEntity* GetGlobalLightEntity() const;
    void SetSkyEntities(const zArray<Ptr<Graphics::Entity>>& entities);
    const zArray<Ptr<Graphics::Entity>>& GetSkyEntities() const;

    //--- time ----------------------------------------------------------------------------------
    void SetTime(double t);
    double GetTime() const;

    // the look in effect
    const Params& GetCurrentParams() const;
    // the texture that stands in for a missing sky; null while closed
    zTexture2* GetWhiteTexture() const;

private:
    // the shader variables the look writes, in the order of their handles
    enum Variable
    {
        Saturation = 0,
        Balance,
        HdrBloomScale,
        HdrBloomColor,
        HdrBrightPassThreshold,
        FogColor,
        FogDistances,
        CameraFocus,
        NumVariables,
    };

    // the enabled region of the highest priority, first attached among equals, that holds
    // the point of interest; else the default entity (may be null)
    Entity* FindTargetEntity() const;
    void BeginBlend(Entity* target);
    void BlendStep();
    // the target's look, at once
    void ApplyTarget();
    // the light direction a target gives: a box keeps the default entity's
    const matrix44& TargetLightTransform() const;
    void ApplyToRenderer();
    // the post pass's global variables from a look
    void ApplyVariables(const Params& p);
    // a level without regions gets the render path's own neutral look back, once
    void ApplyNeutralLook();

    static Server* Singleton;

    bool isOpen;
    bool firstFrame;
    bool isBlending;
    // the global variables hold a region's look (not the neutral one)
    bool lookApplied;
    double time;
    zArray<Ptr<Entity>> entities;
    Ptr<Entity> defaultEntity;
    vector3 pointOfInterest;
    double blendEndTime;
    Ptr<Entity> blendTargetEntity;
    Ptr<Graphics::LightEntity> globalLightEntity;
    zArray<Ptr<Graphics::Entity>> skyEntities;
    Params current;
    zRef<zTexture2> refWhiteTexture;
    zVariable::Handle variables[NumVariables];
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline const zArray<Ptr<Entity>>& Server::GetEntities() const
{
    return this->entities;
}

inline Entity* Server::GetDefaultEntity() const
{
    return this->defaultEntity.get_unsafe();
}

inline Entity* Server::GetBlendTargetEntity() const
{
    return this->blendTargetEntity.get_unsafe();
}

inline bool Server::IsBlending() const
{
    return this->isBlending;
}

inline void Server::SetPointOfInterest(const vector3& p)
{
    this->pointOfInterest = p;
}

inline const vector3& Server::GetPointOfInterest() const
{
    return this->pointOfInterest;
}

inline void Server::SetGlobalLightEntity(Graphics::LightEntity* light)
{
    this->globalLightEntity = light;
}

inline Graphics::LightEntity* Server::GetGlobalLightEntity() const
{
    return this->globalLightEntity.get_unsafe();
}

inline void Server::SetSkyEntities(const zArray<Ptr<Graphics::Entity>>& entities)
{
    this->skyEntities = entities;
}

inline const zArray<Ptr<Graphics::Entity>>& Server::GetSkyEntities() const
{
    return this->skyEntities;
}

inline void Server::SetTime(double t)
{
    this->time = t;
}

inline double Server::GetTime() const
{
    return this->time;
}

inline const Params& Server::GetCurrentParams() const
{
    return this->current;
}

inline zTexture2* Server::GetWhiteTexture() const
{
    return this->refWhiteTexture.get_unsafe();
}
}
