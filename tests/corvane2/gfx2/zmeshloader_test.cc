/*
 * Exercises a binary and a text mesh reader through their common loader interface, mostly on files
 * generated from in-memory meshes and written to a test directory. A reader is picked by file
 * extension, opened, asked for its counts, and then read in a fixed order: vertices, indices,
 * edges. Open judges the header, the group table and whether the counts fit the file, while the
 * read calls judge the data itself. The two tables of bad files are split along that line, so a
 * row belongs in the table of the step that refuses it.
 */
#include "gfx2/zmeshloader.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx2/zmesh2.h"
#include "gfx2/zz3d2loader.h"
#include "gfx2/zzvx2loader.h"
#include "kernel/zkernelserver.h"
#include "meshtestbase.h"
#include "support/testenv.h"

namespace
{
using meshtest::MeshData;

class MeshLoaderTest : public meshtest::MeshTestBase
{
protected:
    // a reader for the file's extension, set to read it
    static std::unique_ptr<zMeshLoader> ReaderFor(const std::string& path)
    {
        std::unique_ptr<zMeshLoader> reader;
        // The last four characters are compared without the dot, and the size test keeps the
        // subtraction from wrapping on short paths. Any other ending gets the text reader.
        if (path.size() > 4 && path.substr(path.size() - 4) == "zvx2")
        {
            reader.reset(new zZvx2Loader);
        }
        else
        {
            reader.reset(new zZ3d2Loader);
        }
        reader->SetFilename(path.c_str());
        return reader;
    }

