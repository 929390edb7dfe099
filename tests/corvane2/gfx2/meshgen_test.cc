// The sample's mesh tool (tools/meshgen) as the engine sees what it writes: every file it makes
// loads through the engine's mesh loaders with the counts, groups and group boxes the
// description gives, its faces turned the way the sample effects cull, and a description it
// cannot read leaves no file behind.
#include "meshgen/meshgen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "gfx2/zmesh2.h"
#include "meshtestbase.h"
#include "support/testenv.h"

namespace
{
using meshtest::MemMesh;

// An axis-aligned box held in arrays, so that an expected box can be written as a nested brace
// list and the code can loop over the axes.
struct Box
{
    float min[3];
    float max[3];
};

// the box of the positions a group's triangles use, as the mesh built them
Box BuiltBox(const meshgen::Mesh& mesh, const meshgen::MeshGroup& g)
{
    // The box starts inside out, so the first vertex replaces both corners. A group without
    // triangles would give this inverted box back.
    Box box = {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    // A group's range is counted in triangles and the index list holds three entries for each. A
    // group of 44 triangles after the first 12 covers the indices 36 to 167.
    for (int t = g.firstTriangle * 3; t < (g.firstTriangle + g.numTriangles) * 3; t++)
    {
        // An index counts whole vertices, so it is scaled by the floats per vertex. The position
        // is the first three floats whatever other components follow it.
        const float* p = &mesh.vertices[size_t(mesh.indices[size_t(t)]) * size_t(mesh.vertexWidth)];
        for (int k = 0; k < 3; k++)
        {
            box.min[k] = std::min(box.min[k], p[k]);
            box.max[k] = std::max(box.max[k], p[k]);
        }
    }
    return box;
}

// Compares each side on its own, so that a failure shows which side of which axis is off. The
// tolerance leaves room for the rounding of sizes and rotations.
void ExpectBox(const Box& expected, const bbox3& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.min[0], actual.vmin.x, tolerance);
    EXPECT_NEAR(expected.min[1], actual.vmin.y, tolerance);
    EXPECT_NEAR(expected.min[2], actual.vmin.z, tolerance);
    EXPECT_NEAR(expected.max[0], actual.vmax.x, tolerance);
    EXPECT_NEAR(expected.max[1], actual.vmax.y, tolerance);
    EXPECT_NEAR(expected.max[2], actual.vmax.z, tolerance);
}

// Reads in binary mode, so line ends reach the parser as they are in the file. A file that cannot
// be opened gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// one of each shape, in two groups, with every component the effects read
const char* const Shapes = R"(# one of each
components coord normal uv0 tangent
group solid
box at 0 1 0 size 2 2 2
bevelbox at 5 0.5 0 size 2 1 4 bevel 0.1 rotate 90   # turned: 4 along x, 2 along z
group round
cylinder at 10 0 0 radius 0.5 height 2 segments 8
cone at 12 1 0 radius 1 height 3 uvscale 2
plane at 0 0 5 size 4 2
)";

class MeshGenTest : public meshtest::MeshTestBase
{
protected:
    // Parses and builds in one step. ASSERT cannot be used in a function that returns a value, so
    // after a failure the test is marked failed but still goes on with the mesh as the failed step
    // left it.
    meshgen::Mesh BuildText(const std::string& text, const meshgen::BuildOptions& options = {})
    {
        meshgen::Description desc;
        meshgen::Mesh mesh;
        std::string error;
        EXPECT_TRUE(meshgen::Parse(text, "shapes.mesh", desc, error)) << error;
        EXPECT_TRUE(meshgen::Build(desc, options, mesh, error)) << error;
        return mesh;
    }
};

