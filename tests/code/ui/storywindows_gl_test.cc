// The story's windows in the game's program, on the built sample, driven by the window
// system's mouse and key events as a player drives it: a left click on Mara has Tobin walk to
// her and opens the dialog bar with her greeting in her colour and two answers; a click on an
// answer plays it; the answers light up under the mouse and those chosen before are yellow, and
// the talk's end reaches both speakers; a right click on the oil can shows Tobin's remark, which
// goes by its own clock, after which talking to Mara still works; J opens the drawn journal, and
// J, Escape and its close button close it; its pictures lie above or below their text, and the
// combination Mara tells is written below its drawing; L opens the quest log, and L, Escape and
// its close button close it; the quest log draws the gate's quest; Space lights soft round glows
// over the hotspots. Pixels are read back from the screen.
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "application/statehandler.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "character/zcharacter2.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "game/entity.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zkernelserver.h"
#include "variable/zvariableserver.h"
#include "managers/entitymanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "graphics/cameraentity.h"
#include "graphics/charentity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/lightproperty.h"
#include "code/application/vekapptest.h"
#include "support/capturinglog.h"
#include "support/testenv.h"
#include "ui/button.h"
#include "ui/label.h"
#include "vfx/server.h"
#include "ui/server.h"
#include "ui/story/vekdialoguiembedded2.h"
#include "ui/story/vekoffui.h"
#include "ui/textlabel.h"
#include "ui/directoryframe.h"
#include "ui/directorylister.h"
#include "ui/event.h"
#include "ui/textview.h"
#include "managers/story/vekquestmanager.h"
#include "ui/story/vekquestlogwindow.h"
#include "ui/vekjournalui.h"
#include "ui/vekquestlogui.h"
#include "managers/questmanager.h"
#include "properties/character/vekactoranimationproperty.h"
#include "properties/interaction/hotspotproperty.h"
#include "graphics/entity.h"
#include "message/attributesupdated.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/settransform.h"
#include "story/action.h"
#include "story/task.h"

namespace
{
using Managers::UserInteraction;
using UI::VekDialogUIEmbedded2;

// a colour of the picture, as 0..255 channels
struct Rgb
{
    int r, g, b;
};

Rgb ToRgb(uint32_t pixel)
{
    return {int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)};
}

