// The frames a player sees, as CI takes them: the program's own headless capture (-screenshot) of
// its first frames in the cottage and in the garden is a picture of the place, not a clear colour.
// Where the level's start camera (its database row) projects the things the story needs (the
// table, the door, Tobin and Mara, the gate and the bench), they stand out from what surrounds
// them; the lamp's side of the cottage is brighter than its far corner; and the frame is as
// bright as a person can see.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "meshgen/meshgen.h"
#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/testenv.h"

namespace
{
struct Vec
{
    float x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Norm(Vec a)
{
    const float l = std::sqrt(Dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// what the level's camera row says: eye, the point it looks at, the vertical angle of view
struct Camera
{
    Vec eye{0, 0, 0};
    Vec lookAt{0, 0, 0};
    float fieldOfView = 60.0f;
};

Camera ReadCamera(const std::string& level)
{
    Camera camera;
    sqlite3* db = nullptr;
    const std::string path = std::string(BRINHOLT_DATA_DIR) + "/export/db/world.db4";
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db,
                                            "SELECT Transform, VideoCameraCenterOfInterest, FieldOfView "
                                            "FROM _Instance_Camera WHERE _Level = ?",
                                            -1, &stmt, nullptr))
        << sqlite3_errmsg(db);
    sqlite3_bind_text(stmt, 1, level.c_str(), -1, SQLITE_TRANSIENT);
    if (SQLITE_ROW == sqlite3_step(stmt))
    {
        float m[16];
        float coi[3];
        EXPECT_EQ(int(sizeof(m)), sqlite3_column_bytes(stmt, 0));
        EXPECT_EQ(int(sizeof(coi)), sqlite3_column_bytes(stmt, 1));
        std::memcpy(m, sqlite3_column_blob(stmt, 0), sizeof(m));
        std::memcpy(coi, sqlite3_column_blob(stmt, 1), sizeof(coi));
        camera.eye = {m[12], m[13], m[14]};
        camera.lookAt = {coi[0], coi[1], coi[2]};
        camera.fieldOfView = float(sqlite3_column_double(stmt, 2));
    }
    else
    {
        ADD_FAILURE() << "no camera row for " << level;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return camera;
}

struct Rect
{
    int x0, y0, x1, y1;  // pixels, x1 and y1 past the end
    bool Empty() const { return (x1 <= x0) || (y1 <= y0); }
};

// the screen rectangle a world box covers, seen by the camera at width x height (4:3)
Rect Project(const Camera& c, Vec boxMin, Vec boxMax, int width, int height)
{
    const Vec forward = Norm(c.lookAt - c.eye);
    const Vec right = Norm(Cross(forward, Vec{0, 1, 0}));
    const Vec up = Cross(right, forward);
    const float f = 1.0f / std::tan(c.fieldOfView * 3.14159265f / 360.0f);
    const float aspect = float(width) / float(height);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int i = 0; i < 8; i++)
    {
        const Vec p{(i & 1) ? boxMax.x : boxMin.x, (i & 2) ? boxMax.y : boxMin.y, (i & 4) ? boxMax.z : boxMin.z};
        const Vec d = p - c.eye;
        const float depth = Dot(d, forward);
        EXPECT_GT(depth, 0.1f) << "a corner behind the camera";
        const float sx = (Dot(d, right) * f / aspect / depth + 1.0f) * 0.5f * float(width);
        const float sy = (1.0f - Dot(d, up) * f / depth) * 0.5f * float(height);
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    return {std::max(0, int(minX)), std::max(0, int(minY)), std::min(width, int(maxX)), std::min(height, int(maxY))};
}

struct Frame
{
    platform::gfx::DecodedImage image;

    // mean of R, G and B over the rectangle, each 0 .. 255, without the pixels of cut
    std::vector<float> Mean(const Rect& r, const Rect* cut = nullptr) const
    {
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = std::max(0, r.y0); y < std::min(this->image.height, r.y1); y++)
        {
            for (int x = std::max(0, r.x0); x < std::min(this->image.width, r.x1); x++)
            {
                if (cut && (x >= cut->x0) && (x < cut->x1) && (y >= cut->y0) && (y < cut->y1))
                {
                    continue;
                }
                const uint8_t* p = &this->image.bgra[(size_t(y) * size_t(this->image.width) + size_t(x)) * 4];
                sum[0] += p[2];
                sum[1] += p[1];
                sum[2] += p[0];
                n++;
            }
        }
        EXPECT_GT(n, 0);
        return {float(sum[0] / std::max(n, 1)), float(sum[1] / std::max(n, 1)), float(sum[2] / std::max(n, 1))};
    }
    float Brightness(const Rect& r) const
    {
        const std::vector<float> m = this->Mean(r);
        return (m[0] + m[1] + m[2]) / 3.0f;
    }
};

// how far two mean colours lie apart: the mean of the channels' differences
float Difference(const std::vector<float>& a, const std::vector<float>& b)
{
    return (std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2])) / 3.0f;
}

