// The cottage and the garden as the game camera shows them, in the game's own program on the
// built data folder, played with the window system's mouse as a player plays.
//
// Tobin walked by clicks on the floor along the cottage's west wall, each place clicked where the
// camera shows it, is seen standing there. (A set-up a hand's breadth from the walls looked along
// the west wall so closely that its plaster filled a third of the picture like a flat slab, hid
// him and took no click.) Sent against the west wall and the crate in its north-west corner, he
// stops in the room, seen, and the next click on the floor beside him walks him on; the
// navigation map keeps off the walls and the crate. (The walls had no body: the map reached under
// them to the floor's edge, and a walk to the corner by the crate ended with him inside the wall,
// sunk past the floor's edge, where the camera could not see him.)
//
// The furniture and the scenery that stand on either level's ground (the cottage's table, chair
// and stove; the garden's flower bed, bench, fence and posts) keep the navigation map a body's
// breadth off them, and a click on the far side of one walks Tobin round it, never through it.
// (The table, the chair and the stove had no body and the map ran under them; the garden's
// raised bed had none and its slate border stood lower than the map's probe looked, so the map
// ran over the soil among the flowers and over the border: he walked straight through them.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <vector>

#include "code/application/vekapptest.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "navigation/map.h"
#include "navigation/server.h"
#include "properties/anim/animsetproperty.h"
#include "properties/interaction/lookproperty.h"