class StoryWindowsGlTest : public apptest::VekAppTest
{
public:
    void SetUp() override
    {
        apptest::TestVekApp::Width = this->displayWidth;
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "cottage"});
        for (int i = 0; i < 3; i++)
        {
            this->Step();
        }
        ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
        this->mara = Managers::EntityManager::Instance()->GetEntityByName("Mara", true);
        ASSERT_NE(nullptr, this->mara);
    }
    void TearDown() override
    {
        apptest::VekAppTest::TearDown();
        apptest::TestVekApp::Width = 320;
    }
    static int Width()
    {
        return zGfxServer2::Instance()->GetDisplayMode().GetWidth();
    }
    static int Height()
    {
        return zGfxServer2::Instance()->GetDisplayMode().GetHeight();
    }
    // the window system's mouse moved to the point (0 to 1 of the screen)
    // the middle of the element on the screen
    static vector2 Middle(UI::Element* e)
    {
        return e->GetScreenSpaceRect().midpoint();
    }
    static void PushMove(const vector2& p)
    {
        apptest::PushMouseMove(p);
    }
    static void PushButton(const vector2& p, Uint8 button, bool down)
    {
        apptest::PushMouseButton(p, button, down);
    }
    static void PushKey(SDL_Keycode key)
    {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)})
        {
            SDL_Event ev;
            SDL_zero(ev);
            ev.type = type;
            ev.key.keysym.sym = key;
            ev.key.state = (type == SDL_KEYDOWN) ? SDL_PRESSED : SDL_RELEASED;
            ASSERT_EQ(1, SDL_PushEvent(&ev));
        }
    }
    // a click of the button at the point: the mouse goes there, then down and up in frames
    // of their own, as a hand clicks
    void Click(const vector2& p, Uint8 button = SDL_BUTTON_LEFT)
    {
        PushMove(p);
        this->Step();
        PushButton(p, button, true);
        this->Step();
        PushButton(p, button, false);
        this->Step();
    }
    void PressKey(SDL_Keycode key)
    {
        PushKey(key);
        this->Step();
        this->Step();
    }
    // a point on the screen where the mouse is over the entity: her middle projected through
    // the camera, then the points around it until the game finds her under the mouse
    bool PointAt(Game::Entity* entity, vector2& found,
                 std::initializer_list<float> heights = {0.9f, 1.2f, 0.6f, 1.5f})
    {
        const matrix44 m = entity->GetMatrix44(Attr::Transform);
        const vector3 pos = m.translation();
        for (float height : heights)
        {
            const vector4 world(pos.x, pos.y + height, pos.z, 1.0f);
            const vector4 clip = world * zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
            if (clip.w <= 0.0f)
            {
                continue;
            }
            const vector2 centre(0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w);
            if (this->MouseFinds(entity, {vector2(centre.x, centre.y), vector2(centre.x - 0.02f, centre.y),
                                          vector2(centre.x + 0.02f, centre.y), vector2(centre.x - 0.04f, centre.y),
                                          vector2(centre.x + 0.04f, centre.y)},
                                 found))
            {
                return true;
            }
        }
        return false;
    }
    // the mouse moved to each point on the screen in turn until the game finds the entity under
    // it; the point it was found at
    bool MouseFinds(Game::Entity* entity, std::initializer_list<vector2> points, vector2& found)
    {
        for (const vector2& p : points)
        {
            if ((p.x <= 0.0f) || (p.x >= 1.0f) || (p.y <= 0.0f) || (p.y >= 1.0f))
            {
                continue;
            }
            PushMove(p);
            this->Step();
            this->Step();
            if (UserInteraction::Instance()->GetEntityUnderMouse() == entity)
            {
                found = p;
                return true;
            }
        }
        return false;
    }
    // the screen as shown
    static std::vector<uint32_t> Picture()
    {
        return d3d9rsrc::ReadRenderTarget(nullptr, Width(), Height());
    }
    // the pixels within the screen rectangle (0 to 1) near the colour
    static int CountNear(const std::vector<uint32_t>& picture, const rectangle& r, Rgb colour, int tolerance)
    {
        int count = 0;
        const int w = Width();
        const int h = Height();
        for (int y = int(r.lo.y * h); y < int(r.hi.y * h); y++)
        {
            for (int x = int(r.lo.x * w); x < int(r.hi.x * w); x++)
            {
                const Rgb c = ToRgb(picture[size_t(y * w + x)]);
                if ((std::abs(c.r - colour.r) <= tolerance) && (std::abs(c.g - colour.g) <= tolerance) &&
                    (std::abs(c.b - colour.b) <= tolerance))
                {
                    count++;
                }
            }
        }
        return count;
    }
    // a way a player puts a window of play away
    struct Closer
    {
        const char* name;
        std::function<void(StoryWindowsGlTest*)> close;
    };
    // the window's key, Escape, and a click on its close button
    static std::vector<Closer> ClosersOf(SDL_Keycode key, const char* keyName,
                                         std::function<UI::Element*()> closeButton)
    {
        return {
            {keyName, [key](StoryWindowsGlTest* t) { t->PressKey(key); }},
            {"Escape", [](StoryWindowsGlTest* t) { t->PressKey(SDLK_ESCAPE); }},
            {"its close button",
             [closeButton](StoryWindowsGlTest* t) {
                 UI::Element* button = closeButton();
                 ASSERT_NE(nullptr, button);
                 t->Click(Middle(button));
             }},
        };
    }
    // where the point of the level is seen (0 to 1 each way); false behind the camera
    static bool Seen(const vector3& p, vector2& seen)
    {
        const vector4 clip =
            vector4(p.x, p.y, p.z, 1.0f) * zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
        if (clip.w <= 0.0f)
        {
            return false;
        }
        seen = vector2(0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w);
        return true;
    }
    // the screen rectangle of what the entity shows (its shown graphics' boxes); false when it
    // shows nothing
    static bool ShownRect(Game::Entity* entity, rectangle& r)
    {
        Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
        entity->HandleMessage(ask);
        bool any = false;
        for (int i = 0; i < ask->GetEntities().Size(); i++)
        {
            Graphics::Entity* shown = ask->GetEntities()[i];
            if (!shown || !shown->IsActive() || !shown->GetVisible())
            {
                continue;
            }
            const bbox3& box = shown->GetBox();
            for (int c = 0; c < 8; c++)
            {
                const vector3 corner((c & 1) ? box.vmax.x : box.vmin.x, (c & 2) ? box.vmax.y : box.vmin.y,
                                     (c & 4) ? box.vmax.z : box.vmin.z);
                vector2 p;
                if (!Seen(corner, p))
                {
                    continue;
                }
                if (!any)
                {
                    r = rectangle(p, p);
                    any = true;
                }
                r.lo.x = std::min(r.lo.x, p.x);
                r.lo.y = std::min(r.lo.y, p.y);
                r.hi.x = std::max(r.hi.x, p.x);
                r.hi.y = std::max(r.hi.y, p.y);
            }
        }
        return any;
    }
    // the point lies on the rectangle, or within the margin around it
    static bool Within(const rectangle& r, const vector2& p, float margin = 0.0f)
    {
        return (p.x >= r.lo.x - margin) && (p.x <= r.hi.x + margin) && (p.y >= r.lo.y - margin) &&
               (p.y <= r.hi.y + margin);
    }
    // the highest point of what the entity shows
    static float ShownTop(Game::Entity* entity)
    {
        Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
        entity->HandleMessage(ask);
        float top = -1000.0f;
        for (int i = 0; i < ask->GetEntities().Size(); i++)
        {
            Graphics::Entity* shown = ask->GetEntities()[i];
            if (shown && shown->IsActive() && shown->GetVisible())
            {
                top = std::max(top, shown->GetBox().vmax.y);
            }
        }
        return top;
    }
    // the mouse on the middle of what the entity shows, or near it, until the game finds the
    // entity under the mouse
    bool PointAtShown(Game::Entity* entity, vector2& found)
    {
        rectangle r;
        if (!ShownRect(entity, r))
        {
            return false;
        }
        const vector2 middle = r.midpoint();
        return this->MouseFinds(entity,
                                {middle, vector2(middle.x, middle.y + 0.01f), vector2(middle.x, middle.y - 0.01f),
                                 vector2(middle.x, middle.y + 0.02f)},
                                found);
    }
    // The lights of the level stop flickering, where they are: a flickering flame (the cottage's
    // oil lamp) lights the room differently in two pictures a moment apart, so a point the glow
    // does not reach would change all the same.
    static void HoldTheFlamesStill()
    {
        for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
        {
            if (entity->FindProperty(Properties::LightProperty::RTTI) && entity->GetBool(Attr::LightFlickerEnable))
            {
                entity->SetBool(Attr::LightFlickerEnable, false);
                Ptr<Message::AttributesUpdated> updated = Message::AttributesUpdated::Create();
                entity->HandleMessage(updated);
            }
        }
    }
    // The lighthouse bell's clock wound again, so that it does not ring between two pictures that
    // are compared (its flash lights the garden over the bell rope), and any effect under way
    // (a flash, the bell's shake) let end first.
    void HoldTheBell()
    {
        Ptr<Actions::Action>(Actions::Action::CreateActionFromString("SetTimerTo seconds=180 timer=BellClock"))
            ->Execute();
        EXPECT_TRUE(this->StepUntil([] { return 0 == VFX::Server::Instance()->GetNumEffects(); }, 10))
            << "the effects under way end";
    }
    // the hotspots of the level that glow now, by the name of their entity
    static std::vector<std::pair<Game::Entity*, Properties::HotspotProperty*>> Glowing()
    {
        std::vector<std::pair<Game::Entity*, Properties::HotspotProperty*>> glowing;
        for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
        {
            auto* hotspot = static_cast<Properties::HotspotProperty*>(
                entity->FindProperty(Properties::HotspotProperty::RTTI));
            if (hotspot && hotspot->IsGlowing())
            {
                glowing.push_back({entity, hotspot});
            }
        }
        return glowing;
    }
    // Space pressed: every glow that lights up lies on the screen over the thing it belongs to
    // (a character's at her hips); the names of those that glow
    std::set<std::string> SpaceShowsGlowsOnTheirThings()
    {
        HoldTheFlamesStill();
        this->HoldTheBell();
        this->Step();
        const std::vector<uint32_t> before = Picture();
        this->PressKey(SDLK_SPACE);
        EXPECT_TRUE(this->StepUntil([] { return !Glowing().empty(); }, 10)) << "Space lights the hotspots";
        // The pictures are read at the glow's second frame: its spots grow and shrink as it
        // animates, one frame a drawn frame at most, so the frame a picture shows would otherwise
        // depend on how fast the machine draws. They all started on one key and keep step.
        EXPECT_TRUE(this->StepUntil(
            [] {
                for (const auto& [entity, hotspot] : Glowing())
                {
                    if (hotspot->GetCurrentFrame() < 1)
                    {
                        return false;
                    }
                }
                return true;
            },
            10))
            << "the glows animate";
        std::set<std::string> names;
        for (const auto& [entity, hotspot] : Glowing())
        {
            const std::string name =
                entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name).Get() : entity->GetCategory().Get();
            SCOPED_TRACE(name);
            names.insert(name);
            Graphics::Entity* marker = hotspot->GetHotspotMarker();
            EXPECT_NE(nullptr, marker);
            if (!marker)
            {
                continue;
            }
            const vector3 glow = marker->GetTransform().translation();
            vector2 at;
            EXPECT_TRUE(Seen(glow, at)) << "in front of the camera";
            if ((at.x < 0.0f) || (at.x > 1.0f) || (at.y < 0.0f) || (at.y > 1.0f))
            {
                // off the picture, with its thing at the edge or beyond it
                continue;
            }
            rectangle shown;
            if (!ShownRect(entity, shown))
            {
                // a door or a trigger the level draws: its body is what the mouse finds there
                // (samplehotspots_gl_test.cc)
                EXPECT_TRUE(UserInteraction::IsClickCategory(entity->GetCategory()))
                    << "a glow only on a thing that shows, or that the level draws and that takes clicks";
                continue;
            }
            EXPECT_TRUE(Within(shown, at)) << "the glow at " << at.x << " " << at.y << " lies over its thing, " << shown.lo.x << " "
                << shown.lo.y << " to " << shown.hi.x << " " << shown.hi.y;
            EXPECT_GT(ShownTop(entity), 0.05f) << "its thing stands above the floor, not under it";
            if (entity->GetCategory() == "NPC")
            {
                // seen from the camera, the glow covers her middle, not her feet
                const vector3 feet = entity->GetMatrix44(Attr::Transform).translation();
                vector2 hips;
                EXPECT_TRUE(Seen(feet + vector3(0.0f, 0.9f, 0.0f), hips));
                EXPECT_NEAR(hips.y, at.y, 0.25f * (shown.hi.y - shown.lo.y)) << "at her hips";
            }
        }
        this->GlowsFallOffToTheirRims(before);
        return names;
    }
    // how much the picture changed at the point (0 to 1 each way): red, green and blue apart
    // summed, over the 3 x 3 pixels around it
    static int Change(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, const vector2& p)
    {
        const int w = Width();
        const int h = Height();
        const int cx = std::clamp(int(p.x * float(w)), 1, w - 2);
        const int cy = std::clamp(int(p.y * float(h)), 1, h - 2);
        int change = 0;
        for (int y = cy - 1; y <= cy + 1; y++)
        {
            for (int x = cx - 1; x <= cx + 1; x++)
            {
                const Rgb a = ToRgb(before[size_t(y * w + x)]);
                const Rgb b = ToRgb(after[size_t(y * w + x)]);
                change += std::abs(b.r - a.r) + std::abs(b.g - a.g) + std::abs(b.b - a.b);
            }
        }
        return change / 9;
    }
    // How strongly the glow lights the point (0 to 1 each way): the share of the glow's colour
    // blended over the picture before, fitted over the 3 x 3 pixels around it (lit = before +
    // strength * (glow - before)). A share, not a distance from the glow's colour: how far a
    // point is from that colour depends as much on what lies under the glow (grass, stone, a
    // pale lamp) as on the glow. -1 where what lies under it is too near the glow's colour to
    // tell.
    static float GlowStrength(const std::vector<uint32_t>& before, const std::vector<uint32_t>& lit, const vector2& p)
    {
        const Rgb glow{255, 217, 89};
        const int w = Width();
        const int h = Height();
        const int cx = std::clamp(int(p.x * float(w)), 1, w - 2);
        const int cy = std::clamp(int(p.y * float(h)), 1, h - 2);
        double along = 0.0;
        double apart = 0.0;
        for (int y = cy - 1; y <= cy + 1; y++)
        {
            for (int x = cx - 1; x <= cx + 1; x++)
            {
                const Rgb a = ToRgb(before[size_t(y * w + x)]);
                const Rgb b = ToRgb(lit[size_t(y * w + x)]);
                for (const auto& [under, shown, colour] :
                     {std::tuple{a.r, b.r, glow.r}, std::tuple{a.g, b.g, glow.g}, std::tuple{a.b, b.b, glow.b}})
                {
                    along += double(shown - under) * double(colour - under);
                    apart += double(colour - under) * double(colour - under);
                }
            }
        }
        // at least 60 apart on average over a pixel's three colours
        return (apart < 9.0 * 60.0 * 60.0) ? -1.0f : float(along / apart);
    }
    // The glows light the picture as soft round spots: their colour at the middle, still some a
    // quarter of the way out, less of it halfway out, and nothing at the corners of the square
    // they are drawn on (a flat square shows its colour to its corners). Each square is the
    // glow's own size (its scale is half its width), whatever the sizes of the glows beside it.
    // Checked on the glows of things that keep still (a
    // character moves while she idles), whole on the screen, at the points no other glow reaches
    // and no character covers; the picture before is the same view before Space, its flames
    // held still.
    void GlowsFallOffToTheirRims(const std::vector<uint32_t>& before)
    {
        const std::vector<uint32_t> lit = Picture();
        // the axes of the camera the level is drawn through, which the glows face
        Graphics::Level* level = Graphics::ServerLink::GetLevel();
        ASSERT_TRUE(level && level->GetCamera());
        const matrix44 camera = level->GetCamera()->GetTransform();
        const vector3 right(camera.m[0][0], camera.m[0][1], camera.m[0][2]);
        const vector3 up(camera.m[1][0], camera.m[1][1], camera.m[1][2]);
        auto onScreen = [](const vector2& p) { return (p.x > 0.01f) && (p.x < 0.99f) && (p.y > 0.01f) && (p.y < 0.99f); };
        // every glow's middle and how far it reaches, in the room and on the screen
        struct Spot
        {
            Game::Entity* entity;
            vector3 middle;
            float reach;
            vector2 seen;
            float radius;
        };
        std::vector<Spot> spots;
        for (const auto& [entity, hotspot] : Glowing())
        {
            Graphics::Entity* marker = hotspot->GetHotspotMarker();
            vector2 at;
            if (!marker || !Seen(marker->GetTransform().translation(), at))
            {
                continue;
            }
            // the square the glow is drawn on reaches its own size out from its middle (its
            // scale is half its width), whatever the size of the glows beside it
            Spot spot{entity, marker->GetTransform().translation(), hotspot->GetGlowScale(), at, 0.0f};
            vector2 rim;
            if (!Seen(spot.middle + right * spot.reach, rim))
            {
                continue;
            }
            spot.radius = (rim - at).len();
            spots.push_back(spot);
        }
        auto reachedByAnother = [&spots](const Spot& self, const vector2& p) {
            for (const Spot& other : spots)
            {
                if ((other.entity != self.entity) && ((p - other.seen).len() < other.radius * 1.2f))
                {
                    return true;
                }
            }
            return false;
        };
        // where the characters stand on the screen: they move while they idle, glow or not
        std::vector<rectangle> characters;
        for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
        {
            rectangle r;
            if (entity->FindProperty(Properties::ActorGraphicsProperty::RTTI) && ShownRect(entity, r))
            {
                characters.push_back(r);
            }
        }
        auto overACharacter = [&characters](const vector2& p) {
            for (const rectangle& r : characters)
            {
                if (Within(r, p, 0.02f))
                {
                    return true;
                }
            }
            return false;
        };
        int checked = 0;
        for (const Spot& spot : spots)
        {
            const std::string name =
                spot.entity->HasAttr(Attr::Name) ? spot.entity->GetString(Attr::Name).Get() : "";
            SCOPED_TRACE(name + ": its glow's picture");
            if ((spot.entity->GetCategory() == "NPC") || !onScreen(spot.seen) || reachedByAnother(spot, spot.seen))
            {
                continue;
            }
            // the corners of the square the glow reaches across, a little inside
            std::vector<vector2> corners;
            bool whole = true;
            for (const vector2& c : {vector2(-1, -1), vector2(1, -1), vector2(1, 1), vector2(-1, 1)})
            {
                vector2 p;
                whole = whole && Seen(spot.middle + (right * c.x + up * c.y) * (0.85f * spot.reach), p) && onScreen(p);
                if (!reachedByAnother(spot, p) && !overACharacter(p))
                {
                    corners.push_back(p);
                }
            }
            vector2 halfway;
            vector2 quarter;
            if (!whole || corners.empty() || !Seen(spot.middle + right * (0.5f * spot.reach), halfway) ||
                !Seen(spot.middle + right * (0.25f * spot.reach), quarter))
            {
                continue;
            }
            // the glow is most of what shows at its middle; halfway out the spot's light has
            // fallen to about half (a flat square would light it as strongly as the middle)
            const float middle = GlowStrength(before, lit, spot.seen);
            const float half = GlowStrength(before, lit, halfway);
            const float inner = GlowStrength(before, lit, quarter);
            if ((middle < 0.0f) || (half < 0.0f))
            {
                continue;
            }
            checked++;
            EXPECT_GT(middle, 0.6f) << "the glow shows its colour at its middle";
            EXPECT_LT(half, 0.8f * middle) << "less of it halfway out";
            if (inner >= 0.0f)
            {
                EXPECT_GT(inner, 0.25f * middle) << "some a quarter of the way out: drawn at its own size";
            }
            for (const vector2& p : corners)
            {
                EXPECT_LE(Change(before, lit, p), 12)
                    << "the corner at " << p.x << " " << p.y << " is as it was without the glow (it reaches "
                    << spot.reach << " from its middle)";
            }
        }
        this->glowsSeenWhole += checked;
    }
    // the glows GlowsFallOffToTheirRims could see whole (of things that keep still) so far
    int glowsSeenWhole = 0;

    static VekDialogUIEmbedded2* Bar()
    {
        return VekDialogUIEmbedded2::HasInstance() ? VekDialogUIEmbedded2::Instance() : nullptr;
    }

    Game::Entity* mara = nullptr;
    int displayWidth = 320;
};