    // Open's result, with what it logged
    static bool OpenLogged(zMeshLoader* reader, std::string& log)
    {
        // The readers' log lines are looked for on standard output. googletest allows one stdout
        // capture at a time, so the capture must be ended before another one starts, also when
        // Open fails.
        testing::internal::CaptureStdout();
        const bool ok = reader->Open();
        log = testing::internal::GetCapturedStdout();
        return ok;
    }
};

// Everything a reader delivers, read in the calling order.
struct Delivered
{
    // vertexWidth counts floats, not bytes, so a mesh holds numVertices * vertexWidth floats.
    int numGroups = 0, numVertices = 0, vertexWidth = 0, numIndices = 0, numEdges = 0, components = 0;
    std::vector<zMeshGroup> groups;
    std::vector<float> vertices;
    // Sixteen-bit storage fits only a reader left at its default index type. A reader set to
    // Index32 needs its own buffer, as in the wide index test.
    std::vector<uint16_t> indices;
    std::vector<zMeshEdge> edges;
};

Delivered ReadAll(zMeshLoader* reader)
{
    Delivered d;
    // The ASSERT macros need a function returning void, so a failure here is recorded and reading
    // goes on.
    EXPECT_TRUE(reader->Open());
    d.numGroups = reader->GetNumGroups();
    d.numVertices = reader->GetNumVertices();
    d.vertexWidth = reader->GetVertexWidth();
    d.numIndices = reader->GetNumIndices();
    d.numEdges = reader->GetNumEdges();
    d.components = reader->GetVertexComponents();
    for (int i = 0; i < d.numGroups; i++)
    {
        d.groups.push_back(reader->GetGroupAt(i));
    }
    d.vertices.resize(size_t(d.numVertices * d.vertexWidth));
    d.indices.resize(size_t(d.numIndices));
    d.edges.resize(size_t(d.numEdges));
    // Buffer sizes are passed in bytes: 4 per float, 2 per index, 8 per edge. The cube gives 8 * 8
    // * 4 = 256, 36 * 2 = 72 and 3 * 8 = 24.
    EXPECT_TRUE(reader->ReadVertices(d.vertices.data(), int(d.vertices.size() * 4)));
    EXPECT_TRUE(reader->ReadIndices(d.indices.data(), int(d.indices.size() * 2)));
    // ReadEdges returns false on the binary reader when the file has no edges, so calling it for
    // such a mesh would be reported as a failure.
    if (d.numEdges > 0)
    {
        EXPECT_TRUE(reader->ReadEdges(d.edges.data(), int(d.edges.size() * 8)));
    }
    reader->Close();
    return d;
}

// The binary result is first held against known numbers and the source mesh, then the text result
// against the binary one. An error common to both readers therefore still shows up in the first
// half.
TEST_F(MeshLoaderTest, BothFormatsDeliverTheSameMeshFromEquivalentFiles)
{
    const MeshData cube = meshtest::Cube();
    auto bin = ReaderFor(this->Write("cube.zvx2", meshtest::ToZvx2(cube)));
    auto txt = ReaderFor(this->Write("cube.z3d2", meshtest::ToZ3d2(cube)));
    const Delivered a = ReadAll(bin.get());
    const Delivered b = ReadAll(txt.get());

    EXPECT_EQ(2, a.numGroups);
    EXPECT_EQ(8, a.numVertices);
    EXPECT_EQ(8, a.vertexWidth);
    EXPECT_EQ(36, a.numIndices);
    EXPECT_EQ(3, a.numEdges);
    EXPECT_EQ(cube.components, a.components);
    EXPECT_EQ(cube.vertices, a.vertices);
    EXPECT_EQ(cube.indices, a.indices);
    // Files count triangles while groups deliver indices, three per triangle. The second group
    // starts at triangle 2, so at index 6, and takes the remaining 36 - 6 = 30 indices.
    EXPECT_EQ(6, a.groups[1].GetFirstIndex()) << "first triangle 2 is index 6";
    EXPECT_EQ(30, a.groups[1].GetNumIndices());

    EXPECT_EQ(a.numGroups, b.numGroups);
    EXPECT_EQ(a.numVertices, b.numVertices);
    EXPECT_EQ(a.vertexWidth, b.vertexWidth);
    EXPECT_EQ(a.numIndices, b.numIndices);
    EXPECT_EQ(a.numEdges, b.numEdges);
    EXPECT_EQ(a.components, b.components);
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.indices, b.indices);
    for (int i = 0; i < a.numGroups; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.groups[size_t(i)].GetFirstVertex(), b.groups[size_t(i)].GetFirstVertex());
        EXPECT_EQ(a.groups[size_t(i)].GetNumVertices(), b.groups[size_t(i)].GetNumVertices());
        EXPECT_EQ(a.groups[size_t(i)].GetFirstIndex(), b.groups[size_t(i)].GetFirstIndex());
        EXPECT_EQ(a.groups[size_t(i)].GetNumIndices(), b.groups[size_t(i)].GetNumIndices());
        EXPECT_EQ(a.groups[size_t(i)].GetFirstEdge(), b.groups[size_t(i)].GetFirstEdge());
        EXPECT_EQ(a.groups[size_t(i)].GetNumEdges(), b.groups[size_t(i)].GetNumEdges());
    }
    for (int i = 0; i < a.numEdges; i++)
    {
        SCOPED_TRACE(i);
        // Both readers are compared with the source edge rather than with each other, as eight raw
        // bytes covering the whole edge.
        EXPECT_EQ(0, memcmp(&cube.edges[size_t(i)], &a.edges[size_t(i)], 8));
        EXPECT_EQ(0, memcmp(&cube.edges[size_t(i)], &b.edges[size_t(i)], 8));
    }
}

TEST_F(MeshLoaderTest, UnwantedComponentsAreDroppedWhileReading)
{
    MeshData m;
    // The source vertex is 11 floats wide: 3 for the position, 3 for the normal, 2 for uv0 and 3
    // for the tangent.
    m.components = zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Tangent;
    for (int v = 0; v < 3; v++)
    {
        for (int f = 0; f < 11; f++)
        {
            // The value names its own place: 107 is float 7 of vertex 1. A float kept or dropped
            // by mistake can be recognised from the number alone.
            m.vertices.push_back(float(v * 100 + f));
        }
    }
    m.indices = {0, 1, 2};
    // A group is three pairs of start and count, for vertices, triangles and edges. This one
    // covers vertices 0 to 2 and one triangle.
    m.groups = {{0, 3, 0, 1, 0, 0}};
    for (const std::string& path : {this->Write("t.z3d2", meshtest::ToZ3d2(m)), this->Write("t.zvx2", meshtest::ToZvx2(m))})
    {
        SCOPED_TRACE(path);
        auto reader = ReaderFor(path);
        // The mask has to be set before Open, because the width and components asked for
        // afterwards already reflect it. It leaves the tangent out, so the width falls from 11 to
        // 8.
        reader->SetValidVertexComponents(1663);
        const Delivered d = ReadAll(reader.get());
        EXPECT_EQ(8, d.vertexWidth);
        EXPECT_EQ(zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0, d.components);
        ASSERT_EQ(24u, d.vertices.size());
        // With 8 floats per vertex, index 15 is 8 + 7, the last float of vertex 1. Had the tangent
        // stayed in, the same index would hold 104, which is 11 + 4.
        EXPECT_EQ(107.0f, d.vertices[15]) << "the last uv0 float of vertex 1";
        EXPECT_EQ(200.0f, d.vertices[16]) << "vertex 2 begins right after, without the tangent";
    }
}

