#pragma once
//------------------------------------------------------------------------------
//  Graphics::ServerLink: what the cell tree and the graphics entities read
//  from the graphics server (its clock, frame id, current camera and per-class
//  visibility limits) and report to it (the per-frame visibility counters).
//
//  The level and the entities reach the server only through these calls, so
//  they build and run before and without it: until a server is joined here,
//  the values come from the link's own state, which the owner of the frame
//  (or a test) sets.
//------------------------------------------------------------------------------
#include "foundation/rtti.h"

namespace Graphics
{
class CameraEntity;
class Level;

class ServerLink
{
public:
    // the visibility counters, in the order the server binds them
    enum Counter
    {
        ShapesVisible = 0,
        LightVisible,
        ShapesLit,
        CellsVisitedCamera,
        CellsVisitedLight,
        CellsOutsideCamera,
        CellsOutsideLight,
        CellsVisibleCamera,
        CellsVisibleLight,

        NumCounters
    };

    //--- read by the level and the entities ------------------------------------------------
    // graphics time and frame id of the current frame
    static double GetTime();
    static int GetFrameId();
    // the current level's camera, null without a level
    static CameraEntity* GetCamera();
    // per-class limits applied when a level attaches an entity (10000.0 and 0.0 for classes
    // without an entry)
    static float GetMaxVisibleDistance(const Foundation::Rtti* rtti);
    static float GetMinVisibleSize(const Foundation::Rtti* rtti);

    //--- reported by the link update ---------------------------------------------------------
    static void CountVisitedCell(int linkType);
    static void CountOutsideCell(int linkType);
    static void CountVisibleCell(int linkType);
    static void CountLinkedEntity(int entityType, int linkType);

    //--- the link's own state ------------------------------------------------------------------
    static void SetTime(double t);
    static void SetFrameId(int id);
    // not owned; the level whose camera GetCamera returns
    static void SetLevel(Level* level);
    static Level* GetLevel();
    static int GetCounter(Counter c);
    // every counter back to 0, as at the start of a frame
    static void ResetCounters();

private:
    static double time;
    static int frameId;
    static Level* level;
    static int counters[NumCounters];
};
}