// The narrow screen: the program at a display width of 800
class NarrowStoryWindowsGlTest : public StoryWindowsGlTest
{
public:
    void SetUp() override
    {
        this->displayWidth = 800;
        StoryWindowsGlTest::SetUp();
    }
};

// the safe's quest opened as Mara's greeting opens it, which speaks of the safe
void OpenTheSafesQuest()
{
    Ptr<Actions::Action> unlock = Actions::Action::CreateActionFromString("UnlockQuest quest=OpenWallSafe");
    ASSERT_TRUE(unlock.isvalid());
    unlock->Execute();
}

// How long a wait may take through a line of a talk: each stays up long enough to be read (Mara's
// greeting nine seconds), and the game's clocks go no more than a quarter of a second a frame,
// slower than the wall's on a busy machine.
const double ThroughALine = 60.0;

// Mara's "TextColor" in the sample: a warm orange
const vector4 MaraColour(1.0f, 0.6f, 0.2f, 1.0f);

TEST_F(StoryWindowsGlTest, AClickOnMaraOpensTheBarWithHerGreetingInHerColourAndAClickOnAnAnswerPlaysIt)
{
    ASSERT_TRUE(Managers::VekDialogManager::Instance()->HasDialogs("Mara", false));
    ASSERT_NE(nullptr, Bar()) << "the dialog manager made its bar when it started";
    EXPECT_STREQ("gui/dialogbar2", Bar()->GetResourceName().Get());
    Story::Task* safe = Managers::QuestManager::Instance()->GetQuest("OpenWallSafe");
    ASSERT_NE(nullptr, safe);
    EXPECT_EQ(Story::Task::Locked, safe->GetState()) << "nobody has spoken of the wall safe yet";
    vector2 atMara;
    ASSERT_TRUE(this->PointAt(this->mara, atMara)) << "Mara is in sight of the cottage's camera";
    this->Click(atMara);
    // Tobin walks over to her; the bar opens when the dialog starts, and her take plays after
    // a short pause
    ASSERT_TRUE(this->StepUntil([] { return Bar()->IsOpen(); })) << "the dialog starts";
    EXPECT_EQ(UserInteraction::DialogRunning, UserInteraction::Instance()->GetGameState());
    ASSERT_TRUE(this->StepUntil([] { return VekDialogUIEmbedded2::TakePlaying == Bar()->GetDialogState(); }));
    UI::TextLabel* take = Bar()->GetTakeLabel();
    ASSERT_NE(nullptr, take) << "the bar is drawn";
    EXPECT_STREQ("Good day, Tobin. What brings you to my cottage? Not the old keeper's wall safe, I hope: only I "
                 "know its numbers.",
                 take->GetText().Get());
    EXPECT_TRUE(take->IsVisible());
    const vector4 colour = Bar()->GetTakeColor();
    EXPECT_NEAR(MaraColour.x, colour.x, 1e-4f);
    EXPECT_NEAR(MaraColour.y, colour.y, 1e-4f);
    EXPECT_NEAR(MaraColour.z, colour.z, 1e-4f);
    // her letters are on the screen in orange, in the band along the bottom
    this->Step();
    const std::vector<uint32_t> picture = Picture();
    const rectangle band(vector2(0.0f, 0.75f), vector2(1.0f, 1.0f));
    EXPECT_GT(CountNear(picture, band, Rgb{255, 153, 51}, 40), 10) << "her greeting is drawn in her colour";

    // her speech ends; the answers the gate's story has not closed: the gate and goodbye
    ASSERT_TRUE(this->StepUntil([] { return VekDialogUIEmbedded2::WaitingForChoice == Bar()->GetDialogState(); },
                                ThroughALine));
    EXPECT_EQ(Story::Task::Unlocked, safe->GetState()) << "her greeting spoke of the safe: its quest is open";
    ASSERT_EQ(2, Bar()->GetResponseTexts().Size());
    EXPECT_STREQ("The gate?", Bar()->GetResponseLabel(0)->GetText().Get());
    EXPECT_STREQ("Goodbye.", Bar()->GetResponseLabel(1)->GetText().Get());
    EXPECT_TRUE(Bar()->GetResponseLabel(0)->IsVisible());
    EXPECT_TRUE(Bar()->GetResponseLabel(1)->IsVisible());
    EXPECT_FALSE(Bar()->GetResponseLabel(2)->IsVisible());
    EXPECT_FALSE(Bar()->GetScrollDownButton()->IsVisible());

    // a click on the gate: Tobin asks, then Mara tells the gate's story, its time tag gone
    this->Step();
    const vector2 gate = Middle(Bar()->GetResponseLabel(0));
    this->Click(gate);
    EXPECT_EQ(0, Bar()->GetSelectedResponse());
    ASSERT_TRUE(this->StepUntil([] {
        return (VekDialogUIEmbedded2::ResponsePlaying == Bar()->GetDialogState()) &&
               (zString("What happened to the garden gate?") == Bar()->GetTakeLabel()->GetText());
    }, 5)) << "Tobin asks";
    EXPECT_STREQ("3.8", Bar()->GetResponseTakeTimes()[0].Get()) << "Tobin, who has no voice, is read by his tag";
    ASSERT_TRUE(this->StepUntil([] {
        return (VekDialogUIEmbedded2::TakePlaying == Bar()->GetDialogState()) &&
               (zString("Rusted shut for years. They say its key was lost somewhere in the garden.") ==
                Bar()->GetTakeLabel()->GetText());
    }, ThroughALine));
    EXPECT_STREQ("6.1", Bar()->GetTakeLineTimes()[0].Get()) << "the tag's seconds are added to her speech";
}