TEST_F(MeshGenTest, BothFormatsLoadWithTheCountsGroupsAndBoxesOfTheDescription)
{
    const meshgen::Mesh built = this->BuildText(Shapes);
    // Worked out by hand from Shapes. In the first group the box spans x -1 to 1 and y 0 to 2, and
    // the turned bevelled box spans x 5 - 2 to 5 + 2. In the second the plane gives x -2 and z 5 +
    // 1, the cone x 12 + 1 and y 1 + 3. Boxes are placed by their centre, the cylinder and the
    // cone by their foot.
    const Box expected[2] = {
        {{-1.0f, 0.0f, -1.0f}, {7.0f, 2.0f, 1.0f}},
        {{-2.0f, 0.0f, -1.0f}, {13.0f, 4.0f, 6.0f}},
    };
    // The bytes go into a std::string because that is what Load takes. The iterator constructor
    // keeps zero bytes, which a plain C string would end at.
    const std::vector<uint8_t> binary = meshgen::ToZvx2(built);
    const std::string files[2][2] = {
        {"shapes.zvx2", std::string(binary.begin(), binary.end())},
        {"shapes.z3d2", meshgen::ToZ3d2(built, "one of each")},
    };
    // Both writers get the same mesh and must pass the same checks, so a difference between the
    // binary and the text form shows up under the name of its file.
    for (const auto& file : files)
    {
        SCOPED_TRACE(file[0]);
        MemMesh* mesh = this->Load(file[0], file[1]);
        ASSERT_TRUE(mesh->IsLoaded());
        EXPECT_EQ(zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Tangent, mesh->GetVertexComponents());
        // A vertex has 11 floats: position 3, normal 3, texture coordinates 2 and tangent 3.
        EXPECT_EQ(int(built.vertices.size()) / 11, mesh->GetNumVertices());
        EXPECT_EQ(int(built.indices.size()), mesh->GetNumIndices());
        ASSERT_EQ(2, mesh->GetNumGroups());
        // Corners are shared only where all their components agree. A box therefore has four
        // corners of its own for each of its 6 faces, and a round side has one column more than it
        // has segments, because the texture coordinates differ at the seam.
        for (int g = 0; g < 2; g++)
        {
            SCOPED_TRACE(g);
            ExpectBox(expected[g], mesh->GetGroup(g).GetBoundingBox());
        }
        // box 24 corners, bevelled box 6 faces + 12 strips of 4 and 8 corners of 3
        EXPECT_EQ(24 + 6 * 4 + 12 * 4 + 8 * 3, mesh->GetGroup(0).GetNumVertices());
        // cylinder 2 x 9 side + 2 x (1 + 8) caps, cone 2 x 17 side + 1 + 16 foot, plane 4
        EXPECT_EQ(18 + 18 + 34 + 17 + 4, mesh->GetGroup(1).GetNumVertices());
        mesh->Release();
    }
}

// Compares the normal that follows from the order of a triangle's corners with the normals stored
// at those corners, for the shapes as written and again turned inside out.
TEST_F(MeshGenTest, EveryFaceIsCounterClockwiseSeenFromItsSideAndCarriesUnitNormalsAndTangents)
{
    // The inside variant must reverse the winding and the normals together. If only one of them
    // were turned, the dot product below would be negative.
    for (const char* extra : {"", " inside"})
    {
        SCOPED_TRACE(std::string("shapes") + extra);
        std::string text = Shapes;
        // every shape line gets the flag (the "inside" variant turns every face in)
        std::string withFlag;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
        {
            // A search that may only match at position 0 is a test for a prefix, so "box" does not
            // match a line that starts with "bevelbox".
            const bool shape = line.rfind("box", 0) == 0 || line.rfind("bevelbox", 0) == 0 ||
                line.rfind("cylinder", 0) == 0 || line.rfind("cone", 0) == 0 || line.rfind("plane", 0) == 0;
            // The trailing comment is cut off first, because a flag added behind a '#' would be
            // part of the comment, as on the bevelbox line. Without a '#', find gives npos and
            // substr keeps the whole line. Group and component lines pass unchanged.
            withFlag += (shape ? line.substr(0, line.find('#')) + extra : line) + "\n";
        }
        const meshgen::Mesh mesh = this->BuildText(withFlag);
        // The loop below steps through the vertices with a fixed 11, so any other width has to
        // stop the test here.
        ASSERT_EQ(11, mesh.vertexWidth);
        for (size_t t = 0; t < mesh.indices.size(); t += 3)
        {
            const float* a = &mesh.vertices[size_t(mesh.indices[t]) * 11];
            const float* b = &mesh.vertices[size_t(mesh.indices[t + 1]) * 11];
            const float* c = &mesh.vertices[size_t(mesh.indices[t + 2]) * 11];
            const vector3 pa(a[0], a[1], a[2]), pb(b[0], b[1], b[2]), pc(c[0], c[1], c[2]);
            // For corners (0,0,0), (1,0,0) and (0,1,0) this is (0,0,1), which points at a viewer
            // who sees them counter-clockwise. Its length is twice the area, so a triangle without
            // area gives 0 and fails the strict comparison below.
            const vector3 faceNormal = cross(pb - pa, pc - pa);
            for (const float* v : {a, b, c})
            {
                // The normal starts at float 3 and the tangent at float 8. Floats 6 and 7 between
                // them are the texture coordinates.
                const vector3 n(v[3], v[4], v[5]), tangent(v[8], v[9], v[10]);
                EXPECT_NEAR(1.0f, n.len(), 1e-4f);
                EXPECT_NEAR(1.0f, tangent.len(), 1e-4f);
                EXPECT_NEAR(0.0f, dot(n, tangent), 1e-3f) << "the tangent lies in the surface";
                // Only the sign is tested. On the round sides the corners are shared between
                // neighbouring faces, so their normals lean away from the normal of the flat
                // triangle.
                EXPECT_GT(dot(faceNormal, n), 0.0f) << "triangle " << t / 3 << " is wound against its normal";
            }
        }
    }
}

