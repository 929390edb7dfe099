// The cottage as the game camera shows it, in the game's own program on the built data folder,
// played with the window system's mouse as a player plays: Tobin walked by clicks on the floor
// along the west wall, each place clicked where the camera shows it, is seen standing there. (A
// set-up a hand's breadth from the walls looked along the west wall so closely that its plaster
// filled a third of the picture like a flat slab, hid him and took no click.) Sent against the
// west wall and the crate in its north-west corner, he stops in the room, seen, and the next
// click on the floor beside him walks him on; the navigation map keeps off the walls and the
// crate. (The walls had no body: the map reached under them to the floor's edge, and a walk to
// the corner by the crate ended with him inside the wall, sunk past the floor's edge, where the
// camera could not see him.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "code/application/vekapptest.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "navigation/map.h"
#include "navigation/server.h"

namespace
{
// the walls' plaster inside the room at x and z = +-4; the crate a box 0.6 across standing on
// the floor; a character's body reaches 0.3 round his place. A centimetre of give for the
// contacts that hold a body against a wall.
const float Plaster = 4.0f;
const float HalfCrate = 0.3f;
const float Body = 0.3f;
const float Give = 0.01f;

class SampleCottageViewGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "cottage"});
        ASSERT_TRUE(this->ArriveIn("cottage"));
        this->Settle();
    }
    static bool OnThePicture(const vector2& at)
    {
        return (at.x > 0.03f) && (at.x < 0.97f) && (at.y > 0.03f) && (at.y < 0.97f);
    }
    // the mouse on the floor at the point, once the camera shows it: whether the game finds the
    // floor there under the mouse (and not a wall in front of it)
    bool MouseOnTheFloorAt(const vector3& ground, vector2& at)
    {
        const bool shown = this->StepUntil([&] { return OnThePicture(OnScreen(ground)); }, 5.0);
        at = OnScreen(ground);
        if (!shown)
        {
            return false;
        }
        this->MouseTo(at);
        Managers::EnvQueryManager* query = Managers::EnvQueryManager::Instance();
        return query->HasMouseIntersection() && (Flat(query->GetMousePos3d(), ground) < 0.25f);
    }
    // a click on the floor at the point, and the steps until Tobin stands within reach of it
    bool WalkTo(const vector3& ground)
    {
        vector2 at;
        EXPECT_TRUE(this->MouseOnTheFloorAt(ground, at))
            << "the floor at " << ground.x << " " << ground.z << " seen at " << at.x << " " << at.y;
        this->ClickOnScreen(at);
        return this->StepUntil([&] { return (Flat(PositionOf(Tobin()), ground) < 0.6f) && Playing().empty(); }, 20.0);
    }
    // steps until Tobin, sent walking by a click, has set off and stands still again: whatever
    // he was sent to do is done and his body has come to rest
    bool SetsOffAndStandsStill()
    {
        const vector3 from = PositionOf(Tobin());
        return this->StepUntil([&] { return Flat(PositionOf(Tobin()), from) > 0.05f; }, 10.0) &&
               this->StepUntil(
                   [] {
                       return Playing().empty() && !Tobin()->GetBool(Attr::Moving) &&
                              (Tobin()->GetVector3(Attr::VelocityVector).len() < 0.05f);
                   },
                   20.0);
    }
    // the crate in the north-west corner, the one body of the room's scenery that moves
    static Game::Entity* Crate()
    {
        const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
            Attr::Attribute(Attr::Graphics, zString("cottage/crate")), true, true);
        return found.IsEmpty() ? nullptr : found[0].get_unsafe();
    }
    // a place where a body of the radius fits: inside the walls, and clear of the crate standing
    // at crate
    static bool FitsInTheRoom(const vector3& p, float radius, const vector3& crate)
    {
        const float inside = Plaster - radius + Give;
        const bool withinWalls = (std::abs(p.x) <= inside) && (std::abs(p.z) <= inside);
        const float dx = std::max(0.0f, std::abs(p.x - crate.x) - HalfCrate);
        const float dz = std::max(0.0f, std::abs(p.z - crate.z) - HalfCrate);
        return withinWalls && (dx * dx + dz * dz >= (radius - Give) * (radius - Give));
    }
    // the pixels of Tobin's blue shirt near the point (0 to 1 each way): within 3 % of the
    // picture's width and 5 % of its height, as far as his chest may lie from his place's
    // upright line while he turns
    static int ShirtNear(const vector2& p)
    {
        const int w = zGfxServer2::Instance()->GetDisplayMode().GetWidth();
        const int h = zGfxServer2::Instance()->GetDisplayMode().GetHeight();
        const std::vector<uint32_t> picture = d3d9rsrc::ReadRenderTarget(nullptr, w, h);
        const int dx = std::max(2, int(0.03f * float(w)));
        const int dy = std::max(2, int(0.05f * float(h)));
        const int cx = std::clamp(int(p.x * float(w)), dx, w - 1 - dx);
        const int cy = std::clamp(int(p.y * float(h)), dy, h - 1 - dy);
        int blue = 0;
        for (int y = cy - dy; y <= cy + dy; y++)
        {
            for (int x = cx - dx; x <= cx + dx; x++)
            {
                const uint32_t c = picture[size_t(y * w + x)];
                const int r = int((c >> 16) & 0xff);
                const int g = int((c >> 8) & 0xff);
                const int b = int(c & 0xff);
                blue += ((b > r + 40) && (b > g + 20)) ? 1 : 0;
            }
        }
        return blue;
    }
};