// The time the character was last drawn at
float DrawnTime(Graphics::CharEntity* shown)
{
    const zVariable* time = shown->GetRenderContext().GetVariableContext().GetVariable(
        zVariableServer::Instance()->GetVariableHandleByName("time"));
    return time ? time->GetFloat() : 0.0f;
}

// What is wrong with a character's bones as last drawn, or empty: a bone scaled, or shorter than
// in the rig's pose (a bone of the rig is its length in every clip)
std::string WhatIsWrongWithTheBonesDrawn(zCharacter2* character)
{
    const zCharSkeleton& skeleton = character->GetSkeleton();
    for (int j = 0; j < skeleton.GetNumJoints(); j++)
    {
        const zCharJoint& joint = skeleton.GetJoint(j);
        int parent = -1;
        vector3 poseTranslate;
        quaternion poseRotate;
        vector3 poseScale;
        zString name;
        skeleton.GetJoint(j, parent, poseTranslate, poseRotate, poseScale, name);
        if (!joint.scale.isequal(vector3(1.0f, 1.0f, 1.0f), 0.01f))
        {
            return std::string("bone ") + name.Get() + " scaled " + std::to_string(joint.scale.x) + " " +
                   std::to_string(joint.scale.y) + " " + std::to_string(joint.scale.z);
        }
        if ((parent >= 0) && (joint.translate.len() < 0.9f * poseTranslate.len()))
        {
            return std::string("bone ") + name.Get() + " of length " + std::to_string(joint.translate.len()) +
                   " of " + std::to_string(poseTranslate.len());
        }
    }
    return std::string();
}

// What the other's blend does to the one's pose, or empty. The two are drawn one after the other
// in a frame, and a character whose clips' weights did not change since its last drawing keeps
// the blend it worked out then: the one's clips, at their weights and in the state they stand in
// now, are sampled at the time of its last drawing before and after the other works out a blend
// of its own. Copies of both are sampled, so the game's characters are left as they are.
std::string WhatTheOthersBlendDoes(zCharacter2* one, zCharacter2* other, float time)
{
    std::vector<vector4> before(zCharacter2::MaxCurves);
    std::vector<vector4> after(zCharacter2::MaxCurves);
    std::vector<vector4> scratch(zCharacter2::MaxCurves);
    std::vector<vector4> samples(zCharacter2::MaxCurves);
    // the one's blend worked out for each curve first, as when its own weights changed last
    zCharacter2 own(*one);
    own.SetForceCurveWeights(true);
    own.Sample(time, scratch.data(), samples.data(), zCharacter2::MaxCurves);
    zCharacter2 first(*one);
    // the other changing its blend meanwhile: its weights worked out anew
    zCharacter2 between(*other);
    between.SetForceCurveWeights(true);
    zCharacter2 second(*one);
    if (!first.Sample(time, before.data(), samples.data(), zCharacter2::MaxCurves))
    {
        return std::string();
    }
    between.Sample(time, scratch.data(), samples.data(), zCharacter2::MaxCurves);
    if (!second.Sample(time, after.data(), samples.data(), zCharacter2::MaxCurves))
    {
        return "nothing sampled after the other's blend";
    }
    const int numCurves = std::min(int(zCharacter2::MaxCurves), 3 * one->GetSkeleton().GetNumJoints());
    for (int c = 0; c < numCurves; c++)
    {
        const vector4 d = after[size_t(c)] - before[size_t(c)];
        const float change = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
        if (change > 0.001f)
        {
            int parent = -1;
            vector3 t;
            quaternion r;
            vector3 sc;
            zString name;
            one->GetSkeleton().GetJoint(c / 3, parent, t, r, sc, name);
            const char* kinds[] = {"place", "turn", "scale"};
            return std::string("the ") + kinds[c % 3] + " of bone " + name.Get() + " changed by " +
                   std::to_string(change) + " by the other's blend";
        }
    }
    return std::string();
}

// The two people of a talk keep their size and their own pose at every frame of it: Mara at the
// stove as the talk begins, Tobin mid-floor while she answers. They share one rig and its
// animation, and each starts blends of its clips (into the talk, back to standing) while the
// other is drawn: what the one's blend works out must not reach the other's bones (it put the
// other's hips at half their height, or turned its head and arms, for a frame).
TEST_F(StoryWindowsGlTest, MaraAndTobinKeepTheirSizeInEveryFrameOfATalk)
{
    Game::Entity* tobin = Managers::EntityManager::Instance()->GetEntityByName("Tobin", true);
    ASSERT_NE(nullptr, tobin);
    const auto shownOf = [](Game::Entity* person) {
        auto* graphics = static_cast<Properties::ActorGraphicsProperty*>(
            person->FindProperty(Properties::ActorGraphicsProperty::RTTI));
        Graphics::CharEntity* shown = graphics ? graphics->GetCharEntity() : nullptr;
        return (shown && shown->GetCharacter()) ? shown : nullptr;
    };
    int frames = 0;
    int compared = 0;
    std::string wrong;
    // both, as drawn in the last frame
    const auto check = [&] {
        Graphics::CharEntity* shown[] = {shownOf(this->mara), shownOf(tobin)};
        Game::Entity* people[] = {this->mara, tobin};
        for (int i = 0; i < 2; i++)
        {
            if (!shown[i])
            {
                continue;
            }
            std::string what = WhatIsWrongWithTheBonesDrawn(shown[i]->GetCharacter());
            if (what.empty() && shown[1 - i])
            {
                what = WhatTheOthersBlendDoes(shown[i]->GetCharacter(), shown[1 - i]->GetCharacter(),
                                              DrawnTime(shown[i]));
                compared++;
            }
            if (!what.empty() && wrong.empty())
            {
                wrong = std::string(people[i]->GetString(Attr::Name).Get()) + ", frame " + std::to_string(frames) +
                        ": " + what;
            }
        }
        frames++;
    };
    vector2 atMara;
    ASSERT_TRUE(this->PointAt(this->mara, atMara));
    this->Click(atMara);
    // Tobin walks over, the talk starts and she greets him
    ASSERT_TRUE(this->StepUntil([&] {
        check();
        return Bar()->IsOpen() && (VekDialogUIEmbedded2::WaitingForChoice == Bar()->GetDialogState());
    }, ThroughALine)) << "her greeting ends";
    // he asks about the gate and she answers
    this->Step();
    this->Click(Middle(Bar()->GetResponseLabel(0)));
    EXPECT_TRUE(this->StepUntil([&] {
        check();
        return (VekDialogUIEmbedded2::TakePlaying == Bar()->GetDialogState()) &&
               (zString("Rusted shut for years. They say its key was lost somewhere in the garden.") ==
                Bar()->GetTakeLabel()->GetText());
    }, ThroughALine)) << "she answers";
    EXPECT_TRUE(this->StepUntil([&] {
        check();
        return VekDialogUIEmbedded2::TakePlaying != Bar()->GetDialogState();
    }, ThroughALine)) << "her answer ends";
    EXPECT_TRUE(wrong.empty()) << wrong << " (" << frames << " frames looked at)";
    EXPECT_GT(compared, frames) << "both in sight through the talk";
}

// The answers under the mouse light up green, and those chosen in an earlier talk are yellow.
// When the talk ends, Mara and Tobin hear that the dialog is over: both leave their talking
// states for what they did before it (a mere "shut up" would leave them standing in talk).
TEST_F(StoryWindowsGlTest, AnswersLightUpUnderTheMouseThoseChosenBeforeAreYellowAndTheEndReachesBothSpeakers)
{
    const vector4 hover(0.0f, 0.95f, 0.0f, 1.0f);
    const vector4 chosenBefore(0.95f, 0.95f, 0.0f, 1.0f);
    vector2 atMara;
    ASSERT_TRUE(this->PointAt(this->mara, atMara));
    this->Click(atMara);
    ASSERT_TRUE(this->StepUntil([] { return Bar()->IsOpen(); }));
    ASSERT_TRUE(this->StepUntil([] { return VekDialogUIEmbedded2::WaitingForChoice == Bar()->GetDialogState(); },
                                ThroughALine));
    UI::TextLabel* gate = Bar()->GetResponseLabel(0);
    UI::TextLabel* bye = Bar()->GetResponseLabel(1);
    PushMove(Middle(gate));
    this->Step();
    this->Step();
    EXPECT_EQ(hover, gate->GetColor()) << "under the mouse";
    EXPECT_EQ(Bar()->GetResponseColor(), bye->GetColor());
    const rectangle band(vector2(0.0f, 0.75f), vector2(1.0f, 1.0f));
    EXPECT_GT(CountNear(Picture(), band, Rgb{0, 242, 0}, 40), 10) << "drawn in green";
    PushMove(Middle(bye));
    this->Step();
    this->Step();
    EXPECT_EQ(Bar()->GetResponseColor(), gate->GetColor()) << "the mouse left it";
    EXPECT_EQ(hover, bye->GetColor());

    // the gate: Mara's story, then Tobin's goodbye as the only answer, and the talk ends
    this->Click(Middle(gate));
    Game::Entity* tobin = Managers::EntityManager::Instance()->GetEntityByName("Tobin", true);
    ASSERT_NE(nullptr, tobin);
    Game::Entity* speakers[] = {this->mara, tobin};
    ASSERT_TRUE(this->StepUntil([] { return !Bar()->IsOpen(); }, ThroughALine)) << "the talk ends after the goodbye";
    for (Game::Entity* speaker : speakers)
    {
        SCOPED_TRACE(speaker->GetString(Attr::Name).Get());
        auto* anim = static_cast<Properties::VekActorAnimationProperty*>(
            speaker->FindProperty(Properties::VekActorAnimationProperty::RTTI));
        ASSERT_NE(nullptr, anim);
        EXPECT_FALSE(anim->IsTalking());
        EXPECT_EQ(-1, anim->GetSavedState()) << "the state before the talk is back";
        EXPECT_NE(int(Properties::VekActorAnimationProperty::Talk), anim->GetState());
        EXPECT_NE(int(Properties::VekActorAnimationProperty::TalkIdle), anim->GetState());
    }
    EXPECT_EQ(UserInteraction::Normal, UserInteraction::Instance()->GetGameState());

    // a second talk: both answers were chosen before
    ASSERT_TRUE(this->PointAt(this->mara, atMara));
    this->Click(atMara);
    ASSERT_TRUE(this->StepUntil([] { return VekDialogUIEmbedded2::WaitingForChoice == Bar()->GetDialogState(); },
                                ThroughALine));
    ASSERT_EQ(2, Bar()->GetResponseTexts().Size());
    PushMove(vector2(0.5f, 0.3f));
    this->Step();
    this->Step();
    EXPECT_EQ(chosenBefore, Bar()->GetResponseLabel(0)->GetColor());
    EXPECT_EQ(chosenBefore, Bar()->GetResponseLabel(1)->GetColor());
    EXPECT_GT(CountNear(Picture(), band, Rgb{242, 242, 0}, 40), 10) << "drawn in yellow";
    PushMove(Middle(Bar()->GetResponseLabel(1)));
    this->Step();
    this->Step();
    EXPECT_EQ(hover, Bar()->GetResponseLabel(1)->GetColor()) << "the mouse wins over chosen before";
}

