/*
 * Turns a text description of simple solids into an engine mesh file. ConvertFile drives the
 * steps: Parse fills a Description and checks the values of its shapes, Build turns each chosen
 * shape into a Surface through MakeShape and appends it to one Mesh, and ToZvx2 or ToZ3d2 writes
 * that out. The makers work around the shape's own origin, rely on the ranges Parse has checked,
 * and leave placing, turning and inverting to MakeShape. Errors travel up as false with a message
 * in error.
 */
#include "meshgen/meshgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace meshgen
{
namespace
{
constexpr float Pi = 3.14159265358979f;

struct Vec
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector comes back unchanged, since dividing by its length would spread NaN through the
// mesh.
Vec Normalized(Vec a)
{
    const float l = std::sqrt(Dot(a, a));
    return l > 0.0f ? a * (1.0f / l) : a;
}

// One corner as a single face sees it. Build writes out just the components the mesh asks for, so
// corners that share a place but not a normal stay separate until Welded joins them.
struct Vertex
{
    Vec pos;
    Vec normal;
    float u = 0.0f, v = 0.0f;
    Vec tangent;
};

// one shape's faces before they join the mesh
struct Surface
{
    std::vector<Vertex> vertices;
    // Three per triangle, counted from this surface's own first vertex; Build shifts them to their
    // place in the mesh.
    std::vector<uint16_t> indices;

    // a flat polygon (3 or 4 corners in order around it) facing normal: wound so that it is
    // counter-clockwise seen from that side, textured in metres along tangent and n x tangent
    void Polygon(std::initializer_list<Vec> corners, Vec normal, Vec tangent, float uvScale)
    {
        const Vec n = Normalized(normal);
        // the tangent lies in the face: what of it points out of the face is taken away
        const Vec t = Normalized(tangent - n * Dot(n, tangent));
        // For a face towards +z with its tangent along +x, b is +y, so v falls as the point rises:
        // x = 0.5, y = 1 gets u = 0.5 and v = -1 at a uvScale of 1. Points are measured from the
        // shape's origin, so polygons in one plane with the same tangent continue each other's
        // texture.
        const Vec b = Cross(n, t);
        const uint16_t first = uint16_t(this->vertices.size());
        for (const Vec& p : corners)
        {
            this->vertices.push_back({p, n, Dot(p, t) * uvScale, -Dot(p, b) * uvScale, t});
        }
        const std::vector<Vec> c(corners);
        // The first three corners tell which way round the list runs, so callers may give it in
        // either direction. The face must be convex, because the loop fans out from the first
        // corner: four corners give 0 1 2 and 0 2 3.
        const bool flip = Dot(Cross(c[1] - c[0], c[2] - c[0]), n) < 0.0f;
        for (size_t k = 1; k + 1 < c.size(); k++)
        {
            this->Triangle(first, uint16_t(first + k), uint16_t(first + k + 1), flip);
        }
    }

    void Triangle(uint16_t a, uint16_t b, uint16_t c, bool flip)
    {
        this->indices.push_back(a);
        this->indices.push_back(flip ? c : b);
        this->indices.push_back(flip ? b : c);
    }

    // a triangle of vertices made already, wound to face outward
    void OrientedTriangle(uint16_t a, uint16_t b, uint16_t c, Vec outward)
    {
        const Vec& pa = this->vertices[a].pos;
        // The cross product of two sides points to where the triangle looks counter-clockwise; if
        // that is away from outward, the triangle is turned over. Outward only has to lie on the
        // right side, it need be neither exact nor of unit length.
        const bool flip = Dot(Cross(this->vertices[b].pos - pa, this->vertices[c].pos - pa), outward) < 0.0f;
        this->Triangle(a, b, c, flip);
    }

    uint16_t Add(const Vertex& v)
    {
        this->vertices.push_back(v);
        return uint16_t(this->vertices.size() - 1);
    }
};

// the tangent that goes with a face normal: along x, or along z for faces that look along x
Vec TangentFor(Vec n)
{
    // The sign makes n x tangent point up on both x faces: +x with (0, 0, -1) and -x with (0, 0,
    // 1) both give (0, 1, 0), so v falls with height on either.
    return std::fabs(n.x) > 0.5f ? Vec{0.0f, 0.0f, n.x > 0.0f ? -1.0f : 1.0f} : Vec{1.0f, 0.0f, 0.0f};
}

// The box is centred on the origin, so "at" names its middle, while the round shapes stand on
// theirs. Six faces of four corners make 24 vertices; a bevel adds 12 strips of four and 8
// triangles of three, 96 in all, because each piece keeps its own flat normal.
void MakeBox(const Shape& s, Surface& out)
{
    const float h[3] = {s.size[0] * 0.5f, s.size[1] * 0.5f, s.size[2] * 0.5f};
    // With a size of 1 x 2 x 1 and a bevel of 0.1 the half sizes are 0.5, 1, 0.5 and the inner
    // ones 0.4, 0.9, 0.4. Without a bevel both sets are equal and the faces meet at the edges.
    const float b = (Shape::BevelBox == s.kind) ? s.bevel : 0.0f;
    // inner half sizes: the faces stay b short of every edge, the bevel closes the gap
    const float in[3] = {h[0] - b, h[1] - b, h[2] - b};
    auto corner = [&](int axis, float side, float s1, float s2)
    {
        // a point on the face of axis/side at the inner corner (s1, s2) of the other two axes
        float p[3];
        p[axis] = side * h[axis];
        p[(axis + 1) % 3] = s1 * in[(axis + 1) % 3];
        p[(axis + 2) % 3] = s2 * in[(axis + 2) % 3];
        return Vec{p[0], p[1], p[2]};
    };
    for (int axis = 0; axis < 3; axis++)
    {
        for (float side : {-1.0f, 1.0f})
        {
            float nv[3] = {0.0f, 0.0f, 0.0f};
            nv[axis] = side;
            const Vec n{nv[0], nv[1], nv[2]};
            // "upright": the texture's u runs up the side faces (a door's boards, a post's grain)
            const Vec tangent = (s.upright && (1 != axis)) ? Vec{0.0f, 1.0f, 0.0f} : TangentFor(n);
            // The sign pairs go round the face, never across it; a crossed order would fold the
            // two triangles over each other.
            out.Polygon({corner(axis, side, -1, -1), corner(axis, side, 1, -1), corner(axis, side, 1, 1),
                         corner(axis, side, -1, 1)},
                        n, tangent, s.uvScale);
        }
    }
    // Parse lets a bevelbox have a bevel of 0, which comes out as a plain box; its strips would
    // have no width.
    if (b <= 0.0f)
    {
        return;
    }
    // the bevel: a strip along each of the twelve edges, a triangle at each of the eight corners
    for (int axis = 0; axis < 3; axis++)
    {
        const int a1 = (axis + 1) % 3;
        const int a2 = (axis + 2) % 3;
        for (float s1 : {-1.0f, 1.0f})
        {
            for (float s2 : {-1.0f, 1.0f})
            {
                // the edge runs along axis, where the faces of a1 (side s1) and a2 (side s2) meet
                auto at = [&](float along, bool onA1)
                {
                    // The strip's corners fall exactly on corners of the two faces it joins: with
                    // onA1 the point lies on a1's face at its inner corner, else on a2's. So no
                    // gap is left, and Welded finds the shared points.
                    float p[3];
                    p[axis] = along * in[axis];
                    p[a1] = onA1 ? s1 * h[a1] : s1 * in[a1];
                    p[a2] = onA1 ? s2 * in[a2] : s2 * h[a2];
                    return Vec{p[0], p[1], p[2]};
                };
                // The sum of the two face directions leans equally to both, and Polygon brings it
                // to unit length. The tangent follows the edge, so u runs along the strip.
                float nv[3] = {0.0f, 0.0f, 0.0f};
                nv[a1] = s1;
                nv[a2] = s2;
                float tv[3] = {0.0f, 0.0f, 0.0f};
                tv[axis] = 1.0f;
                out.Polygon({at(-1, true), at(1, true), at(1, false), at(-1, false)}, Vec{nv[0], nv[1], nv[2]},
                            Vec{tv[0], tv[1], tv[2]}, s.uvScale);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f})
    {
        for (float sy : {-1.0f, 1.0f})
        {
            for (float sz : {-1.0f, 1.0f})
            {
                // One point from each of the three faces that meet here, again at their inner
                // corners, closes the hole between three strips.
                const Vec n{sx, sy, sz};
                out.Polygon({Vec{sx * h[0], sy * in[1], sz * in[2]}, Vec{sx * in[0], sy * h[1], sz * in[2]},
                             Vec{sx * in[0], sy * in[1], sz * h[2]}},
                            n, TangentFor(Vec{0.0f, 1.0f, 0.0f}), s.uvScale);
            }
        }
    }
}

// cylinder and cone: upright about y, foot at y = 0
void MakeRound(const Shape& s, Surface& out)
{
    const int n = s.segments;
    const bool cone = (Shape::Cone == s.kind);
    const float r = s.radius;
    // The side's normal rises by radius over height: with radius 1 and height 2 the normal (1,
    // 0.5) is square to the slant (-1, 2), as -1 + 1 = 0. A cylinder's normals stay level.
    const float slope = cone ? r / s.height : 0.0f;
    std::vector<uint16_t> foot, top;
    for (int i = 0; i <= n; i++)
    {
        // the seam repeats its first column so that u runs on without a jump
        const float a = 2.0f * Pi * float(i) / float(n);
        const Vec dir{std::cos(a), 0.0f, -std::sin(a)};
        const Vec normal = Normalized(Vec{dir.x, slope, dir.z});
        const Vec tangent{-std::sin(a), 0.0f, -std::cos(a)};
        // u is the arc length times uvScale, so the seam's two columns differ by the whole girth
        // although they share a place.
        const float u = a * r * s.uvScale;
        foot.push_back(out.Add({dir * r, normal, u, s.height * s.uvScale, tangent}));
        // Each column of a cone has an apex vertex of its own: the place is the same, but normal
        // and u are not.
        top.push_back(out.Add({cone ? Vec{0.0f, s.height, 0.0f} : Vec{dir.x * r, s.height, dir.z * r}, normal, u,
                               0.0f, tangent}));
    }
    for (int i = 0; i < n; i++)
    {
        // The mean of both normals points out of this segment's face. With 3 segments, the fewest
        // Parse accepts, a cylinder's two normals lie 120 degrees apart and the sum does not
        // vanish; with 2 they would cancel.
        const Vec mid = Normalized(out.vertices[foot[size_t(i)]].normal + out.vertices[foot[size_t(i) + 1]].normal);
        out.OrientedTriangle(foot[size_t(i)], foot[size_t(i) + 1], top[size_t(i) + 1], mid);
        // At a cone's apex both top corners are one point, so the second triangle would have no
        // area.
        if (!cone)
        {
            out.OrientedTriangle(foot[size_t(i)], top[size_t(i) + 1], top[size_t(i)], mid);
        }
    }
    // the caps: fans about their centres
    auto cap = [&](float y, Vec normal)
    {
        // The caps get vertices of their own since their normals differ from the side's. The
        // texture is laid flat from x and z, so the ring needs no repeated first column and the
        // modulo closes it.
        const uint16_t centre = out.Add({Vec{0.0f, y, 0.0f}, normal, 0.0f, 0.0f, Vec{1.0f, 0.0f, 0.0f}});
        std::vector<uint16_t> ring;
        for (int i = 0; i < n; i++)
        {
            const float a = 2.0f * Pi * float(i) / float(n);
            const Vec p{std::cos(a) * r, y, -std::sin(a) * r};
            ring.push_back(out.Add({p, normal, p.x * s.uvScale, p.z * s.uvScale, Vec{1.0f, 0.0f, 0.0f}}));
        }
        for (int i = 0; i < n; i++)
        {
            out.OrientedTriangle(centre, ring[size_t(i)], ring[size_t((i + 1) % n)], normal);
        }
    };
    cap(0.0f, Vec{0.0f, -1.0f, 0.0f});
    if (!cone)
    {
        cap(s.height, Vec{0.0f, 1.0f, 0.0f});
    }
}

void MakePlane(const Shape& s, Surface& out)
{
    const float w = s.size[0] * 0.5f;
    const float d = s.size[2] * 0.5f;
    // The order matches the names after "facing" in Parse, which stores the index: 3 is "-x" there
    // and (-1, 0, 0) here.
    static const Vec normals[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vec n = normals[s.facing];
    // the plane's width runs along the tangent, its depth along the third axis; a grid of
    // segments by segments cells (a navigation mesh needs inner corners to route through)
    const Vec t = TangentFor(n);
    const Vec o = Normalized(Cross(n, t));
    const int cells = s.segments;
    // A width of 2 in 4 segments gives cells 0.5 wide. Each cell brings four vertices of its own,
    // 64 for these 16 cells, which Welded brings down to the grid's 5 * 5 = 25 points.
    const float cw = 2.0f * w / float(cells);
    const float cd = 2.0f * d / float(cells);
    for (int i = 0; i < cells; i++)
    {
        for (int j = 0; j < cells; j++)
        {
            const float x0 = -w + cw * float(i), z0 = -d + cd * float(j);
            out.Polygon({t * x0 + o * z0, t * (x0 + cw) + o * z0, t * (x0 + cw) + o * (z0 + cd), t * x0 + o * (z0 + cd)},
                        n, t, s.uvScale);
        }
    }
}

// the shape's faces, placed and turned, wound as "inside" asks
Surface MakeShape(const Shape& s)
{
    Surface surface;
    switch (s.kind)
    {
        case Shape::Box:
        case Shape::BevelBox:
            MakeBox(s, surface);
            break;
        case Shape::Cylinder:
        case Shape::Cone:
            MakeRound(s, surface);
            break;
        case Shape::Plane:
            MakePlane(s, surface);
            break;
    }
    // The angle is in degrees about y; 90 takes +x to -z. The shape turns about its own origin
    // before it is moved, so the turn does not shift its place. Texture coordinates are made
    // already and turn with the shape.
    const float a = s.rotate * Pi / 180.0f;
    const float c = std::cos(a), sn = std::sin(a);
    auto turn = [&](Vec v) { return Vec{c * v.x + sn * v.z, v.y, -sn * v.x + c * v.z}; };
    for (Vertex& v : surface.vertices)
    {
        v.u += s.uvOffset[0];
        v.v += s.uvOffset[1];
        v.pos = turn(v.pos) + Vec{s.at[0], s.at[1], s.at[2]};
        v.normal = turn(v.normal);
        v.tangent = turn(v.tangent);
        if (s.inside)
        {
            v.normal = v.normal * -1.0f;
            v.tangent = v.tangent * -1.0f;
        }
    }
    // The normals were reversed above, so the corner order has to follow, or winding and normal
    // would name opposite sides. The turn itself is no mirroring and needs no such step.
    if (s.inside)
    {
        for (size_t i = 0; i < surface.indices.size(); i += 3)
        {
            std::swap(surface.indices[i + 1], surface.indices[i + 2]);
        }
    }
    return surface;
}

// the shape with every corner position shared once, for closed shadow volumes
Surface Welded(const Surface& s)
{
    Surface out;
    std::map<std::tuple<float, float, float>, uint16_t> seen;
    std::vector<uint16_t> remap;
    for (const Vertex& v : s.vertices)
    {
        // Positions count as one when they round to the same step of 0.0001: 0.50001 and 0.50004
        // both give 5000. This takes up the small error at a cylinder's seam, where the computed
        // sine of a full turn is not quite 0. Two points either side of a rounding limit stay
        // apart, however close they are.
        const auto key = std::make_tuple(std::round(v.pos.x * 1e4f), std::round(v.pos.y * 1e4f),
                                         std::round(v.pos.z * 1e4f));
        auto it = seen.find(key);
        if (seen.end() == it)
        {
            // The first vertex at a place stands for all of them, and its normal and texture
            // coordinates fit only one of the faces. Build therefore welds only when it writes
            // coordinates alone.
            it = seen.emplace(key, out.Add(v)).first;
        }
        remap.push_back(it->second);
    }
    for (size_t i = 0; i < s.indices.size(); i += 3)
    {
        const uint16_t a = remap[s.indices[i]], b = remap[s.indices[i + 1]], c = remap[s.indices[i + 2]];
        // a face that welded flat (a zero-depth bevel) has no side to cast
        if ((a != b) && (b != c) && (a != c))
        {
            out.indices.insert(out.indices.end(), {a, b, c});
        }
    }
    return out;
}

// the edges of a welded shape's triangles (numbered from firstFace over the whole mesh):
// each with the face that runs it forward, and the one that runs it back where there is one
void AddEdges(const std::vector<uint16_t>& indices, size_t firstIndex, size_t endIndex, std::vector<Edge>& edges)
{
    std::map<std::pair<uint16_t, uint16_t>, size_t> open;  // (v0, v1) of an edge waiting for its back face
    for (size_t i = firstIndex; i < endIndex; i += 3)
    {
        // Faces are numbered over the whole mesh, so firstIndex has to be a multiple of 3. The
        // open map lives for one call, so edges are matched within one shape and not between
        // touching ones.
        const uint16_t face = uint16_t(i / 3);
        for (int k = 0; k < 3; k++)
        {
            const uint16_t a = indices[i + size_t(k)];
            const uint16_t b = indices[i + size_t((k + 1) % 3)];
            // In a closed, evenly wound shape two neighbours run their common edge in opposite
            // directions, so the partner of (a, b) is found as (b, a). A welded box has 12
            // triangles and 12 * 3 / 2 = 18 edges, the diagonals among them.
            auto back = open.find(std::make_pair(b, a));
            if (open.end() != back)
            {
                edges[back->second].face1 = face;
                open.erase(back);
            }
            else
            {
                open[std::make_pair(a, b)] = edges.size();
                // 0xffff means no back face; the rim of a plane keeps it, since no triangle lies
                // beyond. Build refuses a mesh in which a real face would get this number.
                edges.push_back({face, 0xffff, a, b});
            }
        }
    }
}

bool Fail(std::string& error, const std::string& file, int line, const std::string& why)
{
    error = file + ":" + std::to_string(line) + ": " + why;
    return false;
}

// The whole word must be a finite number. Taking the word first makes "1.5m" fail here instead of
// leaving "m" to be read as the next keyword; "inf" and "nan" fail too.
bool ReadFloat(std::istringstream& in, float& value)
{
    std::string word;
    if (!(in >> word))
    {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return (end != word.c_str()) && ('\0' == *end) && std::isfinite(value);
}
}

//------------------------------------------------------------------------------
bool ParseOptions(const std::vector<std::string>& words, BuildOptions& options)
{
    options = BuildOptions();
    for (size_t i = 0; i < words.size(); i++)
    {
        if ("positions" == words[i])
        {
            options.positionsOnly = true;
        }
        else if ("shadow" == words[i])
        {
            options.shadow = true;
        }
        else if ("merged" == words[i])
        {
            options.merged = true;
        }
        else if (("groups" == words[i]) && (i + 1 < words.size()))
        {
            // The next word holds all the names, "a,b" giving two. A "groups" with nothing after
            // it falls to the else branch and fails. An empty name, as in "a,,b", passes here, but
            // Build finds no group for it.
            std::istringstream names(words[++i]);
            for (std::string name; std::getline(names, name, ',');)
            {
                options.groups.push_back(name);
            }
        }
        else
        {
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
bool Parse(const std::string& text, const std::string& fileName, Description& desc, std::string& error)
{
    desc = Description();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    bool sawComponents = false;
    // Runs when the next group begins and again at the end of the text, as only then is it known
    // that no more shapes follow. The message gives the line where the empty group began.
    auto closeGroup = [&]() -> bool
    {
        if (!desc.groups.empty() && desc.groups.back().shapes.empty())
        {
            return Fail(error, fileName, desc.groups.back().line,
                        "the group '" + desc.groups.back().name + "' has no faces");
        }
        return true;
    };
    while (std::getline(lines, line))
    {
        lineNo++;
        const size_t hash = line.find('#');
        if (std::string::npos != hash)
        {
            line.erase(hash);
        }
        std::istringstream in(line);
        std::string keyword;
        if (!(in >> keyword))
        {
            continue;
        }
        if ("components" == keyword)
        {
            if (sawComponents || !desc.groups.empty())
            {
                return Fail(error, fileName, lineNo, "\"components\" comes once, before the first group");
            }
            sawComponents = true;
            desc.components = 0;
            for (std::string word; in >> word;)
            {
                // Each word adds its bit, so order and repeats make no difference; Build writes
                // the parts in its own fixed order.
                const int bit = ("coord" == word) ? Coord : ("normal" == word) ? Normal : ("uv0" == word) ? Uv0
                    : ("tangent" == word) ? Tangent : 0;
                if (0 == bit)
                {
                    return Fail(error, fileName, lineNo, "unknown component '" + word + "'");
                }
                desc.components |= bit;
            }
            if (!(desc.components & Coord))
            {
                return Fail(error, fileName, lineNo, "the components must include coord");
            }
            continue;
        }
        if ("group" == keyword)
        {
            std::string name, extra;
            if (!(in >> name) || (in >> extra))
            {
                return Fail(error, fileName, lineNo, "expected: group <name>");
            }
            if (!closeGroup())
            {
                return false;
            }
            for (const Group& g : desc.groups)
            {
                if (g.name == name)
                {
                    return Fail(error, fileName, lineNo, "the group '" + name + "' is named twice");
                }
            }
            desc.groups.push_back({name, lineNo, {}});
            continue;
        }
        Shape s;
        s.line = lineNo;
        if ("box" == keyword)
        {
            s.kind = Shape::Box;
        }
        else if ("bevelbox" == keyword)
        {
            s.kind = Shape::BevelBox;
        }
        else if ("cylinder" == keyword)
        {
            s.kind = Shape::Cylinder;
        }
        else if ("cone" == keyword)
        {
            s.kind = Shape::Cone;
        }
        else if ("plane" == keyword)
        {
            s.kind = Shape::Plane;
            // A plane is one cell unless "segments" says otherwise; the other kinds keep the
            // default of Shape.
            s.segments = 1;
        }
        else
        {
            return Fail(error, fileName, lineNo, "unknown shape '" + keyword + "'");
        }
        if (desc.groups.empty())
        {
            return Fail(error, fileName, lineNo, "a " + keyword + " outside any group");
        }
        // These record which words came, so that a missing value is reported and not replaced by a
        // default. The words may come in any order, and of a repeated one the last counts.
        bool hasAt = false, hasSize = false, hasRadius = false, hasHeight = false, hasBevel = false;
        for (std::string word; in >> word;)
        {
            bool ok = true;
            if ("at" == word)
            {
                ok = ReadFloat(in, s.at[0]) && ReadFloat(in, s.at[1]) && ReadFloat(in, s.at[2]);
                hasAt = true;
            }
            else if ("size" == word)
            {
                ok = ReadFloat(in, s.size[0]);
                if (Shape::Plane == s.kind)
                {
                    // A plane gives width and depth alone; the depth goes to size[2], where
                    // MakePlane looks for it.
                    ok = ok && ReadFloat(in, s.size[2]);
                    s.size[1] = 0.0f;
                }
                else
                {
                    ok = ok && ReadFloat(in, s.size[1]) && ReadFloat(in, s.size[2]);
                }
                hasSize = true;
            }
            else if ("radius" == word)
            {
                ok = ReadFloat(in, s.radius);
                hasRadius = true;
            }
            else if ("height" == word)
            {
                ok = ReadFloat(in, s.height);
                hasHeight = true;
            }
            else if ("bevel" == word)
            {
                ok = ReadFloat(in, s.bevel);
                hasBevel = true;
            }
            else if ("rotate" == word)
            {
                ok = ReadFloat(in, s.rotate);
            }
            else if ("uvscale" == word)
            {
                ok = ReadFloat(in, s.uvScale) && (s.uvScale > 0.0f);
            }
            else if ("uvoffset" == word)
            {
                ok = ReadFloat(in, s.uvOffset[0]) && ReadFloat(in, s.uvOffset[1]);
            }
            else if ("segments" == word)
            {
                float n = 0.0f;
                // Read as a float so that a fraction such as 12.5 can be recognised and refused. A
                // round shape needs 3 sides to enclose anything, while a plane may be a single
                // cell.
                ok = ReadFloat(in, n) && (n >= (Shape::Plane == s.kind ? 1.0f : 3.0f)) && (n <= 256.0f) &&
                    (n == std::floor(n));
                s.segments = int(n);
            }
            else if ("facing" == word)
            {
                static const char* const names[6] = {"up", "down", "+x", "-x", "+z", "-z"};
                std::string f;
                in >> f;
                // A missing or unknown name gives 6, one past the end, which the next line
                // refuses.
                s.facing = int(std::find(names, names + 6, f) - names);
                ok = (Shape::Plane == s.kind) && (s.facing < 6);
            }
            else if ("inside" == word)
            {
                s.inside = true;
            }
            else if (("upright" == word) && ((Shape::Box == s.kind) || (Shape::BevelBox == s.kind)))
            {
                s.upright = true;
            }
            else
            {
                return Fail(error, fileName, lineNo, "unknown word '" + word + "' in a " + keyword);
            }
            if (!ok)
            {
                return Fail(error, fileName, lineNo, "bad value after '" + word + "'");
            }
        }
        const bool boxLike = (Shape::Box == s.kind) || (Shape::BevelBox == s.kind) || (Shape::Plane == s.kind);
        if (!hasAt)
        {
            return Fail(error, fileName, lineNo, "the " + keyword + " has no place (at X Y Z)");
        }
        if (boxLike && !hasSize)
        {
            return Fail(error, fileName, lineNo, "the " + keyword + " has no size");
        }
        if (!boxLike && (!hasRadius || !hasHeight))
        {
            return Fail(error, fileName, lineNo, "the " + keyword + " needs a radius and a height");
        }
        if ((Shape::BevelBox == s.kind) && !hasBevel)
        {
            return Fail(error, fileName, lineNo, "the bevelbox has no bevel");
        }
        // The smallest side stands for all, so one comparison with 0 covers them. A plane's
        // size[1] was set to 0 and is left out.
        const float smallest = (Shape::Plane == s.kind) ? std::min(s.size[0], s.size[2])
            : boxLike ? std::min({s.size[0], s.size[1], s.size[2]}) : std::min(s.radius, s.height);
        if (!(smallest > 0.0f))
        {
            return Fail(error, fileName, lineNo, "the " + keyword + " must be larger than 0 in every direction");
        }
        // Strictly less keeps MakeBox's inner half sizes above 0: a box of 1 x 2 x 0.2 takes a
        // bevel below 0.1.
        if ((Shape::BevelBox == s.kind) && !((s.bevel >= 0.0f) && (2.0f * s.bevel < smallest)))
        {
            return Fail(error, fileName, lineNo, "the bevel must be less than half the box's smallest side");
        }
        desc.groups.back().shapes.push_back(s);
    }
    if (!closeGroup())
    {
        return false;
    }
    if (desc.groups.empty())
    {
        return Fail(error, fileName, lineNo, "the description has no group");
    }
    return true;
}

//------------------------------------------------------------------------------
bool Build(const Description& desc, const BuildOptions& options, Mesh& mesh, std::string& error)
{
    mesh = Mesh();
    mesh.components = (options.positionsOnly || options.shadow) ? Coord : desc.components;
    // Counted in floats: all four components give 3 + 3 + 2 + 3 = 11, coordinates alone 3.
    mesh.vertexWidth = 3 + ((mesh.components & Normal) ? 3 : 0) + ((mesh.components & Uv0) ? 2 : 0) +
        ((mesh.components & Tangent) ? 3 : 0);
    // A name that matches no group fails before anything is built; the loop further down would
    // pass over it in silence.
    for (const std::string& name : options.groups)
    {
        if (std::none_of(desc.groups.begin(), desc.groups.end(), [&](const Group& g) { return g.name == name; }))
        {
            error = "there is no group '" + name + "'";
            return false;
        }
    }
    size_t numVertices = 0;
    for (const Group& g : desc.groups)
    {
        // No names means every group. The mesh keeps the description's order, whatever order the
        // names came in.
        if (!options.groups.empty() &&
            (std::find(options.groups.begin(), options.groups.end(), g.name) == options.groups.end()))
        {
            continue;
        }
        MeshGroup mg;
        mg.firstVertex = int(numVertices);
        mg.firstTriangle = int(mesh.indices.size() / 3);
        mg.firstEdge = int(mesh.edges.size());
        for (const Shape& s : g.shapes)
        {
            Surface surface = MakeShape(s);
            if (options.shadow || options.positionsOnly)
            {
                // without normals and texture coordinates the corners of a shape are one
                // point each: shadow volumes and navigation meshes need them shared
                surface = Welded(surface);
            }
            // Checked before the indices are shifted: with at most 65535 vertices in the mesh the
            // highest index is 65534, and the cast below loses nothing.
            if (numVertices + surface.vertices.size() > 0xffff)
            {
                error = "the mesh has more vertices than 16-bit indices reach (group '" + g.name + "')";
                return false;
            }
            const size_t firstIndex = mesh.indices.size();
            for (uint16_t i : surface.indices)
            {
                mesh.indices.push_back(uint16_t(numVertices + i));
            }
            // Face numbers are 16 bits wide and 0xffff is taken for "no face", so this comes
            // before AddEdges. At most 65534 faces pass, whether edges are wanted or not.
            if (mesh.indices.size() / 3 >= 0xffff)
            {
                error = "the mesh has more faces than its edges can name (group '" + g.name + "')";
                return false;
            }
            if (options.shadow)
            {
                AddEdges(mesh.indices, firstIndex, mesh.indices.size(), mesh.edges);
            }
            // Each vertex is one run of floats: coord, normal, uv0, tangent. vertexWidth and the
            // names ToZ3d2 lists describe this same order, so a new part has to be added in all
            // three places.
            for (const Vertex& v : surface.vertices)
            {
                mesh.vertices.insert(mesh.vertices.end(), {v.pos.x, v.pos.y, v.pos.z});
                if (mesh.components & Normal)
                {
                    mesh.vertices.insert(mesh.vertices.end(), {v.normal.x, v.normal.y, v.normal.z});
                }
                if (mesh.components & Uv0)
                {
                    mesh.vertices.insert(mesh.vertices.end(), {v.u, v.v});
                }
                if (mesh.components & Tangent)
                {
                    mesh.vertices.insert(mesh.vertices.end(), {v.tangent.x, v.tangent.y, v.tangent.z});
                }
            }
            // Raised only now, since the index shift above needs the count before this shape.
            numVertices += surface.vertices.size();
        }
        mg.numVertices = int(numVertices) - mg.firstVertex;
        mg.numTriangles = int(mesh.indices.size() / 3) - mg.firstTriangle;
        mg.numEdges = int(mesh.edges.size()) - mg.firstEdge;
        mesh.groups.push_back(mg);
    }
    // The groups lie one after another without gaps, so one range over the totals covers them;
    // vertices, indices and edges stay as they are.
    if (options.merged && !mesh.groups.empty())
    {
        MeshGroup all;
        all.numVertices = int(numVertices);
        all.numTriangles = int(mesh.indices.size() / 3);
        all.numEdges = int(mesh.edges.size());
        mesh.groups.assign(1, all);
    }
    return true;
}

//------------------------------------------------------------------------------
std::vector<uint8_t> ToZvx2(const Mesh& mesh)
{
    std::vector<uint8_t> out;
    // Shifting puts the lowest byte out first, so the file is the same whatever the byte order of
    // the machine.
    auto put32 = [&](uint32_t v)
    {
        for (int k = 0; k < 4; k++)
        {
            out.push_back(uint8_t(v >> (8 * k)));
        }
    };
    auto put16 = [&](uint16_t v)
    {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // Written as a number, lowest byte first, so the file begins with the characters 2XVZ. The
    // header takes 28 bytes, a group 24, a float 4, a triangle 6 and an edge 8; one box built with
    // "shadow" comes to 28 + 24 + 96 + 72 + 144 = 364 bytes.
    put32((uint32_t('Z') << 24) | (uint32_t('V') << 16) | (uint32_t('X') << 8) | uint32_t('2'));
    put32(uint32_t(mesh.groups.size()));
    put32(uint32_t(mesh.vertices.size() / size_t(mesh.vertexWidth)));
    put32(uint32_t(mesh.vertexWidth));
    put32(uint32_t(mesh.indices.size() / 3));
    put32(uint32_t(mesh.edges.size()));
    put32(uint32_t(mesh.components));
    for (const MeshGroup& g : mesh.groups)
    {
        for (int v : {g.firstVertex, g.numVertices, g.firstTriangle, g.numTriangles, g.firstEdge, g.numEdges})
        {
            put32(uint32_t(v));
        }
    }
    for (float f : mesh.vertices)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof(bits));
        put32(bits);
    }
    for (uint16_t i : mesh.indices)
    {
        put16(i);
    }
    for (const Edge& e : mesh.edges)
    {
        for (uint16_t v : {e.face0, e.face1, e.vertex0, e.vertex1})
        {
            put16(v);
        }
    }
    return out;
}

// The same data as ToZvx2 writes, in the same order, as text. The comment must not hold a line
// break, or its rest would stand as a line without the '#'.
std::string ToZ3d2(const Mesh& mesh, const std::string& comment)
{
    std::ostringstream out;
    out << "# " << comment << "\n";
    out << "type z3d2\nnumgroups " << mesh.groups.size() << "\nnumvertices " << mesh.vertices.size() / size_t(mesh.vertexWidth)
        << "\nvertexwidth " << mesh.vertexWidth << "\nnumtris " << mesh.indices.size() / 3 << "\nnumedges "
        << mesh.edges.size() << "\nvertexcomps coord";
    out << ((mesh.components & Normal) ? " normal" : "") << ((mesh.components & Uv0) ? " uv0" : "")
        << ((mesh.components & Tangent) ? " tangent" : "") << "\n";
    for (const MeshGroup& g : mesh.groups)
    {
        out << "g " << g.firstVertex << " " << g.numVertices << " " << g.firstTriangle << " " << g.numTriangles << " "
            << g.firstEdge << " " << g.numEdges << "\n";
    }
    char number[32];
    for (size_t i = 0; i < mesh.vertices.size(); i += size_t(mesh.vertexWidth))
    {
        out << "v";
        for (int k = 0; k < mesh.vertexWidth; k++)
        {
            // Six significant digits: 1234.5678 becomes 1234.57, so the text can differ slightly
            // from the binary form.
            std::snprintf(number, sizeof(number), " %.6g", double(mesh.vertices[i + size_t(k)]));
            out << number;
        }
        out << "\n";
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        out << "t " << mesh.indices[i] << " " << mesh.indices[i + 1] << " " << mesh.indices[i + 2] << "\n";
    }
    for (const Edge& e : mesh.edges)
    {
        out << "e " << e.face0 << " " << e.face1 << " " << e.vertex0 << " " << e.vertex1 << "\n";
    }
    return out.str();
}

//------------------------------------------------------------------------------
bool ConvertFile(const std::string& inPath, const std::string& outPath, const BuildOptions& options,
                 std::string& error)
{
    std::error_code ignored;
    // whatever an earlier run left is not what this description says
    std::filesystem::remove(outPath, ignored);
    std::ifstream in(inPath, std::ios::binary);
    if (!in)
    {
        error = inPath + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Description desc;
    Mesh mesh;
    if (!Parse(text.str(), inPath, desc, error))
    {
        return false;
    }
    if (!Build(desc, options, mesh, error))
    {
        // Build knows no file name, while Parse has put it in its messages already.
        error = inPath + ": " + error;
        return false;
    }
    const std::filesystem::path out(outPath);
    std::string bytes;
    // The extension alone picks the format, and it is compared exactly: .ZVX2 is refused.
    if (".zvx2" == out.extension())
    {
        const std::vector<uint8_t> data = ToZvx2(mesh);
        bytes.assign(data.begin(), data.end());
    }
    else if (".z3d2" == out.extension())
    {
        bytes = ToZ3d2(mesh, "written by brinholt_meshgen from " + std::filesystem::path(inPath).filename().string());
    }
    else
    {
        error = outPath + ": the file name must end in .zvx2 or .z3d2";
        return false;
    }
    // written beside its place and renamed: a reader never sees half a file
    if (out.has_parent_path())
    {
        // A failure here needs no check of its own, because opening the file below then fails too.
        std::filesystem::create_directories(out.parent_path(), ignored);
    }
    const std::string temp = outPath + ".part";
    {
        // The block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        // One test covers opening, writing and flushing, since a stream that failed once stays
        // failed.
        if (!file.flush())
        {
            file.close();
            std::filesystem::remove(temp, ignored);
            error = outPath + ": cannot be written";
            return false;
        }
    }
    // The part file lies in the same directory, so the rename stays within one place. It sets or
    // clears the error code anew, which makes the test below about this call alone.
    std::filesystem::rename(temp, outPath, ignored);
    if (ignored)
    {
        std::filesystem::remove(temp, ignored);
        error = outPath + ": cannot be written";
        return false;
    }
    return true;
}
}