// A shadow caster keeps positions only, so corners that differed just in normal or texture
// coordinates become one, and faces that meet there share their edges.
TEST_F(MeshGenTest, AShadowCasterSharesItsCornersAndEveryEdgeOfAClosedShapeHasTwoFaces)
{
    meshgen::BuildOptions options;
    options.shadow = true;
    // The other group is left out because it holds a plane, which is an open shape whose outer
    // edges have one face only.
    options.groups = {"solid"};
    const meshgen::Mesh built = this->BuildText(Shapes, options);
    ASSERT_EQ(1u, built.groups.size());
    // the box: 8 corners, 12 triangles, 18 edges; the bevelled box: 24 corners, 44 triangles
    EXPECT_EQ(8 + 24, int(built.vertices.size()) / 3);
    // The bevelled box has 2 triangles on each of 6 faces and 12 strips and 1 on each of 8
    // corners: 12 + 24 + 8 = 44.
    EXPECT_EQ(12 + 44, int(built.indices.size()) / 3);
    // On a closed shape every triangle has three edges and every edge belongs to two triangles, so
    // there are 3/2 as many edges as triangles: 12 gives 18 and 44 gives 66.
    EXPECT_EQ(18 + 66, int(built.edges.size()));
    for (const meshgen::Edge& e : built.edges)
    {
        // The value 0xffff in face1 stands for an edge without a second face.
        EXPECT_NE(0xffff, e.face1) << "an open edge on a closed shape";
    }
    const std::vector<uint8_t> binary = meshgen::ToZvx2(built);
    MemMesh* mesh = this->Load("caster.zvx2", std::string(binary.begin(), binary.end()));
    ASSERT_TRUE(mesh->IsLoaded());
    EXPECT_EQ(zMesh2::Coord, mesh->GetVertexComponents());
    // The edge list has to survive the trip through the file as well, not just the vertices and
    // indices.
    EXPECT_EQ(int(built.edges.size()), mesh->GetNumEdges());
}