TEST_F(StoryWindowsGlTest, TobinsRemarkGoesByItsOwnClockAndTalkingToMaraWorksAfterIt)
{
    Managers::VekOffManager* off = Managers::VekOffManager::Instance();
    ASSERT_NE(nullptr, off->GetOffUI()) << "the off-voice manager made its window when it started";
    vector2 atMara;
    ASSERT_TRUE(this->PointAt(this->mara, atMara));
    // the mouse resting on her shows her name, which goes when the mouse leaves her
    ASSERT_TRUE(this->StepUntil([off] { return off->GetOffUI()->IsLineShown(); }, 5)) << "her name shows";
    EXPECT_STREQ("Mara", off->GetOffUI()->GetShownText().Get());
    EXPECT_FALSE(off->IsLookAtTextShowing()) << "a tooltip is no look-at remark";
    PushMove(vector2(0.02f, 0.02f));
    ASSERT_TRUE(this->StepUntil([off] { return !off->GetOffUI()->IsLineShown(); }, 5)) << "her name goes";

    // a right click on her: Tobin's remark on screen while his speech lasts
    this->Click(atMara, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(this->StepUntil([off] {
        return zString("Mara, the keeper of the lighthouse.") == off->GetOffUI()->GetShownText();
    })) << "Tobin remarks on her";
    EXPECT_TRUE(off->IsLookAtTextShowing());
    // it ends by itself: nothing holds the game afterwards
    ASSERT_TRUE(this->StepUntil([off] { return !off->IsLookAtTextShowing() && !off->IsOffTextShown(); }, 10));
    EXPECT_EQ(-1, off->GetCurrentPriority());

    // and a left click on her (where she is now, with Tobin beside her) starts the talk
    ASSERT_TRUE(this->PointAt(this->mara, atMara));
    this->Click(atMara);
    ASSERT_TRUE(this->StepUntil([] { return Bar()->IsOpen(); }))
        << "talking works after a remark";
}

// A right click on the oil can with the mouse kept on it: Tobin's remark stays on the screen
// long enough to be read (its stand-in speech lasts less than half a second), the can's name
// does not take its place before, and it ends by itself.
TEST_F(StoryWindowsGlTest, ARemarkStaysToBeReadWhileTheMouseRestsOnTheThingLookedAt)
{
    Managers::VekOffManager* off = Managers::VekOffManager::Instance();
    this->Settle();
    Game::Entity* can = Managers::EntityManager::Instance()->GetEntityByName("Oil Can", true);
    ASSERT_NE(nullptr, can);
    vector2 atCan;
    ASSERT_TRUE(this->PointAtShown(can, atCan));
    ASSERT_TRUE(this->StepUntil([off] { return zString("Oil Can") == off->GetOffUI()->GetShownText(); }, 5))
        << "its name shows under the mouse";
    this->Click(atCan, SDL_BUTTON_RIGHT);
    const zString remark("An oil can.");
    ASSERT_TRUE(this->StepUntil([off, &remark] { return remark == off->GetOffUI()->GetShownText(); }))
        << "Tobin remarks on it";
    const auto shownAt = std::chrono::steady_clock::now();
    const auto readBy = shownAt + std::chrono::milliseconds(int(1000.0 * UI::VekOffUI::ReadingSeconds(remark)));
    EXPECT_GT(UI::VekOffUI::ReadingSeconds(remark), 0.8);
    // the frames while it is read: the mouse still on the can, the remark on the screen
    while (std::chrono::steady_clock::now() + std::chrono::milliseconds(150) < readBy)
    {
        EXPECT_STREQ(remark.Get(), off->GetOffUI()->GetShownText().Get()) << "replaced before it was read";
        this->Step();
    }
    // then it ends by itself
    EXPECT_TRUE(this->StepUntil([off] { return !off->IsOffTextShown(); }, 10));
}

// Space lights the hotspots near Tobin: each glow lies over the thing it belongs to, Mara's at
// her hips, and each is a soft round spot, not a square. The storm lamp on the floor, which
// has no name and takes no click, stays dark: its place is as it was. In the garden, once the
// key is oiled, the gate glows over the gate.
TEST_F(StoryWindowsGlTest, SpaceLightsAGlowOverEachThingItBelongsTo)
{
    this->Settle();
    Game::Entity* lamp = Managers::EntityManager::Instance()->GetEntityByName("Storm Lamp", true);
    ASSERT_NE(nullptr, lamp);
    // Tobin set down in the room's middle, west of the table: the camera that follows him from the
    // south-west corner turns from the door to the north wall, the lamp by it in sight
    matrix44 middle = Tobin()->GetMatrix44(Attr::Transform);
    middle.set_translation(vector3(0.5f, 0.0f, -0.5f));
    Ptr<Message::SetTransform> setDown = Message::SetTransform::Create();
    setDown->SetMatrix(middle);
    Tobin()->HandleMessage(setDown);
    rectangle lampShown;
    ASSERT_TRUE(this->StepUntil(
        [&] {
            return ShownRect(lamp, lampShown) &&
                   Within(rectangle(vector2(0.1f, 0.1f), vector2(0.9f, 0.9f)), lampShown.midpoint());
        },
        10.0))
        << "the camera turns to the lamp";
    this->Settle();
    ASSERT_TRUE(ShownRect(lamp, lampShown));
    const vector2 lampMiddle = lampShown.midpoint();
    const float lampWidth = lampShown.hi.x - lampShown.lo.x;
    ASSERT_TRUE(Within(rectangle(vector2(0.02f, 0.02f), vector2(0.98f, 0.98f)), lampMiddle)) << "the lamp is seen";
    HoldTheFlamesStill();
    this->Step();
    const std::vector<uint32_t> unlit = Picture();
    const std::set<std::string> cottage = this->SpaceShowsGlowsOnTheirThings();
    EXPECT_EQ(1u, cottage.count("Mara")) << "she glows";
    EXPECT_EQ(1u, cottage.count("Oil Can")) << "the can on the table glows";
    EXPECT_EQ(0u, cottage.count("Storm Lamp")) << "the lamp on the floor, which takes no click, stays dark";
    const std::vector<uint32_t> glowing = Picture();
    for (float side : {-1.0f, 0.0f, 1.0f})
    {
        const vector2 at(lampMiddle.x + side * lampWidth, lampMiddle.y);
        EXPECT_LT(Change(unlit, glowing, at), 6) << "the lamp's place is not lit, at " << at.x << " " << at.y;
    }

    ASSERT_TRUE(this->LoadLevel("garden"));
    this->Settle();
    Ptr<Actions::Action>(Actions::Action::CreateActionFromString("ActivateHotspotForEntity entity=GardenGate status=true"))
        ->Execute();
    const std::set<std::string> garden = this->SpaceShowsGlowsOnTheirThings();
    EXPECT_EQ(1u, garden.count("GardenGate")) << "the gate glows once the key is oiled";
    EXPECT_GT(this->glowsSeenWhole, 0) << "a glow of a thing that keeps still is seen whole";
}

// A line on the screen holds a talk off, whoever speaks it: Tobin's remark on taking the oil can
// outlasts the pick-up, whose animation holds every click off by itself; a left click on Mara once
// the game takes clicks again, while the remark still stands, leaves him where he is, and the
// click once the line is over starts the talk.
TEST_F(StoryWindowsGlTest, AClickOnMaraWhileTobinsPickUpRemarkStandsStartsNoTalk)
{
    Managers::VekOffManager* off = Managers::VekOffManager::Instance();
    UserInteraction* interaction = UserInteraction::Instance();
    ASSERT_TRUE(this->StepUntil([off] { return !off->IsOffTextShown(); }, 20)) << "play is free to begin";
    Game::Entity* can = Managers::EntityManager::Instance()->GetEntityByName("Oil Can", true);
    ASSERT_NE(nullptr, can);
    vector2 atCan;
    ASSERT_TRUE(this->PointAt(can, atCan, {0.05f, 0.1f, 0.0f, 0.15f, 0.25f}));
    this->Click(atCan);
    ASSERT_TRUE(this->StepUntil(
        [off] { return off->IsOffTextShown() && (Managers::VekOffManager::PickUp == off->GetTextKind()); }, 30))
        << "Tobin takes the can and remarks on it";
    ASSERT_TRUE(this->StepUntil(
        [&] { return (UserInteraction::Normal == interaction->GetGameState()) || !off->IsOffTextShown(); }, 30));
    ASSERT_TRUE(off->IsOffTextShown()) << "the remark stands after the pick-up";
    ASSERT_EQ(UserInteraction::Normal, interaction->GetGameState()) << "the game takes clicks again";

    // the click on her, and frames until the input has taken the press as a click (not as the
    // start of a double click) while the remark still stands
    bool talked = false;
    const auto talking = [&] {
        talked = talked || Managers::VekDialogManager::Instance()->IsDialogStarting() || Bar()->IsOpen();
    };
    vector2 atMara;
    ASSERT_TRUE(this->PointAt(this->mara, atMara)) << "the mouse is on her";
    const vector3 start = PositionOf(Tobin());
    PushButton(atMara, SDL_BUTTON_LEFT, true);
    this->Step();
    const auto pressed = std::chrono::steady_clock::now();
    PushButton(atMara, SDL_BUTTON_LEFT, false);
    this->Step();
    const auto clickTime = std::chrono::milliseconds(
        int(1000.0 * Managers::VekInputManager::Instance()->GetClickTime()) + 100);
    while (std::chrono::steady_clock::now() < pressed + clickTime)
    {
        this->Step();
        talking();
    }
    this->Step();
    talking();
    ASSERT_TRUE(off->IsOffTextShown()) << "the click came while the remark stands";
    ASSERT_TRUE(this->StepUntil(
        [&] {
            talking();
            return !off->IsOffTextShown();
        },
        30))
        << "the remark ends";
    EXPECT_FALSE(talked) << "Tobin set off to talk in the middle of his remark";
    EXPECT_LT(Flat(PositionOf(Tobin()), start), 0.3f) << "he stays where he took the can, metres from her";

    ASSERT_TRUE(this->PointAt(this->mara, atMara));
    this->Click(atMara);
    ASSERT_TRUE(this->StepUntil([] { return Bar()->IsOpen(); })) << "the talk once the remark is over";
}

TEST_F(StoryWindowsGlTest, JOpensTheDrawnJournalAndJEscapeAndItsCloseButtonCloseIt)
{
    Managers::VekJournalManager* journal = Managers::VekJournalManager::Instance();
    const std::vector<uint32_t> before = Picture();
    const rectangle middle(vector2(0.1f, 0.1f), vector2(0.9f, 0.9f));
    const Rgb paper{237, 224, 189};
    const int paperBefore = CountNear(before, middle, paper, 12);

    const std::vector<Closer> closers = ClosersOf(SDLK_j, "J", [] {
        return static_cast<UI::Element*>(Managers::VekJournalManager::Instance()->GetJournalUI()->GetCloseButton());
    });
    for (const Closer& closer : closers)
    {
        SCOPED_TRACE(closer.name);
        this->PressKey(SDLK_j);
        ASSERT_TRUE(journal->IsJournalOpen()) << "J opens the journal";
        EXPECT_EQ(UserInteraction::Journal, UserInteraction::Instance()->GetGameState());
        UI::VekJournalUI* window = journal->GetJournalUI();
        ASSERT_NE(nullptr, window->GetTextLabel(0)) << "drawn";
        // a new game's journal holds its first entry, alone on the left page
        EXPECT_STREQ("I have come to the keeper's cottage by the lighthouse. Mara keeps it now.",
                     window->GetTextLabel(0)->GetText().Get());
        EXPECT_TRUE(window->GetTextLabel(0)->IsVisible());
        EXPECT_FALSE(window->GetTextLabel(1)->IsVisible());
        EXPECT_TRUE(window->GetTextLabel(0)->GetTextRenderer()->GetItalic());
        this->Step();
        EXPECT_GT(CountNear(Picture(), middle, paper, 12), paperBefore + 1000) << "the book's pages show";

        closer.close(this);
        EXPECT_FALSE(journal->IsJournalOpen());
        EXPECT_EQ(UserInteraction::Normal, UserInteraction::Instance()->GetGameState())
            << "the game answers clicks again";
        this->Step();
    }
}

// The journal's pictures as the story adds them: the gate's drawing below its text (a picture
// named with '2'), the safe's combination above its text in its right-page variant, and, a turn
// back, the key's drawing above its text (a picture named with '1'). Each is read back from the
// screen in its half of the page, the text in the other half.
TEST_F(StoryWindowsGlTest, TheJournalDrawsItsPicturesAboveAndBelowTheirText)
{
    Managers::VekJournalManager* journal = Managers::VekJournalManager::Instance();
    for (const char* id : {"journal_key_found", "journal_gate_open", "journal_safe_combination"})
    {
        journal->AddEntry(id);
    }
    ASSERT_EQ(4, journal->GetNumEntries());
    this->PressKey(SDLK_j);
    UI::VekJournalUI* window = journal->GetJournalUI();
    ASSERT_TRUE(window->IsOpen());
    ASSERT_NE(nullptr, window->GetPictureLabel(0)) << "drawn";
    ASSERT_EQ(2, window->GetPages().Size());
    EXPECT_EQ(UI::VekJournalUI::PictureBelow, window->GetPages()[0].layout);
    EXPECT_EQ(UI::VekJournalUI::PictureAbove, window->GetPages()[1].layout);
    EXPECT_STREQ("textures:journal/combination_rechts.dds", window->GetPages()[1].picture.Get());
    this->Step();

    // a page's upper and lower half on the screen
    auto half = [](UI::Label* page, bool upper) {
        const rectangle r = page->GetScreenSpaceRect();
        const float middle = 0.5f * (r.lo.y + r.hi.y);
        return upper ? rectangle(r.lo, vector2(r.hi.x, middle)) : rectangle(vector2(r.lo.x, middle), r.hi);
    };
    const Rgb ink{0, 0, 0};
    const Rgb iron{46, 58, 68};
    const Rgb blueInk{42, 58, 138};
    const Rgb rustInk{138, 58, 18};
    std::vector<uint32_t> shown = Picture();
    UI::Label* left = window->GetPictureLabel(0);
    UI::Label* right = window->GetPictureLabel(1);
    EXPECT_GT(CountNear(shown, half(left, false), iron, 16), 300) << "the gate is drawn below";
    EXPECT_EQ(0, CountNear(shown, half(left, true), iron, 16));
    EXPECT_GT(CountNear(shown, half(left, true), ink, 60), 20) << "its text is written above";
    EXPECT_GT(CountNear(shown, half(right, true), blueInk, 16), 200) << "the combination is drawn above";
    EXPECT_EQ(0, CountNear(shown, half(right, false), blueInk, 16));
    EXPECT_TRUE(window->GetTextLabel(1)->IsVisible());
    EXPECT_GT(CountNear(shown, half(right, false), ink, 60), 20) << "its text is written below";

    // the left arrow, clicked: the first entry alone in words, the key above its text
    ASSERT_TRUE(window->GetLeftButton()->IsVisible());
    this->Click(Middle(window->GetLeftButton()));
    ASSERT_EQ(0, window->GetFirstPage());
    EXPECT_EQ(UI::VekJournalUI::TextOnly, window->GetPages()[0].layout);
    EXPECT_EQ(UI::VekJournalUI::PictureAbove, window->GetPages()[1].layout);
    EXPECT_STREQ("textures:journal/key_rechts1.dds", window->GetPages()[1].picture.Get());
    this->Step();
    shown = Picture();
    EXPECT_GT(CountNear(shown, half(right, true), rustInk, 16), 300) << "the key is drawn above";
    EXPECT_EQ(0, CountNear(shown, half(right, false), rustInk, 16));
    EXPECT_GT(CountNear(shown, half(right, false), ink, 60), 20) << "its text is written below";
    EXPECT_FALSE(left->IsVisible()) << "a page of words alone shows no picture";
    EXPECT_EQ(0, CountNear(shown, left->GetScreenSpaceRect(), rustInk, 16));
    this->PressKey(SDLK_j);
    EXPECT_FALSE(window->IsOpen());
}

// Mara tells the combination once the key is found (its task closed here as the key's finding
// closes it); J then opens the journal on her words with the drawing of the numbers above them,
// both on the screen.
TEST_F(StoryWindowsGlTest, TheJournalWritesTheCombinationMaraToldBelowItsDrawing)
{
    for (const char* command : {"UnlockQuest quest=OpenGardenGate", "CloseTask quest=OpenGardenGate task=FindKey"})
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(command);
        ASSERT_TRUE(action.isvalid()) << command;
        action->Execute();
    }
    vector2 atMara;
    ASSERT_TRUE(this->PointAt(this->mara, atMara));
    this->Click(atMara);
    ASSERT_TRUE(this->StepUntil([] { return Bar()->IsOpen(); })) << "the talk starts";
    ASSERT_TRUE(this->StepUntil([] { return VekDialogUIEmbedded2::WaitingForChoice == Bar()->GetDialogState(); },
                                ThroughALine));
    ASSERT_STREQ("The safe?", Bar()->GetResponseLabel(0)->GetText().Get());
    this->Step();
    this->Click(Middle(Bar()->GetResponseLabel(0)));
    ASSERT_TRUE(this->StepUntil([] {
        return zString("You found the old key! Then the safe is yours to open: three, one, four, one, five, nine.") ==
               Bar()->GetTakeLabel()->GetText();
    }, ThroughALine)) << "she tells the combination";
    ASSERT_TRUE(this->StepUntil([] { return !Bar()->IsOpen(); }, ThroughALine)) << "the talk ends with Tobin's goodbye";
    ASSERT_TRUE(this->StepUntil([] { return UserInteraction::Normal == UserInteraction::Instance()->GetGameState(); }));

    this->PressKey(SDLK_j);
    Managers::VekJournalManager* journal = Managers::VekJournalManager::Instance();
    ASSERT_TRUE(journal->IsJournalOpen());
    UI::VekJournalUI* window = journal->GetJournalUI();
    const zString words("Mara told me the combination of the wall safe.");
    int page = -1;
    for (int i = 0; i < window->GetPages().Size(); i++)
    {
        page = (words == window->GetPages()[i].text) ? i : page;
    }
    ASSERT_LE(0, page) << "the newest pages hold her words";
    UI::TextLabel* text = window->GetTextLabel(page);
    UI::Label* picture = window->GetPictureLabel(page);
    ASSERT_NE(nullptr, text) << "drawn";
    EXPECT_STREQ(words.Get(), text->GetText().Get());
    EXPECT_TRUE(text->IsVisible()) << "her words are written";
    EXPECT_TRUE(picture->IsVisible());
    this->Step();
    const std::vector<uint32_t> shown = Picture();
    const rectangle r = picture->GetScreenSpaceRect();
    const float middle = 0.5f * (r.lo.y + r.hi.y);
    EXPECT_GT(CountNear(shown, rectangle(r.lo, vector2(r.hi.x, middle)), Rgb{42, 58, 138}, 16), 200)
        << "the numbers are drawn in blue ink above";
    EXPECT_GT(CountNear(shown, rectangle(vector2(r.lo.x, middle), r.hi), Rgb{0, 0, 0}, 60), 20)
        << "her words are written below";
    this->PressKey(SDLK_j);
    EXPECT_FALSE(journal->IsJournalOpen());
}

