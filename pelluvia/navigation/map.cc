//------------------------------------------------------------------------------
//  navigation/map.cc
//------------------------------------------------------------------------------
#include "navigation/map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gfx2/zmeshloader.h"
#include "gfx2/zz3d2loader.h"
#include "gfx2/zzvx2loader.h"
#include "game/inputtimesource.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "kernel/zlog.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "navigation/pathfinder.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"

FOUNDATION_IMPLEMENT_CLASS(Navigation::Map, "Navigation::Map", Foundation::RefCounted);

namespace Navigation
{
const float Map::FindNodeRadius = 3.0f;

namespace
{
// Coordinates beyond this are refused: differences and squares of larger ones overflow
// to infinity in the path finder's costs, and an infinite estimate minus another is
// not a number, which would break the ordering of its open list.
const float MaxCoordinate = 1.0e9f;
// links are drawn for nodes closer than this to the camera
const float DebugRange = 100.0f;

bool IsUsablePosition(const vector3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) <= MaxCoordinate &&
           std::fabs(p.y) <= MaxCoordinate && std::fabs(p.z) <= MaxCoordinate;
}

// Reads the file's 4-byte little-endian values in order and knows how many are left, so
// that every count can be checked against what the file still holds before it is used.
class ValueReader
{
public:
    ValueReader(const unsigned char* bytes, int numBytes) : data(bytes), numValues(numBytes / 4), next(0) {}

    int Remaining() const { return this->numValues - this->next; }

    int32_t ReadInt()
    {
        z_assert(this->next < this->numValues);
        const unsigned char* b = this->data + 4 * this->next++;
        return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
    }

    float ReadFloat()
    {
        const int32_t bits = this->ReadInt();
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }

private:
    const unsigned char* data;
    int numValues;
    int next;
};

void PutInt(zFile* file, int32_t value)
{
    const uint32_t u = uint32_t(value);
    const unsigned char b[4] = { (unsigned char)(u & 0xff), (unsigned char)((u >> 8) & 0xff),
                                 (unsigned char)((u >> 16) & 0xff), (unsigned char)((u >> 24) & 0xff) };
    file->Write(b, 4);
}

void PutFloat(zFile* file, float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    PutInt(file, bits);
}

// One corner of a mesh triangle.
struct MeshCorner
{
    int vertex;
    int face;
    int cornerIndex;   // 0, 1 or 2 within the face
};

// One edge of a mesh triangle: from corner edgeIndex to corner (edgeIndex + 1) mod 3,
// stored with its smaller vertex first so that the two faces sharing it give equal pairs.
struct MeshEdge
{
    int v0;
    int v1;
    int face;
    int edgeIndex;
    int node;   // the edge node, -1 while the edge has none
};

// A triangle's corners and edges, as positions in the sorted arrays.
struct MeshFace
{
    int corners[3];
    int edges[3];
};
}

//------------------------------------------------------------------------------
Map::Node::Node() : neighbors(0, 4), enabled(true)
{
}

Map::Node::Node(const vector3& pos, const zArray<int>& links) : position(pos), neighbors(0, 4), enabled(true)
{
    this->neighbors.AppendArray(links);
}

//------------------------------------------------------------------------------
Map::Map() :
    nodes(2048, 2048),
    kdTreeDirty(true),
    linkTableDirty(true),
    revision(0),
    reachFrom(-1),
    reachRevision(0),
    debugLinesTime(0.0)
{
}

Map::~Map()
{
}

void Map::Reset()
{
    this->nodes.Clear();
    this->segments.Clear();
    this->kdTree.Clear();
    this->kdTreeDirty = true;
    this->linkTableDirty = true;
    this->revision++;
    this->debugLines.Clear();
}

