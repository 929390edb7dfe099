// The sample's camera set-ups, read from the built world database: every place a camera of a
// level stands (the start cameras, the game cameras, the set-ups and the points of the camera
// paths with their offsets) lies inside its room, clear of the walls, the beams and the floor by
// a margin. A camera a hand's breadth from a wall looks along it so closely that the plaster
// fills the picture like a flat slab; one inside a wall shows its inside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "mathlib/vector3.h"

namespace
{
// a box of the level, axis-aligned
struct Box
{
    vector3 lo;
    vector3 hi;
    bool Holds(const vector3& p) const
    {
        return (p.x >= lo.x) && (p.x <= hi.x) && (p.y >= lo.y) && (p.y <= hi.y) && (p.z >= lo.z) && (p.z <= hi.z);
    }
};

// where a level's cameras may stand: inside the room (the walls, beams and floor already moved
// in by the margin), and outside every solid piece standing in it (grown by the margin)
struct Room
{
    const char* level;
    Box inside;
    std::vector<Box> solids;
};

// the margin kept from every wall, beam, floor and solid
const float Margin = 0.5f;

Box Grown(const Box& b, float by)
{
    return {b.lo - vector3(by, by, by), b.hi + vector3(by, by, by)};
}

// The rooms as their meshes build them. The cottage: walls inside at x and z = +-4, the floor
// at 0, the beams' undersides at 2.26 (they cross the whole room). The garden, out of doors: its
// ground from -4 to 4 each way, the fences a metre high, and west of the doorstep the cottage's
// east wall (x -4.45 .. -4.25, z -3.6 .. 2.4, 2.6 high).
const Room Rooms[] = {
    {"cottage", {{-4.0f + Margin, Margin, -4.0f + Margin}, {4.0f - Margin, 2.26f - 0.1f, 4.0f - Margin}}, {}},
    {"garden",
     {{-4.0f, 1.0f + Margin, -4.0f}, {4.0f, 10.0f, 4.0f}},
     {Grown({{-4.45f, 0.0f, -3.6f}, {-4.25f, 2.6f, 2.4f}}, Margin)}},
};

// a camera's place, and where it is written
struct Place
{
    std::string what;
    std::string level;
    vector3 at;
};

vector3 Floats(const void* blob, int offset)
{
    float f[3];
    std::memcpy(f, static_cast<const char*>(blob) + offset * sizeof(float), sizeof(f));
    return vector3(f[0], f[1], f[2]);
}

// The places of the query's rows: its columns the row's name, its level, a transform (a matrix
// of 16 floats, the position in the last row) and, when asked, an offset (3 floats) added to it.
void Collect(sqlite3* db, const std::string& sql, bool withOffset, std::vector<Place>& places)
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr)) << sql << ": " << sqlite3_errmsg(db);
    while (SQLITE_ROW == sqlite3_step(stmt))
    {
        Place place;
        place.what = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        place.level = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        EXPECT_EQ(64, sqlite3_column_bytes(stmt, 2)) << place.what << ": a transform";
        place.at = Floats(sqlite3_column_blob(stmt, 2), 12);
        if (withOffset && (12 == sqlite3_column_bytes(stmt, 3)))
        {
            place.at += Floats(sqlite3_column_blob(stmt, 3), 0);
        }
        places.push_back(place);
    }
    sqlite3_finalize(stmt);
}

TEST(SampleCameraSetUpsTest, EveryCameraStandsInsideItsRoomClearOfWallsBeamsAndFloor)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(BRINHOLT_DATA_DIR "/export/db/world.db4", &db, SQLITE_OPEN_READONLY, nullptr));
    std::vector<Place> places;
    Collect(db, "SELECT Id, _Level, Transform FROM _Instance_Camera", false, places);
    Collect(db, "SELECT Id, _Level, Transform FROM _Instance_GameCamera", false, places);
    Collect(db, "SELECT Id, _Level, Transform, CameraOffset FROM _Instance_CameraMarker", true, places);
    sqlite3_close(db);
    ASSERT_GE(places.size(), 9u) << "the start and game cameras of both levels, the set-ups and the garden's path";

    for (const Place& place : places)
    {
        SCOPED_TRACE(place.what + " at " + std::to_string(place.at.x) + " " + std::to_string(place.at.y) + " " +
                     std::to_string(place.at.z));
        const Room* room = nullptr;
        for (const Room& r : Rooms)
        {
            room = (place.level == r.level) ? &r : room;
        }
        ASSERT_NE(nullptr, room) << "a camera of the level '" << place.level << "', whose room the test does not know";
        EXPECT_TRUE(room->inside.Holds(place.at)) << "inside the room, " << Margin << " m clear of its walls";
        for (const Box& solid : room->solids)
        {
            EXPECT_FALSE(solid.Holds(place.at)) << Margin << " m clear of the solids standing in it";
        }
    }
}
}