// The quest log, opened as the quest manager opens it, lists the quests that are open: the gate's
// quest (opened here as Mara's story opens it) with its three tasks below it, coloured by state.
TEST_F(StoryWindowsGlTest, TheQuestLogDrawsTheGatesQuestWithItsTasksByState)
{
    Managers::QuestManager* quests = Managers::QuestManager::Instance();
    Story::Task* gate = nullptr;
    for (int i = 0; i < quests->GetQuests().Size(); i++)
    {
        if (quests->GetQuests()[i]->GetId() == "OpenGardenGate")
        {
            gate = quests->GetQuests()[i];
        }
    }
    ASSERT_NE(nullptr, gate);
    gate->Unlock();
    ASSERT_EQ(Story::Task::Unlocked, gate->GetState());
    const std::vector<uint32_t> before = Picture();

    ASSERT_FALSE(quests->IsQuestLogOpen());
    UI::VekQuestLogUI::Instance()->Open();
    this->Step();
    this->Step();
    ASSERT_TRUE(quests->IsQuestLogOpen());
    UI::VekQuestLogWindow* window = UI::VekQuestLogUI::Instance()->GetWindow();
    UI::DirectoryLister* lister = window->GetTaskLister();
    ASSERT_NE(nullptr, lister) << "drawn";
    UI::Element* found = lister->FindChildElement(gate->GetGuid().AsString());
    ASSERT_NE(nullptr, found) << "the gate's quest is listed";
    ASSERT_TRUE(found->IsA(UI::DirectoryFrame::RTTI));
    UI::DirectoryFrame* quest = static_cast<UI::DirectoryFrame*>(found);
    EXPECT_TRUE(quest->IsVisible());
    EXPECT_STREQ("Open the garden gate", quest->GetTextLabel()->GetText().Get());
    const char* titles[] = {"Find the key", "Oil the key", "Open the gate"};
    ASSERT_EQ(3, gate->GetSubTasks().Size());
    for (int i = 0; i < 3; i++)
    {
        Story::Task* task = gate->GetSubTasks()[i];
        SCOPED_TRACE(titles[i]);
        UI::Element* e = quest->FindChildElement(task->GetGuid().AsString());
        ASSERT_NE(nullptr, e) << "below its quest";
        UI::TextLabel* label = static_cast<UI::DirectoryFrame*>(e)->GetTextLabel();
        EXPECT_STREQ(titles[i], label->GetText().Get());
        const vector4 expected = UI::VekQuestLogWindow::StateColor(task->GetState());
        EXPECT_EQ(expected, label->GetColor());
    }
    // the log covers the game, its letters on the list
    this->Step();
    const std::vector<uint32_t> shown = Picture();
    const rectangle list(vector2(0.05f, 0.2f), vector2(0.45f, 0.8f));
    EXPECT_GT(CountNear(shown, list, Rgb{31, 26, 23}, 6), CountNear(before, list, Rgb{31, 26, 23}, 6) + 1000)
        << "the list is drawn";
    EXPECT_GT(CountNear(shown, list, Rgb{255, 255, 255}, 60), 10) << "the quest's title is written on it";

    // the close button's event closes it in the next frame
    UI::VekQuestLogUI::Instance()->Close();
    this->Step();
    EXPECT_FALSE(quests->IsQuestLogOpen());
    EXPECT_FALSE(window->IsOpen());
}

