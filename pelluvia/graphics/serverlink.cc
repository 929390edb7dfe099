/*
 * Holds the clock, frame id, level pointer and visibility counters as static members, so one copy
 * serves the whole program and no object is needed. Setters store and getters hand back the same
 * values. The Count calls only add, so figures grow across frames until ResetCounters runs.
 */
#include "graphics/serverlink.h"

#include "graphics/level.h"

namespace Graphics
{
double ServerLink::time = 0.0;
int ServerLink::frameId = 0;
Level* ServerLink::level = 0;
int ServerLink::counters[ServerLink::NumCounters] = {};

double ServerLink::GetTime()
{
    return time;
}

int ServerLink::GetFrameId()
{
    return frameId;
}

CameraEntity* ServerLink::GetCamera()
{
    return level ? level->GetCamera() : 0;
}

float ServerLink::GetMaxVisibleDistance(const Foundation::Rtti* /*rtti*/)
{
    // The class argument is ignored, so one limit applies to every class.
    return 10000.0f;
}

float ServerLink::GetMinVisibleSize(const Foundation::Rtti* /*rtti*/)
{
    return 0.0f;
}

void ServerLink::CountVisitedCell(int linkType)
{
    // Link type 0 counts for the camera; any other value counts for lights.
    counters[(0 == linkType) ? CellsVisitedCamera : CellsVisitedLight]++;
}

void ServerLink::CountOutsideCell(int linkType)
{
    counters[(0 == linkType) ? CellsOutsideCamera : CellsOutsideLight]++;
}

void ServerLink::CountVisibleCell(int linkType)
{
    counters[(0 == linkType) ? CellsVisibleCamera : CellsVisibleLight]++;
}

void ServerLink::CountLinkedEntity(int entityType, int linkType)
{
    // a light counts as seen whatever linked it; other entities count as seen or lit
    if (1 == entityType)
    {
        counters[LightVisible]++;
    }
    else
    {
        counters[(0 == linkType) ? ShapesVisible : ShapesLit]++;
    }
}

void ServerLink::SetTime(double t)
{
    time = t;
}

void ServerLink::SetFrameId(int id)
{
    frameId = id;
}

void ServerLink::SetLevel(Level* l)
{
    level = l;
}

Level* ServerLink::GetLevel()
{
    return level;
}

int ServerLink::GetCounter(Counter c)
{
    // The index goes straight into the array, so NumCounters itself is not a valid argument.
    return counters[c];
}

void ServerLink::ResetCounters()
{
    for (int i = 0; i < NumCounters; i++)
    {
        counters[i] = 0;
    }
}
}