// the middle of a rectangle (its outer quarters away), and the band around it half its size wide
Rect Middle(const Rect& r)
{
    const int w = (r.x1 - r.x0) / 4, h = (r.y1 - r.y0) / 4;
    return {r.x0 + w, r.y0 + h, r.x1 - w, r.y1 - h};
}
Rect Around(const Rect& r, int width, int height)
{
    const int w = std::max(4, (r.x1 - r.x0) / 2), h = std::max(4, (r.y1 - r.y0) / 2);
    return {std::max(0, r.x0 - w), std::max(0, r.y0 - h), std::min(width, r.x1 + w), std::min(height, r.y1 + h)};
}

// the boxes of the groups of a sample mesh description, as the mesh tool builds them
std::vector<std::pair<std::string, std::pair<Vec, Vec>>> GroupBoxes(const std::string& description)
{
    std::ifstream in(std::string(BRINHOLT_SAMPLE_MESH_DIR) + "/" + description);
    std::ostringstream text;
    text << in.rdbuf();
    meshgen::Description desc;
    meshgen::Mesh mesh;
    std::string error;
    EXPECT_TRUE(meshgen::Parse(text.str(), description, desc, error)) << error;
    EXPECT_TRUE(meshgen::Build(desc, {}, mesh, error)) << error;
    std::vector<std::pair<std::string, std::pair<Vec, Vec>>> boxes;
    for (size_t g = 0; g < mesh.groups.size(); g++)
    {
        Vec lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        const meshgen::MeshGroup& group = mesh.groups[g];
        for (int v = group.firstVertex; v < group.firstVertex + group.numVertices; v++)
        {
            const float* p = &mesh.vertices[size_t(v) * size_t(mesh.vertexWidth)];
            lo = {std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
            hi = {std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
        }
        boxes.push_back({desc.groups[g].name, {lo, hi}});
    }
    return boxes;
}

std::pair<Vec, Vec> BoxOf(const std::vector<std::pair<std::string, std::pair<Vec, Vec>>>& boxes,
                          const std::string& group)
{
    for (const auto& b : boxes)
    {
        if (b.first == group)
        {
            return b.second;
        }
    }
    ADD_FAILURE() << "no group " << group;
    return {{0, 0, 0}, {0, 0, 0}};
}

// the program's capture of the level, decoded: taken by an input script once the inventory bar
// that the level's first journal entry opens has shut again and Tobin stands, however slowly the
// frames come
Frame CaptureLevel(const std::string& level)
{
    const std::string script = testenv::MakeTempDir(level + "script") + "/frame.txt";
    EXPECT_TRUE(testenv::WriteFile(script, "wait level " + level + " within 120\nwait inventory within 60\n"
                                                   "wait noinventory within 60\nwait idle within 60\n"
                                                   "capture frame\nend\n"));
    const programtest::ProgramRun run =
        programtest::RunProgram(level + "frame", {"-level", level, "-inputscript", script});
    EXPECT_EQ(0, run.exitCode) << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("has no camera row")) << run.log;
    Frame frame;
    frame.image = programtest::ReadCapture(run, "frame");
    return frame;
}

struct Thing
{
    const char* description;  // the mesh description in sample/meshes; null: a person at `place`
    const char* group;        // its group there, or the person's name
    float minDifference;      // how far its middle's colour lies from its surroundings' at least
    Vec place = {0.0f, 0.0f, 0.0f};   // where the person stands (its row's "Transform")
};

// the box a person of the shared rig fills standing at a place: half a metre across, as tall
// as Tobin and Mara
std::pair<Vec, Vec> PersonBox(Vec place)
{
    return {{place.x - 0.25f, place.y + 0.1f, place.z - 0.25f}, {place.x + 0.25f, place.y + 1.6f, place.z + 0.25f}};
}

struct LevelCase
{
    const char* level;
    std::vector<Thing> things;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.level;
}

class FrameTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(FrameTest, TheStartFrameShowsThePlaceAndItsThingsStandOut)
{
    const LevelCase& c = GetParam();
    const Frame frame = CaptureLevel(c.level);
    const int width = frame.image.width, height = frame.image.height;
    ASSERT_EQ(1024, width);
    ASSERT_EQ(768, height);

    // a picture, not a clear colour: bright enough to see, not washed out, and not one colour
    const Rect all{0, 0, width, height};
    const float brightness = frame.Brightness(all);
    EXPECT_GT(brightness, 40.0f);
    EXPECT_LT(brightness, 200.0f);
    const Rect topLeft{0, 0, width / 2, height / 2}, bottomRight{width / 2, height / 2, width, height};
    EXPECT_GT(Difference(frame.Mean(topLeft), frame.Mean(bottomRight)), 8.0f);

    const Camera camera = ReadCamera(c.level);
    for (const Thing& thing : c.things)
    {
        SCOPED_TRACE(thing.group);
        const auto box = thing.description ? BoxOf(GroupBoxes(thing.description), thing.group) : PersonBox(thing.place);
        const Rect r = Project(camera, box.first, box.second, width, height);
        ASSERT_FALSE(r.Empty()) << "off screen";
        EXPECT_GT((r.x1 - r.x0) * (r.y1 - r.y0), 200) << "too small to see";
        const Rect middle = Middle(r);
        const Rect around = Around(r, width, height);
        const float difference = Difference(frame.Mean(middle), frame.Mean(around, &r));
        EXPECT_GT(difference, thing.minDifference)
            << "at " << r.x0 << "," << r.y0 << " .. " << r.x1 << "," << r.y1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FrameTest,
    testing::Values(LevelCase{"cottage",
                              {{"cottage_room.mesh", "table", 10.0f},
                               {"cottage_room.mesh", "door", 10.0f},
                               {nullptr, "Tobin", 10.0f, {2.2f, 0.0f, 1.4f}},
                               {nullptr, "Mara", 10.0f, {1.8f, 0.0f, -2.6f}}}},
                    LevelCase{"garden",
                              {{"garden_scenery.mesh", "gateposts", 10.0f},
                               {"garden_scenery.mesh", "bench", 10.0f},
                               {"garden_scenery.mesh", "tower", 10.0f}}}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.level); });

// The lamp hangs over the table (at x 1.6, z 2.5): the floor on its side of the room, south-west
// of the table and clear of its shadow, is lit more than the floor in the room's far, north-east
// corner in front of the stove, which the lamp hardly reaches.
TEST(CottageFrameTest, TheLampsSideOfTheRoomIsBrighterThanTheFarCorner)
{
    const Frame frame = CaptureLevel("cottage");
    const Camera camera = ReadCamera("cottage");
    const int width = frame.image.width, height = frame.image.height;
    const Rect lampSide = Project(camera, {-0.5f, 0.0f, 2.8f}, {0.3f, 0.0f, 3.2f}, width, height);
    const Rect farCorner = Project(camera, {2.4f, 0.0f, -3.0f}, {3.6f, 0.0f, -2.5f}, width, height);
    ASSERT_FALSE(lampSide.Empty());
    ASSERT_FALSE(farCorner.Empty());
    EXPECT_GT(frame.Brightness(lampSide), frame.Brightness(farCorner) + 15.0f)
        << frame.Brightness(lampSide) << " vs " << frame.Brightness(farCorner);
}
}