// A picture laid over a face from its corner: a face 4 centimetres square facing -x, one repeat
// across it, moved by half a repeat each way, has its texture coordinates from 0 to 1, u to +z
// (the right of one looking at it along +x) and v downwards
TEST_F(MeshGenTest, AnOffsetMovesTheTextureCoordinatesOfAFace)
{
    // The text has no components line, so this also relies on the default layout, which has the
    // texture coordinates at floats 6 and 7.
    const meshgen::Mesh mesh =
        this->BuildText("group face\nplane at 3 1 -2 size 0.04 0.04 facing -x uvscale 25 uvoffset 0.5 0.5\n");
    ASSERT_EQ(4u, mesh.vertices.size() / size_t(mesh.vertexWidth));
    for (size_t i = 0; i < mesh.vertices.size(); i += size_t(mesh.vertexWidth))
    {
        const float* v = &mesh.vertices[i];
        SCOPED_TRACE(testing::Message() << v[1] << " " << v[2]);
        // The face runs from z -2.02 to -1.98, so u goes from -0.02 * 25 + 0.5 = 0 to 0.02 * 25 +
        // 0.5 = 1.
        EXPECT_NEAR((v[2] + 2.0f) * 25.0f + 0.5f, v[6], 1e-4f) << "u";
        // The sign is turned because v grows downwards: the upper edge at y 1.02 has v 0 and the
        // lower one at y 0.98 has v 1.
        EXPECT_NEAR(0.5f - (v[1] - 1.0f) * 25.0f, v[7], 1e-4f) << "v";
        EXPECT_GE(v[6], -1e-4f);
        EXPECT_LE(v[6], 1.0001f);
    }
}

TEST_F(MeshGenTest, AMalformedDescriptionIsRefusedWithFileLineAndReason)
{
    // Each row has one mistake and the start of its message. Lines count from 1 and comment lines
    // count too. An empty group is reported at its own line, not where the next group or the end
    // of the text reveals it. Limits are tried at the edge: a bevel of 0.5 on a size of 1 is
    // exactly half and is refused.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"group a\nsphere at 0 0 0 radius 1\n", "bad.mesh:2: unknown shape 'sphere'"},
        {"group a\nbox at 0 0 0\n", "bad.mesh:2: the box has no size"},
        {"group a\ncylinder at 0 0 0 radius 1\n", "bad.mesh:2: the cylinder needs a radius and a height"},
        {"# a comment\ngroup a\ngroup b\nbox at 0 0 0 size 1 1 1\n", "bad.mesh:2: the group 'a' has no faces"},
        {"group a\nbox at 0 0 0 size 1 1 1\ngroup b\n", "bad.mesh:3: the group 'b' has no faces"},
        {"box at 0 0 0 size 1 1 1\n", "bad.mesh:1: a box outside any group"},
        {"components coord colour\n", "bad.mesh:1: unknown component 'colour'"},
        {"group a\nbox at 0 0 0 size 1 x 1\n", "bad.mesh:2: bad value after 'size'"},
        {"group a\nbox at 0 0 0 size 1 0 1\n", "bad.mesh:2: the box must be larger than 0 in every direction"},
        {"group a\nbevelbox at 0 0 0 size 1 1 1 bevel 0.5\n", "bad.mesh:2: the bevel must be less than half"},
        {"group a\ncone at 0 0 0 radius 1 height 1 segments 2\n", "bad.mesh:2: bad value after 'segments'"},
        {"group a\nbox at 0 0 0 size 1 1 1 colour red\n", "bad.mesh:2: unknown word 'colour' in a box"},
        {"group a\nplane at 0 0 0 size 1 1 uvoffset 0.5\n", "bad.mesh:2: bad value after 'uvoffset'"},
        {"# nothing\n", "bad.mesh:1: the description has no group"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        meshgen::Description desc;
        std::string error;
        EXPECT_FALSE(meshgen::Parse(c.text, "bad.mesh", desc, error));
        // Position 0 means the message starts with the expected text; more may follow it.
        EXPECT_EQ(0u, error.find(c.error)) << error;
    }
}

