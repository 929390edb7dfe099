#pragma once
//------------------------------------------------------------------------------
//  Graphics::Server: the framework's graphics world server.
//
//  Opens the engine's graphics, scene and video servers, owns the graphics
//  resource manager and the animation table, holds the level that is
//  rendered, and draws one frame for the game state in three calls:
//  BeginRender (visibility and scene begin; false skips the frame), Render,
//  EndRender (present, capture, frame id). It publishes the visibility
//  counters of each frame as the watched values "pelluShapesVisible" ...
//  "pelluCellsVisibleLight" and carries the graphics time that the graphics
//  entities read.
//
//  The cell tree and the entities read the clock, frame id and camera and
//  report their counts through Graphics::ServerLink; the server, as the
//  owner of the frame, keeps that link in step with itself.
//
//  A singleton created and opened by the application after it copied in the
//  display mode, render path and feature set; the resource manager and the
//  animation table are reached through their own Instance. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "foundation/rtti.h"
#include "gfx2/zdisplaymode2.h"
#include "graphics/serverlink.h"
#include "misc/zwatched.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Graphics
{
class AnimTable;
class CameraEntity;
class Level;
class ResourceManager;

class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // fatal when a graphics server exists already; binds the counters (a kernel must exist)
    Server();
    // fatal while open or while a level is set
    ~Server() override;
    // fatal when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- settings copied in before Open --------------------------------------------------
    void SetDisplayMode(const zDisplayMode2& mode);
    const zDisplayMode2& GetDisplayMode() const;
    // handed to the engine scene server when not empty
    void SetRenderPath(const zString& path);
    const zString& GetRenderPath() const;
    // a feature-set name ("dx9" ...) the engine must use; empty leaves its own choice
    void SetFeatureSet(const zString& name);
    const zString& GetFeatureSet() const;

    //--- life ----------------------------------------------------------------------------
    // opens the engine's servers and the resource manager, loads the animation table when
    // its file exists and draws one black frame; fatal when the scene server does not open
    bool Open();
    // lets the level go, runs "OnGraphicsShutdown" and closes what Open opened
    void Close();
    bool IsOpen() const;

    //--- level ------------------------------------------------------------------------------
    // the level that is rendered (null: none); nothing is activated or deactivated
    void SetLevel(Level* level);
    // null when none
    Level* GetLevel() const;
    // the level's current camera, null without a level
    CameraEntity* GetCamera() const;

    //--- frame -------------------------------------------------------------------------------
    // the engine window's messages; false once the window was closed
    bool Trigger();
    // false (no frame) while the engine is in dialog-box mode or the level cannot begin;
    // fatal without a level
    bool BeginRender();
    void Render();
    // presents, captures and takes the engine's frame counter
    void EndRender();
    // the level's debug boxes, between Render and EndRender
    void RenderDebug();

    //--- clock, written by the system time source ----------------------------------------
    void SetTime(double t);
    double GetTime() const;
    void SetFrameTime(double t);
    double GetFrameTime() const;
    // the engine frame counter as of the last EndRender
    int GetFrameId() const;

    //--- statistics --------------------------------------------------------------------------
    void CountVisitedCell(int linkType);
    void CountOutsideCell(int linkType);
    void CountVisibleCell(int linkType);
    void CountLinkedEntity(int entityType, int linkType);
    // the counter's value as published for this frame
    int GetCounter(ServerLink::Counter c);

    //--- per-class visibility limits (nothing fills them: every class gets the defaults) ----
    float GetMaxVisibleDistance(const Foundation::Rtti* rtti) const;
    float GetMinVisibleSize(const Foundation::Rtti* rtti) const;

private:
    // every counter back to 0, here and in the link
    void ResetCounters();
    // the link's counts of this frame into the watched values
    void PublishCounters();

    static Server* Singleton;

    Ptr<ResourceManager> resourceManager;
    zDisplayMode2 displayMode;
    bool isOpen;
    Ptr<Level> curLevel;
    Ptr<AnimTable> animTable;
    int frameId;
    zString renderPath;
    zString featureSet;
    double time;
    double frameTime;
    zDictionary<const Foundation::Rtti*, float> maxVisibleDistances;
    zDictionary<const Foundation::Rtti*, float> minVisibleSizes;
    zWatched counters[ServerLink::NumCounters];  // in the link's counter order
};

//------------------------------------------------------------------------------
inline void Server::SetDisplayMode(const zDisplayMode2& mode)
{
    this->displayMode = mode;
}

inline const zDisplayMode2& Server::GetDisplayMode() const
{
    return this->displayMode;
}

inline void Server::SetRenderPath(const zString& path)
{
    this->renderPath = path;
}

inline const zString& Server::GetRenderPath() const
{
    return this->renderPath;
}

inline void Server::SetFeatureSet(const zString& name)
{
    this->featureSet = name;
}

inline const zString& Server::GetFeatureSet() const
{
    return this->featureSet;
}

inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline double Server::GetTime() const
{
    return this->time;
}

inline void Server::SetFrameTime(double t)
{
    this->frameTime = t;
}

inline double Server::GetFrameTime() const
{
    return this->frameTime;
}

inline int Server::GetFrameId() const
{
    return this->frameId;
}
}
