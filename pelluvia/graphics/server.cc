/*
 * Brings the graphics side up and down and runs each frame of the current level. Open passes the
 * stored settings to the engine before it opens the scene server, so they must be set by then. A
 * frame is BeginRender, then Render and EndRender only if it returned true. Clock, frame id and
 * level are held here and copied to ServerLink on each change, while counts travel the other way:
 * they add up in the link and PublishCounters copies them into the watched values.
 */
#include "graphics/server.h"

#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/animtable.h"
#include "graphics/cameraentity.h"
#include "graphics/level.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "kernel/zarg.h"
#include "kernel/zlog.h"
#include "misc/zcaptureserver.h"
#include "scene/zsceneserver.h"
#include "video/zvideoserver.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::Server, "Graphics::Server", Foundation::RefCounted);

namespace Graphics
{
Server* Server::Singleton = 0;

namespace
{
const char* const AnimTablePath = "data:tables/anims.xml";

// the watched value of each counter of the link, in its order
const char* const CounterNames[ServerLink::NumCounters] = {
    "pelluShapesVisible",      "pelluLightVisible",      "pelluShapesLit",
    "pelluCellsVisitedCamera", "pelluCellsVisitedLight", "pelluCellsOutsideCamera",
    "pelluCellsOutsideLight",  "pelluCellsVisibleCamera", "pelluCellsVisibleLight",
};
}

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    frameId(0),
    time(0.0),
    frameTime(0.0)
{
    z_assert(0 == Singleton);
    Singleton = this;
    for (int i = 0; i < ServerLink::NumCounters; i++)
    {
        // The same index picks the name here and the link's counter in PublishCounters, so a
        // counter added to or moved in ServerLink needs the same change in CounterNames, or values
        // show up under the wrong name.
        this->counters[i].Initialize(CounterNames[i], zArg::Int);
    }
}

//------------------------------------------------------------------------------
Server::~Server()
{
    z_assert(!this->isOpen);
    z_assert(this->curLevel == 0);
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->isOpen);
    zFileServer2* fileServer = zFileServer2::Instance();
    Foundation::Server* foundation = Foundation::Server::Instance();
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    zSceneServer* sceneServer = zSceneServer::Instance();

    // Set ahead of the steps below, so that whatever they call, the startup script hook included,
    // finds the server open and passes the check in SetLevel.
    this->isOpen = true;
    // the level and its entities read the clock and frame id through the link from now on
    ServerLink::SetTime(this->time);
    ServerLink::SetFrameId(this->frameId);
    this->resourceManager = ResourceManager::Create();
    this->resourceManager->Open();

    if (this->featureSet.IsValid())
    {
        const int featureSetOverride = zGfxServer2::StringToFeatureSet(this->featureSet.Get());
        gfxServer->SetFeatureSetOverride(featureSetOverride);
        // The number is turned back into a name, so the log shows what the engine made of the
        // setting rather than the text that was put in.
        LogPrintf("zGfxServer2: set feature set override to '%s'\n", zGfxServer2::FeatureSetToString(featureSetOverride));
    }
    gfxServer->SetDisplayMode(this->displayMode);
    foundation->RunScriptHook("OnGraphicsStartup", false);
    if (this->renderPath.IsValid())
    {
        sceneServer->SetRenderPathFilename(this->renderPath);
    }
    // each render context is lit only by the lights the cell tree linked to it
    sceneServer->SetObeyLightLinks(true);
    if (!sceneServer->Open())
    {
        FatalError("Graphics::Server::Startup: Failed to open zSceneServer!");
    }
    zVideoServer::Instance()->Open();

    if (fileServer->FileExists(AnimTablePath))
    {
        this->animTable = AnimTable::Create();
        this->animTable->SetFilename(AnimTablePath);
        this->animTable->Open();
    }
    else
    {
        LogPrintf("Graphics::Server::Open(): Warning, data:tables/anims.xml doesn't exist!\n");
    }

