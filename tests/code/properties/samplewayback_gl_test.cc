// No corner without a way back, in the game's own program on the built data folder, played with
// the window system's mouse as a player plays: a new game begun in each level, Tobin set down at
// every place of a grid over the level's walkable ground, and from each a real click on the screen
// point where the level's camera shows the middle of the ground walks him there. The camera must
// show that point from wherever he stands, and the walk must not give up on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "code/application/vekapptest.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "message/settransform.h"
#include "navigation/map.h"
#include "navigation/server.h"

namespace
{
// a level, the middle of its walkable ground, and the square of the grid the places lie on
struct Ground
{
    const char* level;
    vector3 middle;
    float from;
    float to;
    int steps;
};

// a failing case names its level
void PrintTo(const Ground& ground, std::ostream* out)
{
    *out << ground.level;
}

// the cottage's room is 8 by 8 metres around the origin, its floor walkable to 3.8 from the
// middle; the garden's lawn inside the fence likewise (the meadow beyond the gate is reached only
// through the closed gate)
const Ground Grounds[] = {
    {"cottage", vector3(0.0f, 0.0f, 0.0f), -3.6f, 3.6f, 5},
    {"garden", vector3(0.0f, 0.0f, 0.0f), -3.6f, 3.6f, 5},
};

class SampleWayBackGlTest : public apptest::VekAppTest, public testing::WithParamInterface<Ground>
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", GetParam().level});
    }
    // the places of the grid Tobin can stand on: each grid point's nearest node of the level's
    // navigation map, kept clear of the people and away from the middle itself
    static std::vector<vector3> Places(const Ground& ground)
    {
        std::vector<vector3> places;
        Navigation::Map* map = Navigation::Server::Instance()->GetMap();
        EXPECT_NE(nullptr, map) << "the level has a navigation map";
        if (!map)
        {
            return places;
        }
        const float step = (ground.to - ground.from) / float(ground.steps - 1);
        for (int i = 0; i < ground.steps; i++)
        {
            for (int j = 0; j < ground.steps; j++)
            {
                const vector3 point(ground.from + step * float(i), 0.0f, ground.from + step * float(j));
                const int node = map->FindNode(point);
                if (node < 0)
                {
                    continue;
                }
                const vector3 place = map->GetNodes()[node].position;
                if ((Flat(place, ground.middle) < 1.0f) || NearSomebody(place) ||
                    !Navigation::Server::Instance()->IsValidPosition(place))
                {
                    continue;
                }
                bool known = false;
                for (const vector3& p : places)
                {
                    known = known || (Flat(p, place) < 0.3f);
                }
                if (!known)
                {
                    places.push_back(place);
                }
            }
        }
        return places;
    }
    // another person stands within reach of the place
    static bool NearSomebody(const vector3& place)
    {
        for (Game::Entity* e : Managers::EntityManager::Instance()->GetEntities())
        {
            if (e->IsLive() && (e != Tobin()) && (e->GetCategory() == "NPC") && (Flat(PositionOf(e), place) < 1.0f))
            {
                return true;
            }
        }
        return false;
    }
    // Tobin set down at the place as he stands, and the frames until he stands there
    bool SetTobinDown(const vector3& place)
    {
        matrix44 m = Tobin()->GetMatrix44(Attr::Transform);
        m.set_translation(place);
        Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
        msg->SetMatrix(m);
        Tobin()->HandleMessage(msg);
        return this->StepUntil([&] { return (Flat(PositionOf(Tobin()), place) < 0.05f) && Playing().empty(); }, 10.0);
    }
    // the camera follows him to his new place, smoothly where it moves along a path: the frames
    // until it stands (nearly: it sways with the sea outside) still
    bool CameraComesToRest()
    {
        auto eye = [] { return Graphics::Server::Instance()->GetCamera()->GetTransform().translation(); };
        vector3 last = eye();
        int still = 0;
        return this->StepUntil(
            [&] {
                const vector3 now = eye();
                still = ((now - last).len() < 0.002f) ? still + 1 : 0;
                last = now;
                return still >= 5;
            },
            15.0);
    }
    static std::string Where(const vector3& p)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "(%.2f, %.2f)", p.x, p.z);
        return text;
    }
    // from the place, a click on the middle where the camera shows it; "" when he got there,
    // else what went wrong
    std::string ClickTheMiddleFrom(const vector3& place, const vector3& middle)
    {
        if (!this->SetTobinDown(place))
        {
            return "not set down at " + Where(place);
        }
        if (!this->CameraComesToRest())
        {
            return "the camera does not come to rest";
        }
        const vector2 at = OnScreen(middle);
        if ((at.x < 0.02f) || (at.x > 0.98f) || (at.y < 0.02f) || (at.y > 0.98f))
        {
            return "the middle is out of the picture at " + std::to_string(at.x) + " " + std::to_string(at.y);
        }
        this->MouseTo(at);
        Managers::EnvQueryManager* query = Managers::EnvQueryManager::Instance();
        if (!query->HasMouseIntersection() || (Flat(query->GetMousePos3d(), middle) > 0.3f))
        {
            return "the mouse on the middle finds the ground at " + Where(query->GetMousePos3d());
        }
        const size_t logged = this->app->log.text.size();
        this->ClickOnScreen(at);
        // a walk of five metres takes four seconds: a loaded machine gets many times that
        const bool arrived = this->StepUntil(
            [&] { return (Flat(PositionOf(Tobin()), middle) <= 0.5f) && Playing().empty(); }, 40.0);
        if (!arrived)
        {
            return "he stopped at " + Where(PositionOf(Tobin())) + "; the log said:\n" +
                   this->app->log.text.substr(logged);
        }
        return "";
    }
};

TEST_P(SampleWayBackGlTest, FromEveryPlaceOfTheGroundAClickOnItsMiddleWalksTobinThere)
{
    const Ground& ground = GetParam();
    ASSERT_TRUE(this->ArriveIn(ground.level));
    this->Settle();
    const std::vector<vector3> places = Places(ground);
    ASSERT_GE(places.size(), 12u) << "the grid covers the ground";
    std::string failures;
    for (const vector3& place : places)
    {
        const std::string failed = this->ClickTheMiddleFrom(place, ground.middle);
        if (!failed.empty())
        {
            failures += "\n  from " + Where(place) + ": " + failed;
        }
    }
    EXPECT_TRUE(failures.empty()) << "in " << ground.level << ":" << failures;
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleWayBackGlTest, testing::ValuesIn(Grounds),
                         [](const testing::TestParamInfo<Ground>& info) { return std::string(info.param.level); });
}
