#pragma once
//------------------------------------------------------------------------------
//  Graphics::Entity: one visible thing of a graphics level as the renderer
//  sees it: a named scene resource instanced through an engine render context,
//  a world transform and box, a place in the level's cell tree, and the links
//  that each frame's visibility pass gives it to the camera that sees it and
//  the lights that touch it.
//
//  Life: created (inactive, in no cell) -> names and flags set by the owner ->
//  Level::AttachEntity (distance limits, OnActivate, placed in a cell) -> per
//  frame links rebuilt by the visibility pass, then OnRenderBefore and Render
//  while camera-linked -> Level::RemoveEntity (out of its cell, OnDeactivate)
//  -> destroyed. SetTransform may come at any time and re-places the entity.
//
//  The base class is a plain static shape; character, camera and light
//  entities derive from it. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "game/timesource.h"
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "scene/zrendercontext.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

namespace Graphics
{
class CameraEntity;
class Cell;
class Resource;

class Entity : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Entity);

public:
    // what an entity is to the visibility pass
    enum Type
    {
        Shape = 0,   // every entity that is neither light nor camera
        Light = 1,
        Camera = 2,

        NumTypes = 3
    };
    // the two kinds of links; also the index into the link arrays
    enum LinkType
    {
        CameraLink = 0,  // the entity is seen by a camera
        LightLink = 1,   // the entity is touched by a light

        NumLinkTypes = 2
    };
    // where a box lies as seen by an observer
    enum ClipStatus
    {
        InvalidClipStatus = 0,  // not known yet
        Inside = 1,
        Outside = 2,
        Clipped = 3
    };

    // inactive, visible, in no cell, identity transform; both render contexts get the local
    // variables "time" (0.0), "one" (1.0) and "wind" (1.0, 0.0, 0.0, 0.5)
    Entity();
    // fatal while in a cell; deactivates when still active and unloads what it still holds
    ~Entity() override;

    //--- virtual operations, in this order --------------------------------------------
    // Shape for the base class
    virtual int GetType() const;
    // resets the clock, loads the resource (not for cameras) and marks the entity active;
    // fatal when active already
    virtual void OnActivate();
    // empties the links, gives the resources back to the resource manager, marks the entity
    // inactive; fatal when not active
    virtual void OnDeactivate();
    // the cell's pool now holds the entity; fatal when c is null or the entity is in a cell
    virtual void OnAttachToCell(Cell* c);
    // the entity left its cell's pool: forgets the cell and empties both link arrays
    virtual void OnRemoveFromCell();
    // once per frame for camera-linked entities, before any of them renders
    virtual void OnRenderBefore();
    // the camera forwards it to its links; the level's frame does not call it
    virtual void OnRenderAfter();
    // attaches the render contexts to the engine scene server
    virtual void Render();
    // draws the global box in the colour of the entity's cell
    virtual void RenderDebug();
    // stores the world transform and re-places the entity in the cell tree
    virtual void SetTransform(const matrix44& m);
    // where box lies against this entity's global box: Inside, Clipped or Outside
    virtual int GetBoxClipStatus(const bbox3& box);
    // the entity is near enough to the current camera and large enough on the screen
    virtual bool TestLodVisibility();
    // loads the resource (and the shadow resource) through the resource manager once
    virtual void ValidateResource();
    // stores the flag only
    virtual void SetActiveFlag(bool b);
    // writes transform and clock into the render contexts before they render
    virtual void UpdateRenderContextVariables();
    // recomputes the global box from the local box; fatal unless it is marked dirty
    virtual void UpdateGlobalBox();

    //--- set before activation by the owner ---------------------------------------------
    // a category, a slash and an object name, optionally further child names
    void SetResourceName(const zString& name);
    const zString& GetResourceName() const;
    // optional second resource drawn as the entity's shadow
    void SetShadowResourceName(const zString& name);
    const zString& GetShadowResourceName() const;
    // a hidden entity gets no links and renders nothing
    void SetVisible(bool b);
    bool GetVisible() const;
    // when set, the shadow-extended box is the global box itself
    void SetNoShadowExtension(bool b);
    bool GetNoShadowExtension() const;
    // the clock's time source; not owned: time sources outlive the levels (null: the
    // graphics server's time scaled by the time factor)
    void SetTimeSource(Game::TimeSource* source);
    Game::TimeSource* GetTimeSource() const;
    // speed of the clock when there is no time source
    void SetTimeFactor(float f);
    float GetTimeFactor() const;
    // set by the level when it attaches the entity
    void SetMaxVisibleDistance(float d);
    float GetMaxVisibleDistance() const;
    void SetMinVisibleSize(float s);
    float GetMinVisibleSize() const;

    //--- state ---------------------------------------------------------------------------
    bool IsActive() const;
    // the cell whose pool holds the entity, null when none; owned by the cell tree
    Cell* GetCell() const;
    const matrix44& GetTransform() const;
    // the box in model space, from the resource's node
    const bbox3& GetLocalBox() const;
    // the global box, recomputed first when dirty
    const bbox3& GetBox();
    // null until activation loaded it
    Resource* GetResource() const;
    Resource* GetShadowResource() const;
    zRenderContext& GetRenderContext();
    zRenderContext& GetShadowRenderContext();
    // sets or clears flag in the render context, and in the shadow render context when it has
    // a root node
    void SetRenderFlag(int flag, bool on);

    //--- links, rebuilt by every frame's visibility pass ------------------------------------
    // fatal for null
    void AddLink(int linkType, Entity* entity);
    void ClearLinks(int linkType);
    int GetNumLinks(int linkType) const;
    // fatal for an empty slot
    Entity* GetLinkAt(int linkType, int index) const;

    //--- clock -------------------------------------------------------------------------------
    // seconds since activation, never negative
    double GetTime() const;
    // the clock starts again at 0
    void ResetTime();

    //--- boxes --------------------------------------------------------------------------------
    // the global box swept away from the shadow-casting lights that touch the entity; computed
    // at most once per graphics frame and camera
    const bbox3& GetShadowBox();
    // re-places the entity in the cell tree after a transform change (nothing outside a cell)
    void UpdateCell();

