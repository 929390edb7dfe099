#pragma once
//------------------------------------------------------------------------------
//  The sample's meshes from short text descriptions: boxes, bevelled boxes,
//  cylinders, cones and planes, merged into named groups, written as the
//  engine's mesh files ("zvx2" binary or "z3d2" text, by the file's
//  extension).
//
//  A description, one statement a line ('#' starts a comment):
//
//    components coord normal uv0 tangent     what each vertex carries (once, first)
//    group <name>                             the shapes below belong to it
//    box      at X Y Z size W H D            centre and full size
//    bevelbox at X Y Z size W H D bevel B    the edges cut at 45 degrees, B deep
//    cylinder at X Y Z radius R height H     upright, (X Y Z) the centre of its foot
//    cone     at X Y Z radius R height H     the same, narrowing to a point
//    plane    at X Y Z size W D              flat, facing up (or "facing down|+x|-x|+z|-z")
//
//  Every shape may add "rotate DEG" (about the vertical through its centre or
//  foot), "uvscale S" (texture repeats per metre, 1 by default), "uvoffset U V"
//  (added to its texture coordinates: measured from the shape's centre, they
//  run from -0.5 to 0.5 across a face of 1 / S, and an offset of 0.5 0.5 lays
//  one picture over it from its corner) and "inside"
//  (its faces turned inwards: a sky or a room seen from within), boxes "upright"
//  (the texture's u runs up their side faces: boards of a door); round shapes
//  "segments N" (3 to 256, 16 by default), planes "segments N" (a grid of N by
//  N cells, 1 by default). Faces wind counter-clockwise seen
//  from the side they face, as the sample effects expect. Texture coordinates
//  are metres along the face times "uvscale"; tangents point along u.
//
//  Written meshes: every group of the description in order, or the groups
//  named; "positions only" keeps coordinates alone, each shape's corners
//  shared (collide and navigation meshes); "shadow" writes a shadow caster:
//  positions only, corners shared, and the edges with the faces on either
//  side; "merged" writes the groups as one.
//------------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace meshgen
{
// the engine's vertex component bits, in the order a vertex stores them
enum Component
{
    Coord = 1 << 0,
    Normal = 1 << 1,
    Uv0 = 1 << 2,
    Tangent = 1 << 7,
};

struct Shape
{
    enum Kind
    {
        Box,
        BevelBox,
        Cylinder,
        Cone,
        Plane
    };
    Kind kind = Box;
    int line = 0;
    float at[3] = {0.0f, 0.0f, 0.0f};
    float size[3] = {0.0f, 0.0f, 0.0f};  // a plane's depth in size[2]
    float radius = 0.0f;
    float height = 0.0f;
    float bevel = 0.0f;
    float rotate = 0.0f;                 // degrees about y
    float uvScale = 1.0f;
    float uvOffset[2] = {0.0f, 0.0f};    // added to u and v after the scale
    int segments = 16;                   // planes: cells along each side
    int facing = 0;                      // planes: 0 up, 1 down, 2 +x, 3 -x, 4 +z, 5 -z
    bool inside = false;
    bool upright = false;                // boxes: u runs up the side faces
};

struct Group
{
    std::string name;
    int line = 0;
    std::vector<Shape> shapes;
};

struct Description
{
    int components = Coord | Normal | Uv0;
    std::vector<Group> groups;
};

struct MeshGroup
{
    int firstVertex = 0;
    int numVertices = 0;
    int firstTriangle = 0;
    int numTriangles = 0;
    int firstEdge = 0;
    int numEdges = 0;
};

struct Edge
{
    uint16_t face0 = 0;
    uint16_t face1 = 0xffff;  // no face on that side
    uint16_t vertex0 = 0;     // in face0's winding order
    uint16_t vertex1 = 0;
};

struct Mesh
{
    int components = Coord;
    int vertexWidth = 3;            // floats per vertex
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    std::vector<Edge> edges;
    std::vector<MeshGroup> groups;
};

struct BuildOptions
{
    std::vector<std::string> groups;  // empty: all
    bool positionsOnly = false;
    bool shadow = false;
    bool merged = false;              // the groups written as one (a collide mesh's group 0)
};

// the options of their words ("positions", "shadow", "merged", "groups NAME,NAME..."), as the
// tool's command line and the sample's mesh list give them; false for a word it does not know
bool ParseOptions(const std::vector<std::string>& words, BuildOptions& options);
// the description of a text; false with "file:line: reason" in error
bool Parse(const std::string& text, const std::string& fileName, Description& desc, std::string& error);
// the mesh of a description; false with the reason in error (an unknown group name, more
// vertices or faces than 16-bit indices reach)
bool Build(const Description& desc, const BuildOptions& options, Mesh& mesh, std::string& error);
// the bytes of the mesh as a "zvx2" file and the text of it as a "z3d2" file
std::vector<uint8_t> ToZvx2(const Mesh& mesh);
std::string ToZ3d2(const Mesh& mesh, const std::string& comment);
// description file to mesh file, the format by the output's extension; the file appears
// whole or not at all (a failed run also removes what an earlier run left there)
bool ConvertFile(const std::string& inPath, const std::string& outPath, const BuildOptions& options,
                 std::string& error);
}