// Uses one output path for a good run and two kinds of failing run, so that a stale mesh from an
// earlier run cannot pass for the result of a later one.
TEST_F(MeshGenTest, AFailedRunLeavesNoFileNotEvenTheOneAnEarlierRunWrote)
{
    const std::string good = this->Write("good.mesh", "group a\nbox at 0 0 0 size 1 1 1\n");
    const std::string bad = this->Write("bad.mesh", "group a\nbox at 0 0 0\n");
    // The test does not make the "out" folder, so that is left to the conversion.
    const std::string out = this->dir + "/out/table.zvx2";
    std::string error;
    // This has to succeed, since the file's absence after the next run only means something if it
    // was there before.
    ASSERT_TRUE(meshgen::ConvertFile(good, out, {}, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(out));

    EXPECT_FALSE(meshgen::ConvertFile(bad, out, {}, error));
    EXPECT_EQ(bad + ":2: the box has no size", error);
    EXPECT_FALSE(std::filesystem::exists(out));
    // No half-written file may stay behind under the ".part" name either.
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));

    // Here the description is good and the options are at fault, so the failure comes from a later
    // step than parsing. The output is already gone by now; the last check shows that this run
    // does not write a new one.
    meshgen::BuildOptions unknownGroup;
    unknownGroup.groups = {"legs"};
    EXPECT_FALSE(meshgen::ConvertFile(good, out, unknownGroup, error));
    EXPECT_NE(std::string::npos, error.find("there is no group 'legs'")) << error;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Every mesh the build writes from the sample's descriptions (sample/meshes/meshes.txt: output,
// description, options), read back as the game reads it.
TEST_F(MeshGenTest, EverySampleMeshTheBuildWroteLoadsAsItsDescriptionSays)
{
    std::ifstream list(BRINHOLT_SAMPLE_MESH_DIR "/meshes.txt");
    ASSERT_TRUE(list) << BRINHOLT_SAMPLE_MESH_DIR "/meshes.txt";
    int numMeshes = 0;
    for (std::string line; std::getline(list, line);)
    {
        // Everything from a '#' on is dropped. A line that is blank or only a comment then yields
        // no words and is skipped below.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string output, source;
        if (!(words >> output >> source))
        {
            continue;
        }
        SCOPED_TRACE(output);
        // Takes whatever words are left on the line, so it must come after the output and the
        // source have been read from the same stream.
        const std::vector<std::string> optionWords{std::istream_iterator<std::string>(words),
                                                   std::istream_iterator<std::string>()};
        meshgen::BuildOptions options;
        ASSERT_TRUE(meshgen::ParseOptions(optionWords, options)) << line;
        meshgen::Description desc;
        meshgen::Mesh built;
        std::string error;
        const std::string sourcePath = BRINHOLT_SAMPLE_MESH_DIR "/" + source;
        ASSERT_TRUE(meshgen::Parse(ReadText(sourcePath), sourcePath, desc, error)) << error;
        ASSERT_TRUE(meshgen::Build(desc, options, built, error)) << error;

        // This is the file the build wrote, not one made by the test, so the build's mesh step has
        // to run before this test.
        const std::string path = std::string(BRINHOLT_DATA_DIR) + "/export/" + output;
        // The Load helper of the fixture would write a file first, so the mesh is created, named
        // and loaded by hand.
        MemMesh* mesh = static_cast<MemMesh*>(this->gfx->NewMesh(path.c_str()));
        mesh->SetFilename(path.c_str());
        ASSERT_TRUE(mesh->Load());
        // The width is taken from each built mesh, because the descriptions and options decide
        // which components it has.
        EXPECT_EQ(int(built.vertices.size()) / built.vertexWidth, mesh->GetNumVertices());
        EXPECT_EQ(int(built.indices.size()), mesh->GetNumIndices());
        EXPECT_EQ(int(built.edges.size()), mesh->GetNumEdges());
        ASSERT_EQ(int(built.groups.size()), mesh->GetNumGroups());
        for (int g = 0; g < mesh->GetNumGroups(); g++)
        {
            SCOPED_TRACE(g);
            EXPECT_GT(mesh->GetGroup(g).GetNumIndices(), 0);
            // The expected box is computed anew from the built triangles and compared with the one
            // the engine holds for the loaded group.
            ExpectBox(BuiltBox(built, built.groups[size_t(g)]), mesh->GetGroup(g).GetBoundingBox());
        }
        mesh->Release();
        numMeshes++;
    }
    // Without this, a list that is empty or has only comments would pass with nothing checked.
    EXPECT_GT(numMeshes, 0);
}
}