// The player's way to the quest log: L opens it on the open quests, drawn over the game; L, Escape
// and its close button put it away, and the game answers clicks again. It opens only while
// nothing else holds the game, and the journal opened over it sends it away.
TEST_F(StoryWindowsGlTest, LOpensTheQuestLogAndLEscapeAndItsCloseButtonCloseIt)
{
    Managers::QuestManager* quests = Managers::QuestManager::Instance();
    Story::Task* safe = quests->GetQuest("OpenWallSafe");
    ASSERT_NE(nullptr, safe);
    OpenTheSafesQuest();
    ASSERT_EQ(Story::Task::Unlocked, safe->GetState());
    UI::VekQuestLogWindow* window = UI::VekQuestLogUI::Instance()->GetWindow();
    const rectangle list(vector2(0.05f, 0.2f), vector2(0.45f, 0.8f));
    const Rgb listColour{31, 26, 23};
    const int listBefore = CountNear(Picture(), list, listColour, 6);

    const std::vector<Closer> closers = ClosersOf(SDLK_l, "L", [] {
        return UI::VekQuestLogUI::Instance()->GetWindow()->GetCanvas()->FindChildElement("Close");
    });
    for (const Closer& closer : closers)
    {
        SCOPED_TRACE(closer.name);
        this->PressKey(SDLK_l);
        ASSERT_TRUE(quests->IsQuestLogOpen()) << "L opens the quest log";
        ASSERT_TRUE(window->IsOpen());
        ASSERT_NE(nullptr, window->GetTaskLister()) << "drawn";
        UI::Element* found = window->GetTaskLister()->FindChildElement(safe->GetGuid().AsString());
        ASSERT_NE(nullptr, found) << "the open quest is listed";
        EXPECT_TRUE(found->IsVisible());
        EXPECT_EQ(UserInteraction::Normal, UserInteraction::Instance()->GetGameState());
        this->Step();
        EXPECT_GT(CountNear(Picture(), list, listColour, 6), listBefore + 1000) << "the list is on the screen";

        closer.close(this);
        EXPECT_FALSE(quests->IsQuestLogOpen());
        this->Step();
        EXPECT_FALSE(window->IsOpen()) << "the window went in its next frame";
        EXPECT_LT(CountNear(Picture(), list, listColour, 6), listBefore + 1000) << "the list is gone";
        EXPECT_EQ(UserInteraction::Normal, UserInteraction::Instance()->GetGameState());
    }

    // with the journal open L does nothing; J over the log sends the log away
    this->PressKey(SDLK_j);
    ASSERT_TRUE(Managers::VekJournalManager::Instance()->IsJournalOpen());
    this->PressKey(SDLK_l);
    EXPECT_FALSE(quests->IsQuestLogOpen()) << "not while the journal holds the game";
    this->PressKey(SDLK_j);
    ASSERT_FALSE(Managers::VekJournalManager::Instance()->IsJournalOpen());
    this->PressKey(SDLK_l);
    ASSERT_TRUE(quests->IsQuestLogOpen());
    this->PressKey(SDLK_j);
    EXPECT_TRUE(Managers::VekJournalManager::Instance()->IsJournalOpen());
    EXPECT_FALSE(quests->IsQuestLogOpen()) << "the journal sends the log away";
    this->Step();
    EXPECT_FALSE(window->IsOpen());
    this->PressKey(SDLK_j);
}