protected:
    // writes the world transform and the clock's time t into one render context
    void UpdateTimeVariable(zRenderContext& context, float t);

    bool active;
    bool visible;
    bool globalBoxDirty;
    bool noShadowExtension;
    Cell* cell;  // not owned: the cell holds the entity
    zString resourceName;
    zString shadowResourceName;
    Ptr<Resource> resource;
    Ptr<Resource> shadowResource;
    bbox3 localBox;
    bbox3 globalBox;
    bbox3 shadowBox;
    int shadowBoxFrameId;
    const CameraEntity* shadowBoxCamera;  // not owned: only compared, never followed
    zVariable::Handle timeVarHandle;
    zVariable::Handle oneVarHandle;
    zVariable::Handle windVarHandle;
    zRenderContext renderContext;
    zRenderContext shadowRenderContext;
    matrix44 transform;
    double timeOffset;
    float timeFactor;
    Ptr<Game::TimeSource> timeSource;
    float maxVisibleDistance;
    float minVisibleSize;
    zFixedArray<zArray<Ptr<Entity>>> linkArray;  // index: link type

private:
    // gives a loaded resource back: its node forgets context, the manager unloads it
    void ReleaseResource(Ptr<Resource>& res, zRenderContext& context);
    // loads name through the resource manager and sets context up with its node
    void LoadResource(const zString& name, Ptr<Resource>& res, zRenderContext& context);

};

//------------------------------------------------------------------------------
inline void Entity::SetResourceName(const zString& name)
{
    this->resourceName = name;
}

inline const zString& Entity::GetResourceName() const
{
    return this->resourceName;
}

inline void Entity::SetShadowResourceName(const zString& name)
{
    this->shadowResourceName = name;
}

inline const zString& Entity::GetShadowResourceName() const
{
    return this->shadowResourceName;
}

inline void Entity::SetVisible(bool b)
{
    this->visible = b;
}

inline bool Entity::GetVisible() const
{
    return this->visible;
}

inline void Entity::SetNoShadowExtension(bool b)
{
    this->noShadowExtension = b;
}

inline bool Entity::GetNoShadowExtension() const
{
    return this->noShadowExtension;
}

inline void Entity::SetTimeSource(Game::TimeSource* source)
{
    this->timeSource = source;
}

inline Game::TimeSource* Entity::GetTimeSource() const
{
    return this->timeSource.get_unsafe();
}

inline void Entity::SetTimeFactor(float f)
{
    this->timeFactor = f;
}

inline float Entity::GetTimeFactor() const
{
    return this->timeFactor;
}

inline void Entity::SetMaxVisibleDistance(float d)
{
    this->maxVisibleDistance = d;
}

inline float Entity::GetMaxVisibleDistance() const
{
    return this->maxVisibleDistance;
}

inline void Entity::SetMinVisibleSize(float s)
{
    this->minVisibleSize = s;
}

inline float Entity::GetMinVisibleSize() const
{
    return this->minVisibleSize;
}

inline bool Entity::IsActive() const
{
    return this->active;
}

inline Cell* Entity::GetCell() const
{
    return this->cell;
}

inline const matrix44& Entity::GetTransform() const
{
    return this->transform;
}

inline const bbox3& Entity::GetLocalBox() const
{
    return this->localBox;
}

inline zRenderContext& Entity::GetRenderContext()
{
    return this->renderContext;
}

inline zRenderContext& Entity::GetShadowRenderContext()
{
    return this->shadowRenderContext;
}

inline void Entity::AddLink(int linkType, Entity* entity)
{
    z_assert(entity);
    this->linkArray[linkType].Append(entity);
}

inline void Entity::ClearLinks(int linkType)
{
    this->linkArray[linkType].Clear();
}

inline int Entity::GetNumLinks(int linkType) const
{
    return this->linkArray[linkType].Size();
}

inline Entity* Entity::GetLinkAt(int linkType, int index) const
{
    z_assert(linkArray[linkType][index] != 0);
    return this->linkArray[linkType][index].get_unsafe();
}
}