//------------------------------------------------------------------------------
//  The whole file is read into memory first: its size bounds every count it
//  holds, so a corrupt count is refused before anything is allocated for it.
//------------------------------------------------------------------------------
bool Map::Load(const zString& filename)
{
    z_assert(filename.IsValid());
    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (!file->Open(filename, "rb"))
    {
        // a missing map is normal: the loader falls back to the navigation mesh
        file->Release();
        return false;
    }
    const int numBytes = file->GetSize();
    std::vector<unsigned char> bytes(size_t(std::max(numBytes, 0)));
    const int numRead = bytes.empty() ? 0 : file->Read(bytes.data(), numBytes);
    file->Close();
    file->Release();

    this->Reset();
    bool valid = (numRead == numBytes);
    if (!valid)
    {
        LogPrintf("Navigation::Map::Load(): could not read all of '%s'!\n", filename.Get());
    }
    valid = valid && this->ReadFile(filename, bytes.data(), numBytes) && this->Validate();
    if (!valid)
    {
        LogPrintf("Navigation::Map::Load(): navigation map '%s' refused!\n", filename.Get());
        this->Reset();
        return false;
    }
    this->RebuildKdTree();
    return true;
}

bool Map::ReadFile(const zString& filename, const unsigned char* bytes, int numBytes)
{
    if (0 != numBytes % 4)
    {
        LogPrintf("Navigation::Map: '%s' is %d bytes long, not a whole number of 4-byte values!\n", filename.Get(),
                  numBytes);
        return false;
    }
    ValueReader reader(bytes, numBytes);
    if (reader.Remaining() < 1)
    {
        LogPrintf("Navigation::Map: '%s' is empty!\n", filename.Get());
        return false;
    }
    // a node takes at least 4 values (position and neighbour count)
    const int numNodes = reader.ReadInt();
    if (numNodes < 0 || numNodes > reader.Remaining() / 4)
    {
        LogPrintf("Navigation::Map: '%s' names %d nodes, more than it holds!\n", filename.Get(), numNodes);
        return false;
    }
    if (0 == numNodes)
    {
        // a map without nodes cannot answer a single position query
        LogPrintf("Navigation::Map: '%s' has no nodes!\n", filename.Get());
        return false;
    }
    this->nodes.Reinitialize(numNodes, 1024);
    zArray<int> links(0, 4);
    for (int i = 0; i < numNodes; i++)
    {
        if (reader.Remaining() < 4)
        {
            LogPrintf("Navigation::Map: '%s' ends inside node %d!\n", filename.Get(), i);
            return false;
        }
        vector3 pos;
        pos.x = reader.ReadFloat();
        pos.y = reader.ReadFloat();
        pos.z = reader.ReadFloat();
        const int numNeighbors = reader.ReadInt();
        if (!IsUsablePosition(pos))
        {
            LogPrintf("Navigation::Map: '%s': node %d lies at an unusable position!\n", filename.Get(), i);
            return false;
        }
        if (numNeighbors < 0 || numNeighbors > reader.Remaining())
        {
            LogPrintf("Navigation::Map: '%s': node %d names %d neighbours, more than the file holds!\n",
                      filename.Get(), i, numNeighbors);
            return false;
        }
        links.Clear();
        for (int k = 0; k < numNeighbors; k++)
        {
            links.Append(reader.ReadInt());
        }
        this->AddNode(pos, links);
    }
    if (reader.Remaining() < 1)
    {
        LogPrintf("Navigation::Map: '%s' ends before its segment count!\n", filename.Get());
        return false;
    }
    const int numSegments = reader.ReadInt();
    if (numSegments < 0 || numSegments > reader.Remaining())
    {
        LogPrintf("Navigation::Map: '%s' names %d segments, more than it holds!\n", filename.Get(), numSegments);
        return false;
    }
    for (int s = 0; s < numSegments; s++)
    {
        const int numSegmentNodes = reader.Remaining() > 0 ? reader.ReadInt() : -1;
        if (numSegmentNodes < 0 || numSegmentNodes > reader.Remaining())
        {
            LogPrintf("Navigation::Map: '%s': segment %d names more nodes than the file holds!\n", filename.Get(), s);
            return false;
        }
        links.Clear();
        for (int k = 0; k < numSegmentNodes; k++)
        {
            links.Append(reader.ReadInt());
        }
        this->AddSegment(links);
    }
    if (reader.Remaining() > 0)
    {
        LogPrintf("Navigation::Map: '%s' has %d values after its last segment!\n", filename.Get(),
                  reader.Remaining());
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
bool Map::Save(const zString& filename) const
{
    z_assert(filename.IsValid());
    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (!file->Open(filename, "wb"))
    {
        file->Release();
        return false;
    }
    PutInt(file, this->nodes.Size());
    for (const Node& node : this->nodes)
    {
        PutFloat(file, node.position.x);
        PutFloat(file, node.position.y);
        PutFloat(file, node.position.z);
        PutInt(file, node.neighbors.Size());
        for (int neighbor : node.neighbors)
        {
            PutInt(file, neighbor);
        }
    }
    PutInt(file, this->segments.Size());
    for (const Segment& segment : this->segments)
    {
        PutInt(file, segment.nodes.Size());
        for (int index : segment.nodes)
        {
            PutInt(file, index);
        }
    }
    file->Close();
    file->Release();
    return true;
}

//------------------------------------------------------------------------------
//  Every index is checked against the node array before it is used, so that a
//  corrupt file is reported instead of reading outside the array.
//------------------------------------------------------------------------------
bool Map::Validate() const
{
    const int numNodes = this->nodes.Size();
    for (int i = 0; i < numNodes; i++)
    {
        const zArray<int>& neighbors = this->nodes[i].neighbors;
        if (neighbors.IsEmpty())
        {
            LogPrintf("Navigation::Map: node %d has no neighbours!\n", i);
            return false;
        }
        for (int neighborIndex : neighbors)
        {
            if (neighborIndex < 0 || neighborIndex >= numNodes)
            {
                LogPrintf("Navigation::Map: node %d links to node %d, which does not exist!\n", i, neighborIndex);
                return false;
            }
            if (!this->nodes[neighborIndex].neighbors.Find(i))
            {
                LogPrintf("Navigation::Map: node %d links to node %d, but not back!\n", i, neighborIndex);
                return false;
            }
        }
    }
    for (int s = 0; s < this->segments.Size(); s++)
    {
        const zArray<int>& segmentNodes = this->segments[s].nodes;
        if (segmentNodes.IsEmpty())
        {
            LogPrintf("Navigation::Map: segment %d has no nodes!\n", s);
            return false;
        }
        for (int index : segmentNodes)
        {
            if (index < 0 || index >= numNodes)
            {
                LogPrintf("Navigation::Map: segment %d holds node %d, which does not exist!\n", s, index);
                return false;
            }
        }
    }
    return true;
}

//------------------------------------------------------------------------------
int Map::AddNode(const vector3& pos, const zArray<int>& links)
{
    this->nodes.Append(Node(pos, links));
    this->kdTreeDirty = true;
    this->linkTableDirty = true;
    this->revision++;
    return this->nodes.Size() - 1;
}

void Map::AddSegment(const zArray<int>& nodeIndices)
{
    Segment segment;
    segment.nodes = nodeIndices;
    this->segments.Append(segment);
}

void Map::Connect(int a, int b)
{
    if (-1 == a || -1 == b)
    {
        return;
    }
    this->linkTableDirty = true;
    this->revision++;
    zArray<int>& linksOfA = this->nodes[a].neighbors;
    if (!linksOfA.Find(b))
    {
        linksOfA.Append(b);
    }
    zArray<int>& linksOfB = this->nodes[b].neighbors;
    if (!linksOfB.Find(a))
    {
        linksOfB.Append(a);
    }
}

//------------------------------------------------------------------------------
void Map::RebuildKdTree()
{
    z_assert(!this->nodes.IsEmpty());
    this->kdTree.Clear();
    for (int i = 0; i < this->nodes.Size(); i++)
    {
        this->kdTree.Add(this->nodes[i].position, i);
    }
    this->kdTree.Build();
    this->kdTreeDirty = false;
}

//------------------------------------------------------------------------------
//  A link to a node that does not exist is a programming error of whoever
//  built the map (files and meshes are checked when read), caught here once
//  rather than on every step of every search.
//------------------------------------------------------------------------------
void Map::RebuildLinkTable()
{
    const int numNodes = this->nodes.Size();
    int numLinks = 0;
    for (const Node& node : this->nodes)
    {
        numLinks += node.neighbors.Size();
    }
    LinkTable& table = this->linkTable;
    table.starts.Reinitialize(numNodes + 1, 16);
    table.targets.Reinitialize(numLinks, 16);
    table.costs.Reinitialize(numLinks, 16);
    table.enabled.Reinitialize(numNodes, 16);
    for (const Node& node : this->nodes)
    {
        table.starts.Append(table.targets.Size());
        table.enabled.Append(node.enabled ? 1 : 0);
        for (int neighbor : node.neighbors)
        {
            z_assert(neighbor >= 0 && neighbor < numNodes);
            table.targets.Append(neighbor);
            table.costs.Append(LinkCost(node.position, this->nodes[neighbor].position));
        }
    }
    table.starts.Append(table.targets.Size());
    this->linkTableDirty = false;
}

int Map::FindNode(const vector3& point)
{
    if (this->kdTreeDirty)
    {
        this->RebuildKdTree();
    }
    float radius = FindNodeRadius;
    vector3 foundPos;
    int found = -1;
    if (this->kdTree.FindNearest(point, radius, foundPos, found))
    {
        return found;
    }
    return -1;
}

//------------------------------------------------------------------------------
//  The walk cursor asks every frame, mostly from the node the character
//  stood on a frame before: the path finder's set of what it reaches is kept
//  for that node and found again when he stands nearer another one or the
//  map changed (a blockade shut or opened a node).
//------------------------------------------------------------------------------
bool Map::Reaches(int from, int to)
{
    const int numNodes = this->nodes.Size();
    if ((from < 0) || (from >= numNodes) || (to < 0) || (to >= numNodes))
    {
        return false;
    }
    if ((from != this->reachFrom) || (this->revision != this->reachRevision))
    {
        PathFinder::FindReachable(this->GetLinkTable(), from, this->reached);
        this->reachFrom = from;
        this->reachRevision = this->revision;
    }
    return 0 != this->reached[to];
}

zArray<int> Map::FindNodesInRange(const vector3& point, float radius)
{
    if (this->kdTreeDirty)
    {
        this->RebuildKdTree();
    }
    zArray<vector3> positions;
    zArray<int> found;
    this->kdTree.FindInRange(point, radius, positions, found);
    return found;
}

//------------------------------------------------------------------------------
//  The mesh comes from outside: the engine's readers refuse truncated files
//  and indices beyond the vertices; positions that are not usable, an index
//  count that is not whole triangles, and a node left without links refuse
//  the mesh here (log line, false, the map empty).
//------------------------------------------------------------------------------
bool Map::LoadFromMesh(const zString& filename)
{
    z_assert(filename.IsValid());
    this->Reset();

    zMeshLoader* meshLoader = 0;
    const zString ext = filename.GetExtension();
    if (ext == "z3d2")
    {
        meshLoader = new zZ3d2Loader;
    }
    else if (ext == "zvx2")
    {
        meshLoader = new zZvx2Loader;
    }
    else
    {
        FatalError("Map: No loader for navigation mesh '%s'!", filename.Get());
    }
    meshLoader->SetFilename(filename);
    meshLoader->SetIndexType(zMeshLoader::Index16);
    if (!meshLoader->Open())
    {
        delete meshLoader;
        return false;
    }
    const int numVertices = meshLoader->GetNumVertices();
    const int numIndices = meshLoader->GetNumIndices();
    const int vertexWidth = meshLoader->GetVertexWidth();
    bool valid = true;
    if (vertexWidth < 3)
    {
        LogPrintf("Navigation::Map: navigation mesh '%s' has vertices without positions!\n", filename.Get());
        valid = false;
    }
    std::vector<float> vertices;
    std::vector<unsigned short> indices;
    if (valid)
    {
        vertices.resize(size_t(numVertices) * size_t(vertexWidth));
        indices.resize(size_t(numIndices));
        valid = meshLoader->ReadVertices(vertices.data(), int(vertices.size() * sizeof(float))) &&
                meshLoader->ReadIndices(indices.data(), int(indices.size() * sizeof(unsigned short)));
    }
    meshLoader->Close();
    delete meshLoader;

    valid = valid && this->BuildFromTriangles(filename, vertices.data(), numVertices, vertexWidth, indices.data(),
                                              numIndices);
    if (!valid)
    {
        LogPrintf("Navigation::Map::LoadFromMesh(): navigation mesh '%s' refused!\n", filename.Get());
        this->Reset();
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
//  A node sits in the middle of every edge two triangles share, linked with
//  the edge nodes of both triangles, and on every vertex that is surrounded
//  by such edges, linked with them. Sorting corners and edges by vertex makes
//  shared edges and the corners of one vertex neighbours in their arrays;
//  the sorts are stable so that equal entries keep the triangle order and
//  the same mesh always gives the same node and link order.
//------------------------------------------------------------------------------
bool Map::BuildFromTriangles(const zString& filename, const float* vertices, int numVertices, int vertexWidth,
                             const unsigned short* indices, int numIndices)
{
    if (0 != numIndices % 3)
    {
        LogPrintf("Navigation::Map: navigation mesh '%s' has %d indices, not whole triangles!\n", filename.Get(),
                  numIndices);
        return false;
    }
    auto position = [&](int v) { return vector3(vertices[v * vertexWidth], vertices[v * vertexWidth + 1],
                                                vertices[v * vertexWidth + 2]); };
    for (int v = 0; v < numVertices; v++)
    {
        if (!IsUsablePosition(position(v)))
        {
            LogPrintf("Navigation::Map: navigation mesh '%s': vertex %d lies at an unusable position!\n",
                      filename.Get(), v);
            return false;
        }
    }
    for (int i = 0; i < numIndices; i++)
    {
        if (int(indices[i]) >= numVertices)
        {
            LogPrintf("Navigation::Map: navigation mesh '%s': index %d names a missing vertex!\n", filename.Get(), i);
            return false;
        }
    }

    const int numFaces = numIndices / 3;
    std::vector<MeshCorner> corners;
    std::vector<MeshEdge> edges;
    corners.reserve(size_t(numIndices));
    edges.reserve(size_t(numIndices));
    for (int t = 0; t < numFaces; t++)
    {
        for (int k = 0; k < 3; k++)
        {
            const int a = indices[3 * t + k];
            const int b = indices[3 * t + (k + 1) % 3];
            corners.push_back(MeshCorner{ a, t, k });
            edges.push_back(MeshEdge{ std::min(a, b), std::max(a, b), t, k, -1 });
        }
    }
    std::stable_sort(corners.begin(), corners.end(),
                     [](const MeshCorner& l, const MeshCorner& r) { return l.vertex < r.vertex; });
    std::stable_sort(edges.begin(), edges.end(), [](const MeshEdge& l, const MeshEdge& r) {
        return l.v0 < r.v0 || (l.v0 == r.v0 && l.v1 < r.v1);
    });
    std::vector<MeshFace> faces(static_cast<size_t>(numFaces));
    for (int i = 0; i < int(corners.size()); i++)
    {
        faces[size_t(corners[size_t(i)].face)].corners[corners[size_t(i)].cornerIndex] = i;
    }
    for (int i = 0; i < int(edges.size()); i++)
    {
        faces[size_t(edges[size_t(i)].face)].edges[edges[size_t(i)].edgeIndex] = i;
    }
    auto edgeOf = [&](int face, int edgeIndex) -> MeshEdge& {
        return edges[size_t(faces[size_t(face)].edges[edgeIndex % 3])];
    };

    // edge nodes, in ascending edge order
    const zArray<int> noLinks;
    for (size_t e = 0; e < edges.size();)
    {
        if (e + 1 < edges.size() && edges[e].v0 == edges[e + 1].v0 && edges[e].v1 == edges[e + 1].v1)
        {
            MeshEdge& first = edges[e];
            MeshEdge& second = edges[e + 1];
            const int node = this->AddNode((position(first.v0) + position(first.v1)) * 0.5f, noLinks);
            first.node = node;
            second.node = node;
            for (const MeshEdge* shared : { &first, &second })
            {
                this->Connect(node, edgeOf(shared->face, shared->edgeIndex + 1).node);
                this->Connect(node, edgeOf(shared->face, shared->edgeIndex + 2).node);
            }
            e += 2;
        }
        else
        {
            e += 1;
        }
    }

    // vertex nodes, in ascending vertex order
    for (size_t first = 0; first < corners.size();)
    {
        size_t end = first;
        bool interior = true;
        while (end < corners.size() && corners[end].vertex == corners[first].vertex)
        {
            interior = interior && -1 != edgeOf(corners[end].face, corners[end].cornerIndex).node;
            end++;
        }
        if (interior)
        {
            const int vertex = corners[first].vertex;
            const int node = this->AddNode(position(vertex), noLinks);
            for (size_t c = first; c < end; c++)
            {
                if (-1 == edgeOf(corners[c].face, corners[c].cornerIndex + 2).node)
                {
                    // only edges used by more than two triangles or triangles wound against
                    // their neighbours get here
                    LogPrintf("Navigation::Map: navigation mesh '%s': the triangles around vertex %d do not "
                              "close up!\n", filename.Get(), vertex);
                    return false;
                }
                this->Connect(node, edgeOf(corners[c].face, corners[c].cornerIndex).node);
            }
        }
        first = end;
    }

    if (this->nodes.IsEmpty())
    {
        LogPrintf("Navigation::Map: navigation mesh '%s' has no edge shared by two triangles!\n", filename.Get());
        return false;
    }
    for (int i = 0; i < this->nodes.Size(); i++)
    {
        if (this->nodes[i].neighbors.IsEmpty())
        {
            LogPrintf("Navigation::Map: navigation mesh '%s' gives node %d no neighbours!\n", filename.Get(), i);
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  Links are collected at most once per second of input time and only near
//  the camera, then streamed through a shared dynamic line buffer in chunks
//  of whole lines as large as the buffer gives.
//------------------------------------------------------------------------------
void Map::RenderDebug()
{
    const double now = Game::InputTimeSource::Instance()->GetTime();
    if (this->debugLines.IsEmpty() || this->debugLinesTime + 1.0 < now)
    {
        this->CollectDebugLines();
        this->debugLinesTime = now;
    }
    if (!this->dynMesh.IsValid())
    {
        this->dynMesh.Initialize(zGfxServer2::LineList, zMesh2::Coord, zMesh2::Dynamic, false, "navMap_", true);
        z_assert(this->dynMesh.IsValid());
    }

    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->PushTransform(zGfxServer2::Model, matrix44());
    zShader2* shd = static_cast<zShader2*>(zResourceServer::Instance()->FindResource("shape", zResource::Shader));
    z_assert(0 != shd);
    const int numPasses = shd->Begin(true);
    z_assert(1 == numPasses);
    if (shd->IsParameterUsed(zShaderState::MatDiffuse))
    {
        shd->SetVector4(zShaderState::MatDiffuse, vector4(0.2f, 1.0f, 0.2f, 0.8f));
    }
    shd->BeginPass(0);
    float* vertices = 0;
    int maxVertices = 0;
    this->dynMesh.Begin(vertices, maxVertices);
    const int chunk = maxVertices & ~1;   // whole lines only
    int written = 0;
    for (int i = 0; i < this->debugLines.Size(); i++)
    {
        if (written == chunk)
        {
            this->dynMesh.Swap(written, vertices);
            written = 0;
        }
        const vector3& p = this->debugLines[i];
        vertices[3 * written + 0] = p.x;
        vertices[3 * written + 1] = p.y;
        vertices[3 * written + 2] = p.z;
        written++;
    }
    this->dynMesh.End(written);
    shd->EndPass();
    shd->End();
    gfx->PopTransform(zGfxServer2::Model);
}

void Map::CollectDebugLines()
{
    Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
    z_assert(camera);
    const vector3 eye = camera->GetTransform().translation();
    this->debugLines.Clear();
    for (int i = 0; i < this->nodes.Size(); i++)
    {
        const Node& node = this->nodes[i];
        if (vector3::distance(node.position, eye) >= DebugRange)
        {
            continue;
        }
        // each link once, from its higher-indexed end
        for (int j : node.neighbors)
        {
            if (j < i)
            {
                this->debugLines.Append(node.position);
                this->debugLines.Append(this->nodes[j].position);
            }
        }
    }
}
}