TEST_F(SampleCottageViewGlTest, TobinWalkedAlongTheWestWallByClicksIsSeenStandingThere)
{
    ASSERT_TRUE(this->WalkTo(vector3(-1.0f, 0.0f, -1.0f)));
    ASSERT_TRUE(this->WalkTo(vector3(-3.0f, 0.0f, -1.0f)));
    // along the west wall, north and south of its window: each place is clicked on the floor
    // where the camera shows it, and he is seen standing there
    for (const vector3& wall : {vector3(-3.65f, 0.0f, -0.5f), vector3(-3.65f, 0.0f, -1.8f), vector3(-3.65f, 0.0f, 0.8f)})
    {
        SCOPED_TRACE(wall.z);
        ASSERT_TRUE(this->WalkTo(wall)) << "against the west wall";
        for (int i = 0; i < 30; i++)
        {
            this->Step();
        }
        const vector3 chest = PositionOf(Tobin()) + vector3(0.0f, 1.15f, 0.0f);
        const vector2 seen = OnScreen(chest);
        ASSERT_TRUE(OnThePicture(seen)) << "his chest at " << seen.x << " " << seen.y;
        EXPECT_GE(ShirtNear(seen), 4) << "his shirt shows where he stands, at " << seen.x << " " << seen.y;
    }
}

