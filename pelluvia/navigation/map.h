#pragma once
//------------------------------------------------------------------------------
//  Navigation::Map: the walkable graph of one level. Nodes are points on the
//  ground with symmetric neighbour links; a node's index in the node array is
//  its identity everywhere (neighbour lists, segments, the file, the path
//  finder, blockades). Segments are the connected groups the generation tool
//  found; they are kept, loaded and saved, but searching does not use them.
//
//  A map comes from a headerless little-endian ".map" file (Load) or is built
//  from a navigation mesh (LoadFromMesh). Both are data from outside: every
//  count is checked against the bytes the file holds, every index and link
//  before use, and a malformed file or mesh is refused with a log line naming
//  it (false, the map left empty) instead of stopping the program.
//
//  Spatial queries go through a k-d tree over the node positions, built
//  once after loading or lazily at the first query after the nodes changed.
//  Main thread only.
//------------------------------------------------------------------------------
#include <cmath>

#include "foundation/refcounted.h"
#include "gfx2/zdynamicmesh.h"
#include "kernel/zassert.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"
#include "util/zkdtree.h"
#include "util/zstring.h"

namespace Navigation
{
class Map : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Navigation::Map);

public:
    // one point on the ground; copied into the node array
    struct Node
    {
        Node();
        Node(const vector3& pos, const zArray<int>& links);

        vector3 position;
        zArray<int> neighbors;   // linked node indices, no duplicates, in link order
        bool enabled;            // false while a blockade covers the node
    };
    // a connected group of nodes
    struct Segment
    {
        zArray<int> nodes;
    };
    // Every node's links in one flat block with their costs, and the nodes' enabled flags,
    // for the path finder's inner loop: walking these costs no pointer per node and no
    // square root per link. Node i's links are targets[starts[i]] .. targets[starts[i + 1] - 1]
    // in neighbour order, costs[k] is the cost of link k.
    struct LinkTable
    {
        zArray<int> starts;                // one per node and one more
        zArray<int> targets;
        zArray<float> costs;
        zArray<unsigned char> enabled;     // 1 while the node is enabled
    };

    // no nodes; the k-d tree is dirty
    Map();
    ~Map() override;

    //--- files ----------------------------------------------------------------------
    // replaces the map by a ".map" file; false when it cannot be opened (silently) or is
    // refused (logged, naming the file; the map is then empty)
    bool Load(const zString& filename);
    // writes the map; false when the file cannot be opened for writing
    bool Save(const zString& filename) const;
    // replaces the map by the nodes and links of a navigation mesh ("z3d2" or "zvx2";
    // another extension is fatal); false when it cannot be opened or is refused (logged)
    bool LoadFromMesh(const zString& filename);
    // true when every node has a neighbour, every link is a valid index and two-way, and
    // every segment is non-empty with valid indices; the first broken rule is logged
    bool Validate() const;

    //--- building (the generation tool and the mesh reader) --------------------------
    // appends a node at pos with the given links (checked by Validate) and returns its index
    int AddNode(const vector3& pos, const zArray<int>& links);
    // appends a segment of node indices (checked by Validate)
    void AddSegment(const zArray<int>& nodeIndices);
    // links two nodes both ways; nothing when either is -1, an existing link is kept once
    void Connect(int a, int b);

    //--- queries --------------------------------------------------------------------
    // the links as one table, rebuilt at the first use after nodes or links changed; every
    // link index is checked against the node count while it is built
    const LinkTable& GetLinkTable();
    // the cost of walking from a to b: the distance in the x-z plane, height costs nothing
    static float LinkCost(const vector3& a, const vector3& b);
    // the node nearest to point (3-D) strictly closer than 3.0, or -1; asserts a non-empty map
    int FindNode(const vector3& point);
    // every node strictly closer than radius to point (3-D), in tree-walk order
    zArray<int> FindNodesInRange(const vector3& point, float radius);
    // a path search from node from finds node to: the path finder's own answer
    // (PathFinder::FindReachable), kept until the start node or the map changes, so that the
    // walk cursor asks it every frame for little more than an array read; indices outside
    // the map reach nothing
    bool Reaches(int from, int to);

    //--- node access ----------------------------------------------------------------
    int GetNumNodes() const;
    bool IsEmpty() const;
    const zArray<Node>& GetNodes() const;
    const Node& GetNode(int index) const;
    // blockades switch nodes off and on
    void SetNodeEnabled(int index, bool enabled);
    bool IsNodeEnabled(int index) const;
    const zArray<Segment>& GetSegments() const;

    //--- debugging ------------------------------------------------------------------
    // draws the links within 100 units of the graphics server's camera, collected at
    // most once per second of input time
    void RenderDebug();

    // the largest distance at which FindNode still finds a node (exclusive)
    static const float FindNodeRadius;

private:
    // empties nodes and segments and marks the tree dirty
    void Reset();
    // rebuilds the k-d tree over every node; asserts a non-empty map
    void RebuildKdTree();
    // rebuilds linkTable from the nodes
    void RebuildLinkTable();
    // reads the file's values into the map; false (logged) on a count or index beyond
    // what the file holds
    bool ReadFile(const zString& filename, const unsigned char* bytes, int numBytes);
    // the nodes and links of the triangles; false (logged) when a node stays unlinked
    bool BuildFromTriangles(const zString& filename, const float* vertices, int numVertices, int vertexWidth,
                            const unsigned short* indices, int numIndices);
    // gathers the link lines near the camera into debugLines
    void CollectDebugLines();

    zArray<Node> nodes;
    zArray<Segment> segments;
    bool kdTreeDirty;
    zKdTree<int> kdTree;
    bool linkTableDirty;
    LinkTable linkTable;
    unsigned int revision;         // counts the changes of nodes, links and enabled flags
    int reachFrom;                 // the start node of reached, -1 while there is none
    unsigned int reachRevision;    // the map's revision when reached was found
    zArray<unsigned char> reached; // 1 for every node a search from reachFrom finds
    zDynamicMesh dynMesh;
    zArray<vector3> debugLines;   // pairs of points, one pair per link
    double debugLinesTime;        // input time of the last collection
};

//------------------------------------------------------------------------------
inline int Map::GetNumNodes() const
{
    return this->nodes.Size();
}

inline bool Map::IsEmpty() const
{
    return this->nodes.IsEmpty();
}

inline const zArray<Map::Node>& Map::GetNodes() const
{
    return this->nodes;
}

inline const Map::Node& Map::GetNode(int index) const
{
    return this->nodes[index];
}

inline void Map::SetNodeEnabled(int index, bool enabled)
{
    if (this->nodes[index].enabled != enabled)
    {
        this->revision++;
    }
    this->nodes[index].enabled = enabled;
    if (!this->linkTableDirty)
    {
        this->linkTable.enabled[index] = enabled ? 1 : 0;
    }
}

inline bool Map::IsNodeEnabled(int index) const
{
    return this->nodes[index].enabled;
}

inline const Map::LinkTable& Map::GetLinkTable()
{
    if (this->linkTableDirty)
    {
        this->RebuildLinkTable();
    }
    return this->linkTable;
}

inline float Map::LinkCost(const vector3& a, const vector3& b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

inline const zArray<Map::Segment>& Map::GetSegments() const
{
    return this->segments;
}
}
