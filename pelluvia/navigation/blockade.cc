//------------------------------------------------------------------------------
//  navigation/blockade.cc
//------------------------------------------------------------------------------
#include "navigation/blockade.h"

#include "kernel/zlog.h"
#include "navigation/map.h"
#include "navigation/server.h"

FOUNDATION_IMPLEMENT_CLASS(Navigation::Blockade, "Navigation::Blockade", Foundation::RefCounted);

namespace Navigation
{
//------------------------------------------------------------------------------
Blockade::Blockade() :
    active(false),
    transform(matrix44::identity),
    nodes(16, 16),
    heldNodes(16, 16)
{
}

Blockade::~Blockade()
{
    this->ReleaseHeldNodes();
}

//------------------------------------------------------------------------------
void Blockade::SetTransform(const matrix44& m)
{
    this->transform = m;
}

void Blockade::RenderDebug()
{
}

//------------------------------------------------------------------------------
Map* Blockade::CurrentMap(const char* caller)
{
    Map* map = Server::HasInstance() ? Server::Instance()->GetMap() : 0;
    if (0 == map)
    {
        LogPrintf("%s: no navigation map, the blockade covers no nodes!\n", caller);
    }
    return map;
}

//------------------------------------------------------------------------------
void Blockade::UpdateNodes()
{
    Map* map = CurrentMap("Navigation::Blockade::UpdateNodes()");
    // give back what this blockade holds first: a node it still covers is held again
    // below, one it no longer covers opens unless another blockade holds it
    this->ReleaseHeldNodes();
    if (0 == map || !this->active)
    {
        return;
    }
    if (this->nodesMap.get_unsafe() != map)
    {
        // the covered nodes were found on an earlier level's map: their indices mean
        // nothing here, so nothing is closed until the owner places the blockade again
        LogPrintf("Navigation::Blockade::UpdateNodes(): the blockade was placed on another "
                  "navigation map, it covers no nodes of this one!\n");
        return;
    }
    Server* server = Server::Instance();
    for (int i = 0; i < this->nodes.Size(); i++)
    {
        server->HoldNode(this->nodes[i]);
        this->heldNodes.Append(this->nodes[i]);
    }
    this->heldMap = map;
}

//------------------------------------------------------------------------------
void Blockade::ReleaseHeldNodes()
{
    // the counts of a map that is no longer current were dropped with it
    if (this->heldMap.isvalid() && Server::HasInstance() &&
        Server::Instance()->GetMap() == this->heldMap.get_unsafe())
    {
        Server* server = Server::Instance();
        for (int i = 0; i < this->heldNodes.Size(); i++)
        {
            server->ReleaseNode(this->heldNodes[i]);
        }
    }
    this->heldNodes.Clear();
    this->heldMap = 0;
}

//------------------------------------------------------------------------------
void Blockade::DrawVolume(zGfxServer2::ShapeType shapeType) const
{
    static const vector4 activeColor(1.0f, 0.2f, 0.2f, 0.3f);
    static const vector4 inactiveColor(0.2f, 1.0f, 0.2f, 0.3f);
    zGfxServer2::Instance()->DrawShape(shapeType, this->transform, this->active ? activeColor : inactiveColor);
}
}
