// The cottage as the game camera shows it, in the game's own program on the built data folder,
// played with the window system's mouse as a player plays: Tobin walked by clicks on the floor
// along the west wall, each place clicked where the camera shows it, is seen standing there. (A
// set-up a hand's breadth from the walls looked along the west wall so closely that its plaster
// filled a third of the picture like a flat slab, hid him and took no click.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "code/application/vekapptest.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "managers/envquerymanager.h"

namespace
{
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
}