// The quest log as a player sees it: each tab and the close button say in words what they are
// for; no scroll knob stands across the screen; a click on the open quest's row lights that row
// alone and writes its text beside the list.
TEST_F(StoryWindowsGlTest, EveryPartOfTheQuestLogIsReadableAndAClickOnAQuestShowsItsText)
{
    Managers::QuestManager* quests = Managers::QuestManager::Instance();
    Story::Task* safe = quests->GetQuest("OpenWallSafe");
    ASSERT_NE(nullptr, safe);
    OpenTheSafesQuest();
    this->PressKey(SDLK_l);
    ASSERT_TRUE(quests->IsQuestLogOpen());
    UI::VekQuestLogWindow* window = UI::VekQuestLogUI::Instance()->GetWindow();
    ASSERT_NE(nullptr, window->GetTaskLister()) << "drawn";
    this->Step();
    std::vector<uint32_t> shown = Picture();

    const Rgb caption{242, 230, 204};
    for (const char* name : {"UnLockedTab", "ClosedTab", "FailedTab", "LockedTab", "Close"})
    {
        SCOPED_TRACE(name);
        UI::Element* e = window->GetCanvas()->FindChildElement(name);
        ASSERT_NE(nullptr, e);
        EXPECT_GT(CountNear(shown, e->GetScreenSpaceRect(), caption, 40), 5) << "its words are written on it";
    }
    // the knobs' yellow only on the scroll bars: none above the tabs' row or below the list
    const Rgb knob{230, 191, 102};
    const rectangle list = window->GetTaskLister()->GetScreenSpaceRect();
    const rectangle tabs = window->GetCanvas()->FindChildElement("UnLockedTab")->GetScreenSpaceRect();
    EXPECT_EQ(0, CountNear(shown, rectangle(vector2(0.0f, 0.0f), vector2(1.0f, tabs.lo.y)), knob, 20));
    EXPECT_EQ(0, CountNear(shown, rectangle(vector2(0.0f, list.hi.y + 0.03f), vector2(1.0f, 1.0f)), knob, 20));

    // a click on the quest's row, as a hand clicks
    UI::Element* found = window->GetTaskLister()->FindChildElement(safe->GetGuid().AsString());
    ASSERT_NE(nullptr, found);
    UI::DirectoryFrame* row = static_cast<UI::DirectoryFrame*>(found);
    const rectangle rowRect = row->GetTextLabel()->GetScreenSpaceRect();
    this->Click(Middle(row->GetTextLabel()));
    ASSERT_TRUE(this->StepUntil([window, safe] { return window->GetSelection() == safe; }, 10)) << "selected";
    this->Step();
    shown = Picture();
    const rectangle details = window->GetDetailsEntry()->GetScreenSpaceRect();
    EXPECT_GT(CountNear(shown, details, Rgb{255, 255, 255}, 50), 40) << "its text is written beside the list";
    // the highlight covers the row, not the list
    const Rgb highlight{89, 77, 38};
    const int lit = CountNear(shown, list, highlight, 10);
    const int rowArea = int((rowRect.hi.y - rowRect.lo.y) * Height() * (list.hi.x - list.lo.x) * Width());
    EXPECT_GT(lit, 50) << "the row is lit";
    EXPECT_LT(lit, rowArea * 3 / 2) << "one row high";
    this->PressKey(SDLK_l);
    EXPECT_FALSE(quests->IsQuestLogOpen());
}

// At a display width of 800 the dialog bar is the narrow one, and the journal's letters stand
// upright (still drawn bold).
TEST_F(NarrowStoryWindowsGlTest, TheNarrowScreenHasItsOwnDialogBarAndUprightJournalLetters)
{
    ASSERT_NE(nullptr, Bar());
    EXPECT_STREQ("gui/dialogbar800", Bar()->GetResourceName().Get());
    this->PressKey(SDLK_j);
    UI::VekJournalUI* window = Managers::VekJournalManager::Instance()->GetJournalUI();
    ASSERT_TRUE(window->IsOpen());
    ASSERT_NE(nullptr, window->GetTextLabel(0));
    EXPECT_FALSE(window->GetTextLabel(0)->GetTextRenderer()->GetItalic());
    EXPECT_EQ(zFontDesc::Bold, window->GetTextLabel(0)->GetTextRenderer()->GetWeight());
    this->PressKey(SDLK_j);
    EXPECT_FALSE(window->IsOpen());
}

// The filters: a new one shows its quests from the next frame; a selected task's text for its
// state in the details; only a selection under the Unlocked filter becomes the quest manager's.
TEST_F(StoryWindowsGlTest, TheQuestLogFiltersByStateAndShowsTheSelectedTasksText)
{
    Managers::QuestManager* quests = Managers::QuestManager::Instance();
    Story::Task* gate = quests->GetQuest("OpenGardenGate");
    Story::Task* safe = quests->GetQuest("OpenWallSafe");
    ASSERT_NE(nullptr, gate);
    ASSERT_NE(nullptr, safe);
    ASSERT_EQ(Story::Task::Locked, gate->GetState());
    OpenTheSafesQuest();
    ASSERT_EQ(Story::Task::Unlocked, safe->GetState()) << "the safe's quest is open after Mara's greeting";
    UI::VekQuestLogUI::Instance()->Open();
    this->Step();
    UI::VekQuestLogWindow* window = UI::VekQuestLogUI::Instance()->GetWindow();
    UI::DirectoryLister* lister = window->GetTaskLister();
    ASSERT_NE(nullptr, lister);
    auto frameOf = [lister](Story::Task* task) {
        return static_cast<UI::DirectoryFrame*>(lister->FindChildElement(task->GetGuid().AsString()));
    };
    ASSERT_NE(nullptr, frameOf(safe));
    EXPECT_TRUE(frameOf(safe)->IsVisible());
    EXPECT_EQ(nullptr, frameOf(gate)) << "a locked quest is not under the Unlocked filter";

    // the Locked filter: from the next frame on
    auto send = [window](const char* name) {
        Ptr<UI::Event> e = UI::Event::Create();
        e->SetEventName(name);
        window->OnEvent(e);
    };
    send("Locked");
    EXPECT_TRUE(window->IsRefreshPending());
    this->Step();
    EXPECT_FALSE(window->IsRefreshPending());
    ASSERT_NE(nullptr, frameOf(gate));
    EXPECT_TRUE(frameOf(gate)->IsVisible());
    EXPECT_FALSE(frameOf(safe)->IsVisible());
    send("Locked");
    EXPECT_FALSE(window->IsRefreshPending()) << "the filter shown already";

    // a locked task shows the sample's text for a task not yet begun; the selection stays the
    // log's own
    Managers::VekQuestManager::Instance()->SetQuestLogSelection(nullptr);
    lister->SetSelectedFrame(frameOf(gate));
    EXPECT_EQ(gate, window->GetSelection());
    UI::TextView* details = window->GetDetailsEntry();
    ASSERT_EQ(1, details->GetNumItems());
    ASSERT_TRUE(gate->GetLockedText().IsValid());
    EXPECT_STREQ(gate->GetLockedText().Get(), static_cast<UI::TextLabel*>(details->GetItem(0))->GetText().Get());
    EXPECT_EQ(nullptr, Managers::VekQuestManager::Instance()->GetQuestLogSelection());

    // under Unlocked a selection is handed to the quest manager
    send("UnLocked");
    this->Step();
    lister->SetSelectedFrame(frameOf(safe));
    ASSERT_EQ(1, details->GetNumItems());
    EXPECT_STREQ("There is a wall safe in the cottage. Mara will know its combination.",
                 static_cast<UI::TextLabel*>(details->GetItem(0))->GetText().Get());
    EXPECT_EQ(safe, Managers::VekQuestManager::Instance()->GetQuestLogSelection());
    UI::VekQuestLogUI::Instance()->Close();
    this->Step();
}

// The log's story events act on the selected task, in the game as the log runs there: "UnLock"
// unlocks it, "Close" closes it, "Fail" fails it; without a selection they do nothing.
TEST_F(StoryWindowsGlTest, TheLogsStoryEventsActOnTheSelectedTask)
{
    Managers::QuestManager* quests = Managers::QuestManager::Instance();
    Story::Task* gate = quests->GetQuest("OpenGardenGate");
    Story::Task* safe = quests->GetQuest("OpenWallSafe");
    ASSERT_NE(nullptr, gate);
    ASSERT_NE(nullptr, safe);
    OpenTheSafesQuest();
    ASSERT_EQ(Story::Task::Locked, gate->GetState());
    ASSERT_EQ(Story::Task::Unlocked, safe->GetState());
    UI::VekQuestLogUI::Instance()->Open();
    this->Step();
    UI::VekQuestLogWindow* window = UI::VekQuestLogUI::Instance()->GetWindow();
    UI::DirectoryLister* lister = window->GetTaskLister();
    ASSERT_NE(nullptr, lister);
    auto send = [window](const char* name) {
        Ptr<UI::Event> e = UI::Event::Create();
        e->SetEventName(name);
        window->OnEvent(e);
    };
    ASSERT_EQ(nullptr, window->GetSelection());
    for (const char* event : {"UnLock", "Close", "Fail"})
    {
        send(event);
    }
    EXPECT_EQ(Story::Task::Locked, gate->GetState()) << "nothing selected, nothing changed";
    EXPECT_EQ(Story::Task::Unlocked, safe->GetState());

    struct Row
    {
        const char* filter;   // the tab the task is listed under
        Story::Task* task;
        const char* event;
        int state;            // the task's state after the event
    };
    const Row rows[] = {
        {"Locked", gate, "UnLock", Story::Task::Unlocked},
        {"UnLocked", safe, "Close", Story::Task::Closed},
        {"UnLocked", gate, "Fail", Story::Task::Failed},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.event);
        send(row.filter);
        this->Step();
        auto* frame = static_cast<UI::DirectoryFrame*>(lister->FindChildElement(row.task->GetGuid().AsString()));
        ASSERT_NE(nullptr, frame);
        lister->SetSelectedFrame(frame);
        ASSERT_EQ(row.task, window->GetSelection());
        send(row.event);
        EXPECT_EQ(row.state, row.task->GetState());
    }
    UI::VekQuestLogUI::Instance()->Close();
    this->Step();
}
}
