#pragma once
//------------------------------------------------------------------------------
//  Navigation::Blockade: a volume that closes part of the walkable area while
//  it is active.
//
//  Its owner places it (SetTransform, which finds the covered nodes of the
//  navigation server's current map), sets it active or not, applies that to
//  the map (UpdateNodes) and registers it with the server. The subclasses
//  give the volume its shape.
//
//  Nodes may be covered by several blockades at once. A node stays disabled
//  while any active blockade holds it: each blockade remembers the nodes it
//  holds disabled and the server counts the holders per node, so switching
//  one blockade off never re-opens nodes another active one still covers. A
//  blockade gives its nodes back when it is switched off, placed elsewhere
//  and updated, or destroyed.
//
//  Without a navigation map a blockade covers nothing and its updates change
//  nothing; both are logged. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "gfx2/zgfxserver2.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"

namespace Navigation
{
class Map;

class Blockade : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Navigation::Blockade);

public:
    // inactive, identity transform, no nodes
    Blockade();
    // gives back the nodes it holds disabled on the current map
    ~Blockade() override;

    //--- virtual operations, in this order ------------------------------------------
    // stores the placement and finds the covered nodes of the current map; the nodes'
    // enabled flags are left as they are until UpdateNodes. The base covers nothing.
    virtual void SetTransform(const matrix44& m);
    // the blockade as a debug shape, between the graphics server's BeginShapes and
    // EndShapes; nothing in the base
    virtual void RenderDebug();

    void SetActive(bool b);
    bool IsActive() const;
    const matrix44& GetTransform() const;
    // indices of the current map's nodes inside the volume, as the last SetTransform found
    const zArray<int>& GetNodes() const;

    // writes the state into the current map: the covered nodes are disabled while the
    // blockade is active; nodes it held before and no longer holds are enabled again
    // unless another active blockade holds them
    void UpdateNodes();

protected:
    // the navigation server's current map, or null (logged with the caller's name)
    static Map* CurrentMap(const char* caller);
    // draws the volume with the graphics server in the colour of the active state
    void DrawVolume(zGfxServer2::ShapeType shapeType) const;

    bool active;
    matrix44 transform;
    zArray<int> nodes;
    Ptr<Map> nodesMap;        // the map the indices in nodes belong to; null before placing

private:
    // the held nodes go back to the server's count (when their map is still current)
    void ReleaseHeldNodes();

    zArray<int> heldNodes;    // nodes this blockade holds disabled
    Ptr<Map> heldMap;         // the map of heldNodes
};

//------------------------------------------------------------------------------
inline void Blockade::SetActive(bool b)
{
    this->active = b;
}

inline bool Blockade::IsActive() const
{
    return this->active;
}

inline const matrix44& Blockade::GetTransform() const
{
    return this->transform;
}

inline const zArray<int>& Blockade::GetNodes() const
{
    return this->nodes;
}
}