TEST_F(MeshLoaderTest, BinaryReaderGivesNoEdgesWhenTheFileHasNone)
{
    MeshData m = meshtest::Cube();
    m.edges.clear();
    // The groups' edge ranges are emptied too, so that no group refers to edges the file no longer
    // holds.
    for (auto& g : m.groups)
    {
        g.firstEdge = 0;
        g.numEdges = 0;
    }
    const std::string path = this->Write("noedges.zvx2", meshtest::ToZvx2(m));
    auto reader = ReaderFor(path);
    Delivered d = ReadAll(reader.get());
    EXPECT_EQ(0, d.numEdges);
    // ReadAll has closed the first reader and skipped ReadEdges, so a new reader is opened to make
    // that call directly.
    reader = ReaderFor(path);
    ASSERT_TRUE(reader->Open());
    std::vector<float> v(size_t(d.numVertices * d.vertexWidth));
    std::vector<uint16_t> i(size_t(d.numIndices));
    // Vertices and indices are read only to keep the calling order before the edges.
    reader->ReadVertices(v.data(), int(v.size() * 4));
    reader->ReadIndices(i.data(), int(i.size() * 2));
    // The sevens are a marker: if the refused call wrote anything into the buffer, face0 would no
    // longer be 7.
    zMeshEdge untouched = {7, 7, 7, 7};
    EXPECT_FALSE(reader->ReadEdges(&untouched, 8));
    EXPECT_EQ(7, untouched.face0);
    reader->Close();
}

TEST_F(MeshLoaderTest, WideIndicesFromTheBinaryFormatAreWidenedWithoutSign)
{
    MeshData m;
    m.components = zMesh2::Coord;
    // With 65536 vertices the index 65535 is the last valid one, so the range check lets it pass.
    m.vertices.assign(65536 * 3, 0.0f);
    m.indices = {0, 1, 65535};
    m.groups = {{0, 65536, 0, 1, 0, 0}};
    auto reader = ReaderFor(this->Write("wide.zvx2", meshtest::ToZvx2(m)));
    // The index type is chosen before Open, and the buffer then takes 4 bytes per index, 12 for
    // the three.
    reader->SetIndexType(zMeshLoader::Index32);
    ASSERT_TRUE(reader->Open());
    std::vector<float> v(65536 * 3);
    uint32_t indices[3] = {0, 0, 0};
    ASSERT_TRUE(reader->ReadVertices(v.data(), int(v.size() * 4)));
    ASSERT_TRUE(reader->ReadIndices(indices, 12));
    // Widening the 16-bit value 0xFFFF as a signed number would give 4294967295 instead.
    EXPECT_EQ(65535u, indices[2]);
    reader->Close();
}

TEST_F(MeshLoaderTest, TextFileWithoutATypeLineIsAccepted)
{
    std::string text = meshtest::ToZ3d2(meshtest::Cube());
    // Cuts the first line with its newline. Without any newline, find gives npos, npos + 1 wraps
    // to 0 and nothing is erased.
    text.erase(0, text.find('\n') + 1);
    auto reader = ReaderFor(this->Write("notype.z3d2", text));
    EXPECT_EQ(8, ReadAll(reader.get()).numVertices);
}

TEST_F(MeshLoaderTest, TheSampleTableReadsAsTwoGroupsOfBoxes)
{
    // This file comes from the data directory and is not generated, so changing that mesh changes
    // the expected counts. 180 indices are 60 triangles, the amount five boxes of 12 triangles and
    // 24 vertices would have.
    auto reader = ReaderFor(std::string(BRINHOLT_DATA_DIR) + "/export/meshes/table.z3d2");
    const Delivered d = ReadAll(reader.get());
    EXPECT_EQ(2, d.numGroups);
    EXPECT_EQ(120, d.numVertices);
    EXPECT_EQ(180, d.numIndices);
}