namespace
{
// the walls' plaster inside the room at x and z = +-4; the crate a box 0.6 across standing on
// the floor; a character's body reaches 0.3 round his place. A centimetre of give for the
// contacts that hold a body against a wall.
const float Plaster = 4.0f;
const float HalfCrate = 0.3f;
const float Body = 0.3f;
const float Give = 0.01f;

// the game opened on a new game in a level, and what a player does there with the mouse
class SampleSceneryGlTest : public apptest::VekAppTest
{
protected:
    void OpenLevel(const char* level)
    {
        this->Open({"-level", level});
        ASSERT_TRUE(this->ArriveIn(level));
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

class SampleCottageViewGlTest : public SampleSceneryGlTest
{
protected:
    void SetUp() override
    {
        SampleSceneryGlTest::SetUp();
        this->OpenLevel("cottage");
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

// A thing a level draws on its ground, and the rectangle of ground it stands over (x and z, from
// and to), as far out as any part of it reaches: a top, a sill, a leaf, a slab of a border.
struct Thing
{
    const char* name;
    float x0;
    float x1;
    float z0;
    float z1;

    // how far the point lies from the thing over the ground (0 over it)
    float Off(const vector3& p) const
    {
        const float dx = std::max({0.0f, this->x0 - p.x, p.x - this->x1});
        const float dz = std::max({0.0f, this->z0 - p.z, p.z - this->z1});
        return std::sqrt(dx * dx + dz * dz);
    }
};

// the cottage's furniture (its walls and the crate, which moves, are the tests' above), as
// sample/meshes/cottage_room.mesh shapes it
const Thing Table{"the table", 0.4f, 1.6f, 1.6f, 2.4f};
const Thing Chair{"the chair", 0.775f, 1.225f, 2.525f, 2.975f};
const Thing Stove{"the stove", 2.67f, 3.53f, -3.83f, -3.07f};
const Thing CottageThings[] = {
    Table,
    Chair,
    Stove,
    {"the safe on the east wall", 3.7f, 4.0f, -1.0f, -0.4f},
    {"the shelf over the crate", -3.7f, -2.5f, -3.97f, -3.67f},
};
// the garden's scenery, as sample/meshes/garden_scenery.mesh and the garden's graphics shape it:
// the raised bed (its soil x -4 .. -1, z 0 .. 3, its slate border on the east and south), the
// bench, the gate's posts and the fence, the sign's post in the south-east corner, the bell rope
// and the sign hanging by the gate, the cottage's wall west of the ground. (The gate itself opens
// and shuts: while shut its blockade closes the map's way through it.)
const Thing FlowerBed{"the flower bed", -4.0f, -0.89f, 0.0f, 3.11f};
const Thing Bench{"the bench", 3.1f, 3.53f, 0.37f, 1.63f};
const Thing GardenThings[] = {
    FlowerBed,
    Bench,
    {"the west gate post", -0.8f, -0.6f, 3.7f, 3.9f},
    {"the east gate post", 0.6f, 0.8f, 3.7f, 3.9f},
    {"the north fence", -4.04f, 4.04f, -4.04f, -3.96f},
    {"the east fence", 3.96f, 4.04f, -4.04f, 3.84f},
    {"the south fence west of the gate", -4.04f, -0.8f, 3.76f, 3.84f},
    {"the south fence east of the gate", 0.8f, 4.04f, 3.76f, 3.84f},
    {"the sign's post", 3.45f, 3.55f, 3.45f, 3.55f},
    {"the bell rope", 0.86f, 0.94f, 3.76f, 3.84f},
    {"the sign by the gate", 0.55f, 1.25f, 3.78f, 3.82f},
    {"the cottage's wall", -4.45f, -4.25f, -3.6f, 2.4f},
};

// A place a walk ends at, as the level names it: where an anim-set object's marker for a state
// stands Tobin (to take the oil can, dig, unlock); an entity he is sent to (a door, Mara, the
// safe, a marker placed in the level), which he walks to within its "PickingRange" of; or,
// without a name, a place on the ground that the play-through or a sample script clicks.
struct Goal
{
    const char* name;    // the entity's "Name"; null for a place clicked on the ground
    const char* state;   // the anim-set object's state whose marker he walks to; null otherwise
    vector3 place;       // the place clicked, where there is no name
};

// a level, the things on its ground and the places walks end at there
struct Scenery
{
    const char* level;
    std::vector<Thing> things;
    std::vector<Goal> goals;
};

// a failing case names its level
void PrintTo(const Scenery& scenery, std::ostream* out)
{
    *out << scenery.level;
}

const Scenery SceneryOfTheLevels[] = {
    {"cottage",
     std::vector<Thing>(std::begin(CottageThings), std::end(CottageThings)),
     {
         {"TableSet", "pickup", vector3()},
         {"SafeSet", "take", vector3()},
         {"Mara", nullptr, vector3()},
         {"Tresor", nullptr, vector3()},
         {"CottageDoor", nullptr, vector3()},
         // on the way to the door, and by the safe
         {nullptr, nullptr, vector3(2.5f, 0.0f, -0.5f)},
         {nullptr, nullptr, vector3(3.0f, 0.0f, 1.0f)},
         {nullptr, nullptr, vector3(2.9f, 0.0f, -1.4f)},
     }},
    {"garden",
     std::vector<Thing>(std::begin(GardenThings), std::end(GardenThings)),
     {
         {"FlowerBedSet", "dig", vector3()},
         {"FlowerBedKneelStart", nullptr, vector3()},
         {"FlowerBed", nullptr, vector3()},
         {"GateSet", "unlock", vector3()},
         {"GardenGate", nullptr, vector3()},
         {"GardenDoor", nullptr, vector3()},
         // along the path back to the cottage door
         {nullptr, nullptr, vector3(-2.0f, 0.0f, 0.0f)},
         {nullptr, nullptr, vector3(-3.0f, 0.0f, -0.3f)},
         {nullptr, nullptr, vector3(-3.4f, 0.0f, -0.6f)},
         {nullptr, nullptr, vector3(-3.6f, 0.0f, -0.6f)},
     }},
};

// How near the map must bring Tobin to a goal that does not lie on it: a marker must (he stands
// on it to kneel or take); a place clicked off the map walks him to the nearest node, which the
// scripts take for the place within 0.6; a click or a look walks him to within an entity's
// "PickingRange", 3 m where it has none.
const float MarkerReach = 0.0f;
const float PlaceReach = 0.6f;
const float LookReach = 3.0f;

class SampleSceneryMapGlTest : public SampleSceneryGlTest, public testing::WithParamInterface<Scenery>
{
protected:
    void SetUp() override
    {
        SampleSceneryGlTest::SetUp();
        this->OpenLevel(GetParam().level);
    }
    // where the goal lies and how near the map must come to it; false (with a failure) where
    // the level has no such entity or marker
    static bool Locate(const Goal& goal, vector3& point, float& reach)
    {
        if (nullptr == goal.name)
        {
            point = goal.place;
            reach = PlaceReach;
            return true;
        }
        const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
            Attr::Attribute(Attr::Name, zString(goal.name)), true, true);
        if (found.IsEmpty())
        {
            ADD_FAILURE() << "no entity " << goal.name;
            return false;
        }
        Game::Entity* entity = found[0].get_unsafe();
        if (nullptr == goal.state)
        {
            point = PositionOf(entity);
            reach = entity->HasAttr(Attr::PickingRange) ? entity->GetFloat(Attr::PickingRange) : LookReach;
            return true;
        }
        const auto* set = static_cast<Properties::AnimSetProperty*>(entity->FindProperty(Properties::AnimSetProperty::RTTI));
        if ((nullptr == set) || !set->GetMarkers().Contains(zString(goal.state)))
        {
            ADD_FAILURE() << goal.name << " has no marker for " << goal.state;
            return false;
        }
        point = set->GetMarkers()[zString(goal.state)].startTransform.translation();
        reach = MarkerReach;
        return true;
    }
    // the nodes a walk from the point can reach: from its nearest node along the links between
    // enabled nodes (a shut gate's blockade disables the nodes under it)
    static std::vector<bool> ReachableFrom(Navigation::Map* map, const vector3& from)
    {
        std::vector<bool> reached(size_t(map->GetNumNodes()), false);
        const int first = map->FindNode(from);
        if (first < 0)
        {
            return reached;
        }
        std::vector<int> open{first};
        reached[size_t(first)] = true;
        while (!open.empty())
        {
            const Navigation::Map::Node& node = map->GetNode(open.back());
            open.pop_back();
            for (int i = 0; i < node.neighbors.Size(); i++)
            {
                const int next = node.neighbors[i];
                if (!reached[size_t(next)] && map->IsNodeEnabled(next))
                {
                    reached[size_t(next)] = true;
                    open.push_back(next);
                }
            }
        }
        return reached;
    }
};

// The navigation map the level loaded: every node on the ground, and a body's breadth off every
// thing that stands there, so that Tobin, standing on any node or walking between them, stands in
// none of them.
TEST_P(SampleSceneryMapGlTest, EveryNodeLiesOnTheGroundABodysBreadthOffEveryThingStandingThere)
{
    Navigation::Map* map = Navigation::Server::Instance()->GetMap();
    ASSERT_NE(nullptr, map);
    ASSERT_GT(map->GetNumNodes(), 0);
    for (const Navigation::Map::Node& node : map->GetNodes())
    {
        const vector3& p = node.position;
        EXPECT_NEAR(0.0f, p.y, 0.05f) << "on the ground, a node at " << p.x << " " << p.z;
        for (const Thing& thing : GetParam().things)
        {
            EXPECT_GE(thing.Off(p), Body - Give) << "a node at " << p.x << " " << p.z << " by " << thing.name;
        }
    }
}

// Every place the story walks Tobin to and every place the play-through and the sample scripts
// click on the ground is reached from where he begins the level: it lies on the map where he
// walks, or a node he walks to lies within reach of it. (A body round a piece of furniture that
// took the map from the place in front of it would leave the pick-up, the dig or the door out of
// his reach.)
TEST_P(SampleSceneryMapGlTest, EveryPlaceTheStoryAndTheScriptsWalkToIsReachedFromWhereTobinBegins)
{
    Navigation::Map* map = Navigation::Server::Instance()->GetMap();
    ASSERT_NE(nullptr, map);
    const vector3 start = PositionOf(Tobin());
    const std::vector<bool> reachable = ReachableFrom(map, start);
    ASSERT_GT(std::count(reachable.begin(), reachable.end(), true), 1)
        << "he begins on the map, at " << start.x << " " << start.z;
    for (const Goal& goal : GetParam().goals)
    {
        SCOPED_TRACE(testing::Message() << (goal.name ? goal.name : "a place clicked") << " "
                                        << (goal.state ? goal.state : ""));
        vector3 point;
        float reach = 0.0f;
        if (!Locate(goal, point, reach))
        {
            continue;
        }
        // on the map (among the links of its nearest node, which he reaches), or a node he reaches
        // within reach of it
        const int nearest = map->FindNode(point);
        bool reached = (nearest >= 0) && reachable[size_t(nearest)] &&
                       Navigation::Server::Instance()->IsValidPosition(point);
        const zArray<int> near = (reach > 0.0f) ? map->FindNodesInRange(point, reach) : zArray<int>();
        for (int i = 0; i < near.Size(); i++)
        {
            reached = reached || reachable[size_t(near[i])];
        }
        EXPECT_TRUE(reached) << "he reaches neither " << point.x << " " << point.z << " on the map nor a node within "
                             << reach << " of it";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleSceneryMapGlTest, testing::ValuesIn(SceneryOfTheLevels));

// A click on the ground on the far side of a thing from where Tobin stands as the level begins,
// the straight way to it across the thing
struct Across
{
    const char* level;
    Thing thing;
    vector3 goal;
};

void PrintTo(const Across& across, std::ostream* out)
{
    *out << across.level << ", across " << across.thing.name;
}

// Tobin begins the cottage by its door (2.2, 1.4), the table between him and its far side; he
// begins the garden on the doorstep (-3.9, -0.6), the bed between him and the grass east of it
const Across Walks[] = {
    {"cottage", Table, vector3(-0.2f, 0.0f, 2.2f)},
    {"garden", FlowerBed, vector3(-0.5f, 0.0f, 2.5f)},
};

class SampleSceneryWalkGlTest : public SampleSceneryGlTest, public testing::WithParamInterface<Across>
{
protected:
    void SetUp() override
    {
        SampleSceneryGlTest::SetUp();
        this->OpenLevel(GetParam().level);
    }
};

// Clicked there, Tobin sets off and comes to rest at the place (or, where a body does not fit, at
// the map's nearest node to it), and on no frame of the walk does his place lie over the thing:
// he walks round it. (The map's nodes keep a body's breadth off it, but the path finder rounds a
// bend by leaving out the nodes of its corner, which takes him nearer a thing's corner than
// that: a tenth of a metre from the flower bed's.)
TEST_P(SampleSceneryWalkGlTest, AClickOnTheFarSideOfAThingWalksTobinRoundItNeverThroughIt)
{
    const Across& across = GetParam();
    const vector3 start = PositionOf(Tobin());
    const vector3 way = across.goal - start;
    bool crosses = false;
    for (int i = 0; i <= 100; i++)
    {
        crosses = crosses || (across.thing.Off(start + way * (float(i) / 100.0f)) == 0.0f);
    }
    ASSERT_TRUE(crosses) << "the straight way from " << start.x << " " << start.z << " runs across the thing";

    vector2 at;
    ASSERT_TRUE(this->MouseOnTheFloorAt(across.goal, at)) << "the ground there, seen at " << at.x << " " << at.y;
    Navigation::Server* navigation = Navigation::Server::Instance();
    vector3 goal = across.goal;
    if (!navigation->IsValidPosition(goal))
    {
        const int node = navigation->GetMap()->FindNode(goal);
        ASSERT_GE(node, 0) << "the map reaches near the place";
        goal = navigation->GetMap()->GetNodes()[node].position;
    }
    this->ClickOnScreen(at);

    float nearest = 100.0f;
    vector3 closest = start;
    const auto watch = [&] {
        const vector3 p = PositionOf(Tobin());
        if (across.thing.Off(p) < nearest)
        {
            nearest = across.thing.Off(p);
            closest = p;
        }
    };
    ASSERT_TRUE(this->StepUntil(
        [&] {
            watch();
            return Flat(PositionOf(Tobin()), start) > 0.05f;
        },
        10.0))
        << "he set off";
    ASSERT_TRUE(this->StepUntil(
        [&] {
            watch();
            return Playing().empty() && !Tobin()->GetBool(Attr::Moving) &&
                   (Tobin()->GetVector3(Attr::VelocityVector).len() < 0.05f);
        },
        30.0))
        << "he came to rest";
    const vector3 stands = PositionOf(Tobin());
    EXPECT_LT(Flat(stands, goal), 0.6f)
        << "he stands at " << stands.x << " " << stands.z << ", sent to " << goal.x << " " << goal.z;
    EXPECT_GT(nearest, Give) << "he came within " << nearest << " of " << across.thing.name << ", at " << closest.x
                             << " " << closest.z;
}

INSTANTIATE_TEST_SUITE_P(Walks, SampleSceneryWalkGlTest, testing::ValuesIn(Walks));
}