// Clicks on the floor by the west wall and round the crate in the north-west corner: each sends
// Tobin walking, to the place or, where he does not fit (the map ends a body's breadth from the
// wall and the crate), to the nearest point of the map; he comes to rest on the floor with his
// body inside the walls and clear of the crate, is seen standing there, and a click on the floor
// a metre into the room from him walks him there.
TEST_F(SampleCottageViewGlTest, TobinSentAgainstTheWestWallAndTheCrateStopsInTheRoomSeenAndWalksOnAtTheNextClick)
{
    ASSERT_NE(nullptr, Crate());
    Navigation::Server* navigation = Navigation::Server::Instance();
    ASSERT_NE(nullptr, navigation->GetMap());
    ASSERT_TRUE(this->WalkTo(vector3(-1.0f, 0.0f, -1.0f)));
    ASSERT_TRUE(this->WalkTo(vector3(-2.5f, 0.0f, -1.0f)));
    // the corner between the wall and the crate; the wall west of the crate; beside the crate to
    // its south; along the wall south of it
    const vector3 places[] = {vector3(-3.65f, 0.0f, -2.6f), vector3(-3.7f, 0.0f, -3.0f), vector3(-3.0f, 0.0f, -2.35f),
                              vector3(-3.55f, 0.0f, -1.9f), vector3(-3.55f, 0.0f, -1.2f)};
    for (const vector3& place : places)
    {
        SCOPED_TRACE(testing::Message() << "sent to " << place.x << " " << place.z);
        vector2 at;
        ASSERT_TRUE(this->MouseOnTheFloorAt(place, at)) << "the floor there, seen at " << at.x << " " << at.y;
        vector3 goal = place;
        if (!navigation->IsValidPosition(goal))
        {
            const int node = navigation->GetMap()->FindNode(goal);
            ASSERT_GE(node, 0) << "the map reaches near the place";
            goal = navigation->GetMap()->GetNodes()[node].position;
        }
        this->ClickOnScreen(at);
        ASSERT_TRUE(this->SetsOffAndStandsStill()) << "he set off and came to rest";
        const vector3 stands = PositionOf(Tobin());
        const vector3 crate = PositionOf(Crate());
        EXPECT_TRUE(FitsInTheRoom(stands, Body, crate))
            << "he stands at " << stands.x << " " << stands.z << ", the crate at " << crate.x << " " << crate.z;
        EXPECT_NEAR(0.0f, stands.y, 0.05f) << "on the floor";
        EXPECT_TRUE(FitsInTheRoom(crate, HalfCrate, vector3(100.0f, 0.0f, 100.0f)))
            << "the crate at " << crate.x << " " << crate.z;
        EXPECT_LT(Flat(stands, goal), 0.6f)
            << "he stands at " << stands.x << " " << stands.z << ", sent to " << goal.x << " " << goal.z;
        const vector2 seen = OnScreen(stands + vector3(0.0f, 1.15f, 0.0f));
        ASSERT_TRUE(OnThePicture(seen)) << "his chest at " << seen.x << " " << seen.y;
        EXPECT_GE(ShirtNear(seen), 4) << "his shirt shows where he stands, at " << seen.x << " " << seen.y;

        // the floor a metre into the room from him, where the plaster's slab lay over it
        EXPECT_TRUE(this->WalkTo(vector3(stands.x + 1.0f, 0.0f, stands.z + 0.5f)))
            << "a click beside him walks him there";
    }
}

// The navigation map the level loaded: every node on the floor where a character's body fits,
// inside the walls (not on their tops, not in the door's opening) and clear of the crate; and
// still along the walls, a hand's breadth further in than a body needs, so that a click by a wall
// walks him there.
TEST_F(SampleCottageViewGlTest, TheNavigationMapKeepsClearOfTheWallsAndTheCrateAndRunsAlongTheWalls)
{
    ASSERT_NE(nullptr, Crate());
    const vector3 crate = PositionOf(Crate());
    Navigation::Map* map = Navigation::Server::Instance()->GetMap();
    ASSERT_NE(nullptr, map);
    ASSERT_GT(map->GetNumNodes(), 0);
    float west = 0.0f;
    float east = 0.0f;
    float north = 0.0f;
    float south = 0.0f;
    for (const Navigation::Map::Node& node : map->GetNodes())
    {
        const vector3& p = node.position;
        EXPECT_TRUE(FitsInTheRoom(p, Body, crate)) << "a node at " << p.x << " " << p.z;
        EXPECT_NEAR(0.0f, p.y, 0.05f) << "on the floor, a node at " << p.x << " " << p.z;
        west = std::min(west, p.x);
        east = std::max(east, p.x);
        north = std::min(north, p.z);
        south = std::max(south, p.z);
    }
    for (float edge : {-west, east, -north, south})
    {
        EXPECT_GT(edge, Plaster - 0.75f) << "the map runs within 0.75 m of every wall";
    }
}
}