    // the window shows black, not what the desktop left in it, until the first level frame
    if (gfxServer->BeginFrame())
    {
        if (gfxServer->BeginScene())
        {
            gfxServer->Clear(7, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
            gfxServer->EndScene();
        }
        // Presenting and ending belong to BeginFrame, not to BeginScene, so they run even when the
        // scene did not begin and nothing was cleared.
        gfxServer->PresentScene();
        gfxServer->EndFrame();
    }
    // There is no failing return: a scene server that does not open ends in FatalError, and a
    // missing animation table is only logged.
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->isOpen);
    // Must come before isOpen is cleared, because SetLevel checks it. The shutdown hook below
    // therefore runs with no level set, here or in the link.
    this->SetLevel(0);
    Foundation::Server::Instance()->RunScriptHook("OnGraphicsShutdown", false);
    // a table whose file did not load stayed closed and has nothing to close
    if (this->animTable.isvalid() && this->animTable->IsOpen())
    {
        this->animTable->Close();
    }
    zVideoServer::Instance()->Close();
    zSceneServer::Instance()->Close();
    // The manager asserts that no resource is still handed out, so the level, its entities and the
    // shutdown hook must have given theirs back by now.
    this->resourceManager->Close();
    this->resourceManager = 0;
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::SetLevel(Level* level)
{
    z_assert(this->isOpen);
    this->curLevel = level;
    ServerLink::SetLevel(level);
}

//------------------------------------------------------------------------------
Level* Server::GetLevel() const
{
    // No level is a normal answer here, so the pointer is returned unchecked and may be null.
    return this->curLevel.get_unsafe();
}

//------------------------------------------------------------------------------
CameraEntity* Server::GetCamera() const
{
    return this->curLevel.isvalid() ? this->curLevel->GetCamera() : 0;
}

//------------------------------------------------------------------------------
bool Server::Trigger()
{
    return zGfxServer2::Instance()->Trigger();
}

//------------------------------------------------------------------------------
bool Server::BeginRender()
{
    z_assert(this->isOpen);
    z_assert(this->curLevel != 0);
    // the engine's own frame-skipping flag; the display mode's dialog-box setting is a
    // window style and does not stop rendering
    if (zGfxServer2::Instance()->InDialogBoxMode())
    {
        return false;
    }
    // A frame skipped for dialog-box mode has returned already, so its watched values still show
    // the last frame that got this far.
    this->ResetCounters();
    const bool begun = this->curLevel->BeginRender();
    // Published before the result is looked at, so the counts of a level that could not begin are
    // visible too.
    this->PublishCounters();
    if (!begun)
    {
        // The level's frame is closed here because the caller skips EndRender after false. Nothing
        // is presented or captured, and the frame id stays as it was.
        this->curLevel->EndRender();
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
void Server::Render()
{
    this->curLevel->Render();
    // Takes in whatever was counted in the link while the level rendered, on top of the counts
    // published by BeginRender.
    this->PublishCounters();
}

//------------------------------------------------------------------------------
void Server::EndRender()
{
    this->curLevel->EndRender();
    zSceneServer::Instance()->PresentScene();
    zCaptureServer::Instance()->Trigger();
    // Read last, after presenting, so the level draws its whole frame under the id stored by the
    // EndRender before it.
    this->frameId = zGfxServer2::Instance()->GetFrameId();
    ServerLink::SetFrameId(this->frameId);
}

//------------------------------------------------------------------------------
void Server::RenderDebug()
{
    this->curLevel->RenderDebug();
}

//------------------------------------------------------------------------------
void Server::SetTime(double t)
{
    this->time = t;
    // Both copies are written together; entities read the link's, so setting only the member would
    // leave them on the old time.
    ServerLink::SetTime(t);
}

//------------------------------------------------------------------------------
void Server::CountVisitedCell(int linkType)
{
    // The link does the counting and the watched values follow at once: if the link goes from 4 to
    // 5, publishing writes 5. The three methods below work the same way.
    ServerLink::CountVisitedCell(linkType);
    this->PublishCounters();
}

void Server::CountOutsideCell(int linkType)
{
    ServerLink::CountOutsideCell(linkType);
    this->PublishCounters();
}

void Server::CountVisibleCell(int linkType)
{
    ServerLink::CountVisibleCell(linkType);
    this->PublishCounters();
}

void Server::CountLinkedEntity(int entityType, int linkType)
{
    ServerLink::CountLinkedEntity(entityType, linkType);
    this->PublishCounters();
}

//------------------------------------------------------------------------------
int Server::GetCounter(ServerLink::Counter c)
{
    // Reads the published value, not the link's. A count reported straight to ServerLink appears
    // here only after the next publish. The index is not checked, so NumCounters itself must not
    // be passed.
    return this->counters[c].GetI();
}

//------------------------------------------------------------------------------
void Server::ResetCounters()
{
    // The link has to be cleared as well, or the next PublishCounters would bring the old totals
    // back.
    ServerLink::ResetCounters();
    for (int i = 0; i < ServerLink::NumCounters; i++)
    {
        this->counters[i].SetI(0);
    }
}

//------------------------------------------------------------------------------
void Server::PublishCounters()
{
    for (int i = 0; i < ServerLink::NumCounters; i++)
    {
        // Writes the running total instead of adding to it, so publishing several times in a frame
        // counts nothing twice.
        this->counters[i].SetI(ServerLink::GetCounter(static_cast<ServerLink::Counter>(i)));
    }
}

//------------------------------------------------------------------------------
float Server::GetMaxVisibleDistance(const Foundation::Rtti* rtti) const
{
    // The lookup is by the exact class: an entry for a base class does not reach classes derived
    // from it, which get the default of 10000.
    const int index = this->maxVisibleDistances.FindIndex(rtti);
    return (-1 == index) ? 10000.0f : this->maxVisibleDistances.ValueAtIndex(index);
}

//------------------------------------------------------------------------------
float Server::GetMinVisibleSize(const Foundation::Rtti* rtti) const
{
    const int index = this->minVisibleSizes.FindIndex(rtti);
    // Without an entry the limit is 0, so no size of zero or more falls below it.
    return (-1 == index) ? 0.0f : this->minVisibleSizes.ValueAtIndex(index);
}
}