// Files from outside that do not hold what they announce are refused with a log line.
TEST_F(MeshLoaderTest, MalformedFilesAreRefusedWithALogLine)
{
    const MeshData cube = meshtest::Cube();
    const std::string good = meshtest::ToZvx2(cube);
    // Overwrites one header int in place, leaving the file length alone. As the rows use it,
    // offset 4 is the group count, 8 the vertex count, 12 the vertex width, 16 the triangle count
    // and 20 the edge count. The group table starts at 28, so 28 + 4 is the vertex count of group
    // 0, where 9 exceeds the cube's 8.
    auto patched = [&](size_t offset, int value) {
        std::string s = good;
        std::string v;
        meshtest::PutInt(v, value);
        s.replace(offset, 4, v);
        return s;
    };
    MeshData badWidth = cube;
    const std::string text = meshtest::ToZ3d2(cube);
    // The name's extension decides which reader a row tests, and log is a regular expression that
    // may match anywhere in the output. Cutting the file at 40 bytes ends it inside the first
    // group, and 0x7fffffff triangles would need more indices than an int can count.
    const struct
    {
        const char* label;
        std::string name;
        std::string bytes;
        const char* log;
    } rows[] = {
        {"wrong magic", "a.zvx2", "ZVX2" + good.substr(4), "is not a ZVX2 file"},
        {"empty file", "b.zvx2", "", "is not a ZVX2 file"},
        {"short header", "c.zvx2", good.substr(0, 14), "short header"},
        {"groups past the end", "d.zvx2", good.substr(0, 40), "past the end"},
        {"vertices past the end", "e.zvx2", patched(8, 100000), "past the end"},
        {"triangles past the end", "f.zvx2", patched(16, 0x7fffffff), "counts"},
        {"negative edges", "g.zvx2", patched(20, -1), "counts"},
        {"width not fitting the components", "h.zvx2", patched(12, 40), "vertex width"},
        {"group beyond the vertices", "i.zvx2", patched(28 + 4, 9), "group 0"},
        {"truncated data", "j.zvx2", good.substr(0, good.size() - 1), "past the end"},
        {"missing file", "missing.zvx2", "", "could not open file"},
        {"text of another type", "k.z3d2", "type z3d1\n" + text, "invalid type 'z3d1', must be 'z3d2'"},
        {"text header value missing", "l.z3d2", "numvertices\n", "lacks its values"},
        {"text with fewer groups", "m.z3d2", "numgroups 3\n" + text.substr(text.find("numvertices")), "groups"},
        {"missing text file", "missing.z3d2", "", "could not open file"},
        {"text count not a number", "n.z3d2", "numvertices 8x\n" + text, "'numvertices' holds a bad number"},
        {"text group value not a number", "o.z3d2", "numgroups 1\ng 0 8 0 one 0 0\n", "'g' holds a bad number"},
        {"text count beyond the int range", "p.z3d2", "numtris 99999999999\n", "'numtris' holds a bad number"},
        {"negative group count", "q.zvx2", patched(4, -2), "past the end"},
        {"text counts past the end", "r.z3d2", "numgroups 1\nnumvertices 100000000\nvertexwidth 3\nnumtris 1\n"
         "vertexcomps coord\ng 0 3 0 1 0 0\nv 0 0 0\n", "counts of '.*' reach past the end"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        // rfind with position 0 is a prefix test. Names starting with "missing" are never written,
        // so the path leads to no file.
        const std::string path =
            (row.name.rfind("missing", 0) == 0) ? this->dir + "/" + row.name : this->Write(row.name, row.bytes);
        auto reader = ReaderFor(path);
        std::string log;
        EXPECT_FALSE(OpenLogged(reader.get(), log));
        EXPECT_TRUE(testing::internal::RE::PartialMatch(log, testing::internal::RE(row.log))) << log;
    }
}

// Data that would lead a user of the buffers out of bounds is refused while reading.
TEST_F(MeshLoaderTest, DataBeyondTheMeshIsRefusedWhileReading)
{
    MeshData farIndex = meshtest::Cube();
    // The cube's vertices are 0 to 7, so 8 is the smallest index out of range and catches a check
    // that is off by one.
    farIndex.indices[5] = 8;
    MeshData farEdge = meshtest::Cube();
    farEdge.edges[1].vertex1 = 200;
    std::string cubeText = meshtest::ToZ3d2(meshtest::Cube());
    // seven long vertex lines: bytes enough for the counts, but the eighth line is missing
    std::string shortText = cubeText.substr(0, cubeText.find("v "));
    // Each line is 17 characters, 80 spaces and a newline, so seven lines make 686 bytes.
    for (int v = 0; v < 7; v++)
    {
        shortText += "v 0 0 0 0 0 0 0 0" + std::string(80, ' ') + "\n";
    }
    std::string wrongKeyword = cubeText;
    // If the searched line ever vanished from the cube, find would give npos and replace would
    // throw, so these edits cannot silently do nothing.
    wrongKeyword.replace(wrongKeyword.find("t 0 1 3"), 1, "x");
    std::string missingValue = cubeText;
    // The newline stays, so the value must be missed on this line and not taken from the next one.
    missingValue.replace(missingValue.find("t 0 1 3"), 7, "t 0 1");
    std::string badFloat = cubeText;
    // A parser that stops at the first odd character would accept this as -0, so the whole word
    // has to be a number.
    badFloat.replace(badFloat.find("v -1 -2 -0.5"), 12, "v -1 -2 -0,5");
    std::string badIndex = cubeText;
    badIndex.replace(badIndex.find("t 0 1 3"), 7, "t 0 1 3.0");
    // the header ends with the last group line: a header line behind it stands among the data
    std::string lateHeader = cubeText;
    // The count agrees with the cube's three edges, which leaves the line's position as the only
    // thing wrong.
    lateHeader.insert(lateHeader.find("v "), "numedges 3\n");
    std::string badEdge = cubeText;
    badEdge.replace(badEdge.find("e 2 65535"), 9, "e 2 ffff");

    const struct
    {
        const char* label;
        std::string name;
        std::string bytes;
        const char* log;
    } rows[] = {
        {"binary index beyond the vertices", "a.zvx2", meshtest::ToZvx2(farIndex), "names vertex 8 of 8"},
        {"text index beyond the vertices", "a.z3d2", meshtest::ToZ3d2(farIndex), "names vertex 8 of 8"},
        {"binary edge beyond the vertices", "b.zvx2", meshtest::ToZvx2(farEdge), "edge 1"},
        {"text edge beyond the vertices", "b.z3d2", meshtest::ToZ3d2(farEdge), "edge 1"},
        {"text ends early", "c.z3d2", shortText, "ends before its last 'v' line"},
        {"text wrong keyword", "d.z3d2", wrongKeyword, "has 'x' where a 't' line belongs"},
        {"text value missing", "e.z3d2", missingValue, "has 2 of its 3 values"},
        {"text header line after the groups", "i.z3d2", lateHeader, "has 'numedges' where a 'v' line belongs"},
        {"text float with a comma", "f.z3d2", badFloat, "vertex 0 of '.*' holds the bad number '-0,5'"},
        {"text index with a fraction", "g.z3d2", badIndex, "triangle 0 of '.*' holds the bad index '3.0'"},
        {"text edge value in hex", "h.z3d2", badEdge, "edge 1 of '.*' holds the bad number 'ffff'"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        auto reader = ReaderFor(this->Write(row.name, row.bytes));
        // Open has to succeed here: header, groups and counts are in order, and only the data
        // behind them is bad.
        ASSERT_TRUE(reader->Open());
        std::vector<float> v(size_t(reader->GetNumVertices() * reader->GetVertexWidth()));
        std::vector<uint16_t> i(size_t(reader->GetNumIndices()));
        std::vector<zMeshEdge> e(size_t(reader->GetNumEdges()));
        // The capture starts after Open, so the expected message must come from a read call.
        testing::internal::CaptureStdout();
        // The && chain keeps the reading order and stops at the first refusal, so nothing is read
        // past a failed step.
        const bool ok = reader->ReadVertices(v.data(), int(v.size() * 4)) &&
            reader->ReadIndices(i.data(), int(i.size() * 2)) && reader->ReadEdges(e.data(), int(e.size() * 8));
        const std::string log = testing::internal::GetCapturedStdout();
        reader->Close();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(testing::internal::RE::PartialMatch(log, testing::internal::RE(row.log))) << log;
    }
}
}
