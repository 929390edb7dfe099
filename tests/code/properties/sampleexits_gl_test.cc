// The doors of the sample, in the game's own program on the built data folder, played with the
// mouse as a player plays: a new game from the menu; a click on the cottage door walks Tobin to
// it, the screen darkens and the garden loads with him on its doorstep; the game left there and
// continued goes on in the garden; walking down the garden path rings the cottage bell once; a
// click on the garden's door brings him back into the cottage. The garden seen through the camera
// that follows Tobin: the cottage's wall beside the doorstep stays a strip at the picture's edge
// while he walks. The garden's stepping stones answer clicks in their order. The cottage's lights,
// switched by the story, stay so in a saved game loaded again.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "application/statehandler.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "application/vekmainscreenstate.h"
#include "attr/frameworkattributes.h"
#include "audio/listener.h"
#include "audio/server.h"
#include "file/zfileserver2.h"
#include "graphics/cell.h"
#include "properties/actorgraphicsproperty.h"
#include "platform/gfx/image.h"
#include "message/gfxgetactiveanimation.h"
#include "gfx2/ztexture2.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/charentity.h"
#include "graphics/level.h"
#include "foundation/server.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "kernel/zkernelserver.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/variables/countermanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "managers/story/vekoffmanager.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "navigation/server.h"
#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "loader/userprofile.h"
#include "properties/location/clickexitproperty.h"
#include "properties/trigger/labyrinthtriggerproperty.h"
#include "properties/location/veklightproperty.h"
#include "graphics/lightentity.h"
#include "managers/location/veksavegamemanager.h"
#include "story/action.h"
#include "code/application/vekapptest.h"
#include "support/capturinglog.h"
#include "support/testenv.h"
#include "ui/canvas.h"
#include "ui/server.h"
#include "ui/vekinventoryui.h"

namespace
{
using Input2::InputEvent;

class SampleExitsGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open();
    }
    bool StepUntilState(const char* state)
    {
        return this->StepUntil([&] { return this->app->GetCurrentState() == state; }, 20.0);
    }
    UI::Element* MenuButton(const char* name)
    {
        UI::Window* w = this->Menu()->GetWindow();
        return (w && w->GetCanvas()) ? w->GetCanvas()->FindChildElement(name) : nullptr;
    }
    static Game::Entity* Named(const char* name)
    {
        return Managers::EntityManager::Instance()->GetEntityByName(name, true);
    }
    // the player characters of the level
    static int Tobins()
    {
        int n = 0;
        for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
        {
            n += (entity->GetCategory() == Managers::VekPcManager::PcCategory) ? 1 : 0;
        }
        return n;
    }
    // where the world point lies on the screen through the level's camera (0..1 each way)
    static vector2 OnScreen(const vector3& world)
    {
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
        vector3 p;
        camera->GetViewProjection().transform_coord(p, world);
        return vector2(0.5f * p.x + 0.5f, -0.5f * p.y + 0.5f);
    }
    // the mouse as the window reports it: SDL events, read by the window at the next frame
    static void PutMouse(Uint32 type, const vector2& at, Uint8 clicks = 1)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = type;
        ev.motion.windowID = 0;
        if (SDL_MOUSEMOTION == type)
        {
            ev.motion.x = int(at.x * 320.0f);
            ev.motion.y = int(at.y * 240.0f);
        }
        else
        {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.clicks = clicks;
            ev.button.state = (SDL_MOUSEBUTTONDOWN == type) ? SDL_PRESSED : SDL_RELEASED;
            ev.button.x = int(at.x * 320.0f);
            ev.button.y = int(at.y * 240.0f);
        }
        ASSERT_EQ(1, SDL_PushEvent(&ev));
    }
    // the mouse on the first of the points of the entity that the mouse finds it at; else on
    // the first place of a grid over the screen where it does
    bool PointAt(Game::Entity* entity, const std::vector<vector3>& offsets)
    {
        const auto found = [&](const vector2& at) {
            this->mouse = at;
            PutMouse(SDL_MOUSEMOTION, this->mouse);
            this->Step();
            this->Step();
            return Managers::UserInteraction::Instance()->GetEntityUnderMouse() == entity;
        };
        for (const vector3& offset : offsets)
        {
            if (found(OnScreen(PositionOf(entity) + offset)))
            {
                return true;
            }
        }
        for (int y = 1; y < 24; y++)
        {
            for (int x = 1; x < 32; x++)
            {
                if (found(vector2(x / 32.0f, y / 24.0f)))
                {
                    return true;
                }
            }
        }
        return false;
    }
    // a press and a release of the left button where the mouse is, a frame apart
    void ClickTheMouse()
    {
        PutMouse(SDL_MOUSEBUTTONDOWN, this->mouse);
        this->Step();
        PutMouse(SDL_MOUSEBUTTONUP, this->mouse);
        this->Step();
    }
    // a double click where the mouse is, quick as a hand makes it: the window takes it in one
    // frame
    void DoubleClickTheMouse()
    {
        PutMouse(SDL_MOUSEBUTTONDOWN, this->mouse);
        PutMouse(SDL_MOUSEBUTTONUP, this->mouse);
        PutMouse(SDL_MOUSEBUTTONDOWN, this->mouse, 2);
        PutMouse(SDL_MOUSEBUTTONUP, this->mouse, 2);
        this->Step();
    }
    // a click on the ground near the world point (found by the mouse ray over a grid of the
    // screen), and the steps until Tobin stands near it; each step looked at as it is made
    bool WalkTo(const vector3& ground, const std::function<void()>& eachStep = {})
    {
        if (!this->ClickGroundNear(ground))
        {
            return false;
        }
        // on a busy machine the game's clock takes small steps and the walk many seconds: wait
        // until he is there, or until the walk he set off on has ended short of it
        bool setOff = false;
        const auto playing = [] {
            Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
            Tobin()->HandleMessage(info);
            return !info->GetActionClass().IsEmpty();
        };
        const bool there = this->StepUntil(
            [&] {
                if (eachStep)
                {
                    eachStep();
                }
                if (Flat(PositionOf(Tobin()), ground) < 0.9f)
                {
                    return true;
                }
                const bool walking = playing();
                setOff = setOff || walking;
                return setOff && !walking;
            },
            120.0) &&
                           Flat(PositionOf(Tobin()), ground) < 0.9f;
        if (!there)
        {
            // what could hold him: an action, a line of the narrator, the walkable ground
            Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
            Tobin()->HandleMessage(info);
            ADD_FAILURE() << "Tobin stands at " << PositionOf(Tobin()).x << " " << PositionOf(Tobin()).z
                          << " short of " << ground.x << " " << ground.z << "; playing '"
                          << info->GetActionClass().Get() << "', narrator line shown "
                          << Managers::VekOffManager::Instance()->IsOffTextShown() << ", he stands on walkable ground "
                          << Navigation::Server::Instance()->IsValidPosition(PositionOf(Tobin()));
        }
        return there;
    }
    // the click of WalkTo, once Tobin is free to walk and the camera settled; false (a failure)
    // when no ground near the point is on the screen
    bool ClickGroundNear(const vector3& ground)
    {
        // a line the narrator speaks holds him until it ends; the camera that follows him
        // settles
        this->StepUntil([] { return !Managers::VekOffManager::Instance()->IsOffTextShown(); }, 20.0);
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < settle)
        {
            this->Step();
        }
        float best = 0.6f;
        vector2 bestAt(-1.0f, -1.0f);
        for (int y = 5; y < 21; y++)
        {
            for (int x = 2; x < 15; x++)
            {
                const vector2 at(x / 16.0f, y / 24.0f);
                PutMouse(SDL_MOUSEMOTION, at);
                this->Step();
                Managers::EnvQueryManager* query = Managers::EnvQueryManager::Instance();
                if (query->HasMouseIntersection() && !Managers::EnvQueryManager::IsMouseOverGui() &&
                    !Managers::UserInteraction::Instance()->GetEntityUnderMouse() &&
                    Navigation::Server::Instance()->IsValidPosition(query->GetMousePos3d()) &&
                    Flat(query->GetMousePos3d(), ground) < best)
                {
                    best = Flat(query->GetMousePos3d(), ground);
                    bestAt = at;
                }
            }
        }
        if (bestAt.x < 0.0f)
        {
            ADD_FAILURE() << "no ground near " << ground.x << " " << ground.z << " on the screen";
            return false;
        }
        this->mouse = bestAt;
        PutMouse(SDL_MOUSEMOTION, this->mouse);
        this->Step();
        this->Step();
        this->ClickTheMouse();
        return true;
    }
    static int Counter(const char* name)
    {
        Managers::CounterManager* counters = Managers::CounterManager::Instance();
        return counters->HasCounterVariable(name) ? counters->GetCounter(name) : 0;
    }

    // a new game begun from the menu, the narrator's first line over and the camera settled, and
    // the mouse on the cottage door; false (with a failure) where that cannot be done
    bool PointAtTheCottageDoorOfANewGame()
    {
        if (!this->StepUntilState("MainScreen"))
        {
            ADD_FAILURE() << "no main menu";
            return false;
        }
        Click(this->MenuButton("NewGame"));
        this->Step();
        if (!this->ArriveIn("cottage"))
        {
            ADD_FAILURE() << "no cottage";
            return false;
        }
        this->Settle();
        this->LetTheJournalNoticeGo();
        Game::Entity* door = Named("CottageDoor");
        const bool found =
            door && this->PointAt(door, {vector3(0.0f, 1.5f, 0.0f), vector3(0.0f, 1.0f, -0.3f), vector3(0.0f, 1.7f, 0.3f)});
        EXPECT_TRUE(found) << "the mouse finds the cottage door";
        return found;
    }

    // A new journal entry (the new game's first) opens the inventory bar and holds it open for
    // a few seconds, then closes it: the steps until it has, so that the frames a test watches
    // through a door are not lit by the bar's dark band leaving the bottom of the screen (a
    // closing that fell in the fade's first frames was seen to brighten the picture by 5).
    void LetTheJournalNoticeGo()
    {
        EXPECT_TRUE(this->StepUntil(
            [] {
                return !UI::VekInventoryUI::HasInstance() || !UI::VekInventoryUI::Instance()->GetJournalNotice();
            },
            20.0))
            << "the journal notice lets the inventory bar go";
        this->Step();
    }

    // the mouse on the garden's door; false (with a failure) where it does not find it
    bool PointAtTheGardenDoor()
    {
        this->LetTheJournalNoticeGo();
        Game::Entity* door = Named("GardenDoor");
        const bool found = door && this->PointAt(door, {vector3(0.0f, 1.5f, -0.35f), vector3(0.0f, 1.7f, 0.0f),
                                                        vector3(0.0f, 1.0f, -0.4f), vector3(0.0f, 1.5f, 0.35f)});
        EXPECT_TRUE(found) << "the mouse finds the garden's door";
        return found;
    }

    // One frame as the player saw it while a door changes the level: the level it was drawn in,
    // whether the camera faded, how bright the picture was (the mean of its channels, 0 to 255),
    // and where Tobin's head was above his feet (height and reach out from them, in metres) with
    // the animation played over his base.
    struct SeenFrame
    {
        std::string level;
        bool fading = false;
        float brightness = 0.0f;
        bool tobin = false;
        float headHeight = 0.0f;
        float headReach = 0.0f;
        std::string overlay;
    };
    // the picture on the screen now, as the window shows it: its mean brightness
    float ScreenBrightness()
    {
        const std::string path = this->home + "/seen.png";
        EXPECT_TRUE(zGfxServer2::Instance()->SaveScreenshot(path.c_str(), zTexture2::PNG));
        const std::string png = testenv::ReadFile(path);
        platform::gfx::DecodedImage image;
        std::string error;
        if (!platform::gfx::DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image, error))
        {
            ADD_FAILURE() << "the screen's picture: " << error;
            return -1.0f;
        }
        double sum = 0.0;
        for (size_t i = 0; i + 3 < image.bgra.size(); i += 4)
        {
            sum += image.bgra[i] + image.bgra[i + 1] + image.bgra[i + 2];
        }
        return float(sum / (3.0 * double(image.width) * double(image.height)));
    }
    SeenFrame Look()
    {
        SeenFrame seen;
        seen.level = Level().Get();
        seen.fading = Managers::VekCameraManager::HasInstance() && Managers::VekCameraManager::Instance()->IsFading();
        seen.brightness = this->ScreenBrightness();
        Game::Entity* tobin = Tobin();
        auto* graphics = tobin ? static_cast<Properties::ActorGraphicsProperty*>(
                                     tobin->FindProperty(Properties::ActorGraphicsProperty::RTTI))
                               : nullptr;
        Graphics::CharEntity* body = graphics ? graphics->GetCharEntity() : nullptr;
        if (body && body->GetJointIndexByName("head") >= 0)
        {
            seen.tobin = true;
            const vector3 head = body->GetJointMatrix(body->GetJointIndexByName("head")).translation();
            const vector3 feet = PositionOf(tobin);
            seen.headHeight = head.y - feet.y;
            seen.headReach = Flat(head, feet);
            Ptr<Message::GfxGetActiveAnimation> ask = Message::GfxGetActiveAnimation::Create();
            ask->SetBase(false);
            tobin->HandleMessage(ask);
            seen.overlay = ask->GetAnimation().Get();
        }
        return seen;
    }
    // Every frame from a click on a door on (the click made already), each looked at as it is
    // drawn, until the level `to` has faded in and a few frames more are seen; each also handed
    // to eachFrame. Fails when the level does not come within the seconds.
    std::vector<SeenFrame> WatchTheDoor(const char* to, const std::function<void()>& eachFrame = {},
                                        double seconds = 60.0)
    {
        std::vector<SeenFrame> seen;
        int settled = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (settled < 5)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                ADD_FAILURE() << "no faded-in " << to << " within " << seconds << " s";
                break;
            }
            this->Step([&] {
                seen.push_back(this->Look());
                if (eachFrame)
                {
                    eachFrame();
                }
            });
            if (this->HasFatalFailure())
            {
                break;
            }
            const SeenFrame& last = seen.back();
            settled = ((last.level == to) && !last.fading) ? settled + 1 : 0;
        }
        return seen;
    }
    // What the player must see through a door from `from` to `to`: once the fade-out begins the
    // old room only darkens, and its last frame is dark; the new room's first frame is dark, and
    // it only brightens until it is lit; and in every frame of it Tobin stands as he stands
    // once he is there (no animation over his base, his head where standing puts it).
    static void ExpectTheFadeCoversTheChange(const std::vector<SeenFrame>& seen, const std::string& from,
                                             const std::string& to)
    {
        // a dark frame: the fade's black, the mouse pointer over it
        const float dark = 6.0f;
        // what the picture may change by from a frame to the next against the fade's way: the
        // cottage lamp's flame swings the room's brightness by up to 2 from its dimmest to its
        // brightest, and the camera settles; a glimpse of a lit room in the fade's black is
        // twenty times that
        const float drift = 3.0f;
        std::string trail;
        for (const SeenFrame& f : seen)
        {
            char line[160];
            snprintf(line, sizeof(line), "%s%s %.1f head %.2f/%.2f '%s'\n", f.level.c_str(), f.fading ? " fading" : "",
                     f.brightness, f.headHeight, f.headReach, f.overlay.c_str());
            trail += line;
        }
        SCOPED_TRACE("the frames seen:\n" + trail);
        size_t firstFading = seen.size();
        size_t firstNew = seen.size();
        for (size_t i = 0; i < seen.size(); i++)
        {
            if ((firstFading == seen.size()) && (seen[i].level == from) && seen[i].fading)
            {
                firstFading = i;
            }
            if ((firstNew == seen.size()) && (seen[i].level == to))
            {
                firstNew = i;
            }
        }
        ASSERT_LT(firstFading, firstNew) << "the screen fades before " << to << " shows";
        ASSERT_LT(firstNew, seen.size()) << to << " shows";
        for (size_t i = firstFading + 1; i < firstNew; i++)
        {
            EXPECT_LE(seen[i].brightness, seen[i - 1].brightness + drift) << "frame " << i << " of " << from;
        }
        EXPECT_LT(seen[firstNew - 1].brightness, dark) << "the last frame of " << from << " is dark";
        EXPECT_LT(seen[firstNew].brightness, dark) << "the first frame of " << to << " is dark";
        const SeenFrame& rest = seen.back();
        EXPECT_GT(rest.brightness, 30.0f) << to << " is lit in the end";
        ASSERT_TRUE(rest.tobin);
        for (size_t i = firstNew; i < seen.size(); i++)
        {
            const SeenFrame& f = seen[i];
            EXPECT_EQ(to, f.level) << "frame " << i;
            if (i > firstNew)
            {
                EXPECT_GE(f.brightness, seen[i - 1].brightness - drift) << "frame " << i << " of " << to;
            }
            ASSERT_TRUE(f.tobin) << "frame " << i;
            EXPECT_EQ("", f.overlay) << "frame " << i << ": nothing played over his standing";
            EXPECT_NEAR(rest.headHeight, f.headHeight, 0.08f) << "frame " << i << ": his head's height";
            EXPECT_NEAR(rest.headReach, f.headReach, 0.08f) << "frame " << i << ": his head over his feet";
        }
    }

    vector2 mouse;
};

TEST_F(SampleExitsGlTest, AClickOnTheCottageDoorTakesTobinIntoTheGardenWhosePathRingsTheBellOnceAndWhoseDoorBringsHimBack)
{
    ASSERT_TRUE(this->StepUntilState("MainScreen"));
    Click(this->MenuButton("NewGame"));
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
    ASSERT_STREQ("cottage", Level().Get());
    this->Step();

    // the cottage's door: Tobin stands 1.7 m from it, out of its reach
    Game::Entity* door = Named("CottageDoor");
    ASSERT_NE(nullptr, door);
    const vector3 start = PositionOf(Tobin());
    ASSERT_GT(Flat(start, PositionOf(door)), 1.2f);
    ASSERT_TRUE(this->PointAt(door, {vector3(0.0f, 1.5f, 0.0f), vector3(0.0f, 1.0f, -0.3f), vector3(0.0f, 1.7f, 0.3f)}))
        << "the mouse finds the door";
    this->ClickTheMouse();

    // he walks to the door, nearer than its reach, and the screen darkens; while he is led out
    // the camera cuts no transition in
    bool walked = false;
    bool darkened = false;
    bool led = false;
    bool held = true;
    ASSERT_TRUE(this->StepUntil(
        [&] {
            if (Level() == "cottage" && Tobin())
            {
                walked = walked || Flat(start, PositionOf(Tobin())) > 0.2f;
                darkened = darkened || Managers::VekCameraManager::Instance()->IsFadingOut();
                if (Managers::VekInputManager::Instance()->GetExitLock())
                {
                    led = true;
                    held = held && !Managers::VekCameraManager::Instance()->GetTransitionsEnabled();
                }
            }
            return Level() == "garden";
        },
        90.0))
        << "the garden loads; Tobin at " << PositionOf(Tobin()).x << " " << PositionOf(Tobin()).z << "\n"
        << this->app->log.text.substr(this->app->log.text.size() > 3000 ? this->app->log.text.size() - 3000 : 0);
    EXPECT_TRUE(walked) << "Tobin walked to the door";
    EXPECT_TRUE(darkened) << "the screen darkened before the garden loaded";
    EXPECT_TRUE(led) << "the exit led him out";
    EXPECT_TRUE(held) << "no camera transition while he was led out";
    ASSERT_TRUE(this->ArriveIn("garden"));
    EXPECT_TRUE(Managers::VekCameraManager::Instance()->GetTransitionsEnabled()) << "the garden's camera blends again";
    vector3 at = PositionOf(Tobin());
    EXPECT_NEAR(-3.4f, at.x, 0.05f) << "on the doorstep";
    EXPECT_NEAR(-0.6f, at.z, 0.05f);
    EXPECT_FALSE(Managers::VekInputManager::Instance()->GetExitLock()) << "the mouse is the player's again";

    // down the garden path and back again, twice: the bell rings once
    const int rings = Counter("BellRings");
    for (int i = 0; i < 2; i++)
    {
        ASSERT_TRUE(this->WalkTo(vector3(0.0f, 0.0f, 3.0f))) << "down the path to the gate, " << i + 1;
        ASSERT_TRUE(this->WalkTo(vector3(0.0f, 0.0f, 0.6f))) << "back up the path, " << i + 1;
    }
    EXPECT_EQ(rings + 1, Counter("BellRings")) << "the path rings the bell once";

    // the game left in the garden and continued goes on there; he has come to a stop first (for
    // a few frames and a tenth of a second: on a busy machine one frame may be too short to show
    // a step)
    vector3 was = PositionOf(Tobin());
    int stillFrames = 0;
    auto stillSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(this->StepUntil(
        [&] {
            const vector3 now = PositionOf(Tobin());
            if (Flat(was, now) < 0.001f)
            {
                stillFrames++;
            }
            else
            {
                stillFrames = 0;
                stillSince = std::chrono::steady_clock::now();
                was = now;
            }
            return (stillFrames >= 5) &&
                   (std::chrono::steady_clock::now() - stillSince > std::chrono::milliseconds(100));
        },
        10.0));
    const vector3 left = PositionOf(Tobin());
    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    ASSERT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());
    Click(this->Menu()->GetContinueButton());
    this->Step();
    ASSERT_TRUE(this->ArriveIn("garden"));
    at = PositionOf(Tobin());
    EXPECT_NEAR(left.x, at.x, 0.05f) << "where he stood when the game was left";
    EXPECT_NEAR(left.z, at.z, 0.05f);

    // the garden's door leads back: he comes in just inside the cottage door
    ASSERT_TRUE(this->PointAtTheGardenDoor());
    this->ClickTheMouse();
    ASSERT_TRUE(this->StepUntil([&] { return Level() == "cottage"; }, 90.0)) << "the cottage loads";
    ASSERT_TRUE(this->ArriveIn("cottage"));
    at = PositionOf(Tobin());
    EXPECT_NEAR(2.2f, at.x, 0.05f) << "just inside the door";
    EXPECT_NEAR(1.4f, at.z, 0.05f);
}

// The crash a player met: a continued game, a few walks that bring Tobin near Mara (who turns to
// greet him, and to see him off), then the door clicked while he walks: the characters' bodies
// wake and rest in the same steps as the one put down by the load, and the places change under
// them. Both doors, twice.
TEST_F(SampleExitsGlTest, DoorsClickedMidWalkInAContinuedGameWhileMaraGreetsTobinChangeThePlaces)
{
    ASSERT_TRUE(this->LeaveANewGameForTheMenu());
    ASSERT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());
    Click(this->Menu()->GetContinueButton());
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage"));

    // a click on the door once Tobin has set off on a walk to the ground point
    const auto doorMidWalk = [&](const vector3& ground, const char* doorName, const char* nextLevel) {
        Game::Entity* door = Named(doorName);
        ASSERT_NE(nullptr, door) << doorName;
        ASSERT_TRUE(this->ClickGroundNear(ground));
        const vector3 from = PositionOf(Tobin());
        ASSERT_TRUE(this->StepUntil([&] { return Flat(from, PositionOf(Tobin())) > 0.3f; }, 15.0))
            << "Tobin sets off towards " << ground.x << " " << ground.z;
        ASSERT_TRUE(this->PointAt(door, {vector3(0.0f, 1.5f, 0.0f), vector3(0.0f, 1.5f, -0.35f),
                                         vector3(0.0f, 1.0f, -0.3f), vector3(0.0f, 1.7f, 0.3f)}))
            << "the mouse finds " << doorName;
        this->ClickTheMouse();
        ASSERT_TRUE(this->StepUntil([&] { return Level() == nextLevel; }, 30.0)) << nextLevel << " loads";
        ASSERT_TRUE(this->ArriveIn(nextLevel));
    };

    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(testing::Message() << "round " << round + 1);
        Game::Entity* mara = Named("Mara");
        ASSERT_NE(nullptr, mara);
        const vector3 maraAt = PositionOf(mara);
        // a spot in the room (the one a player's first walk goes to), and one by Mara, within her
        // greeting
        const vector3 inRoom(2.5f, 0.0f, -0.5f);
        const vector3 toRoom = inRoom - maraAt;
        const vector3 nearMara = maraAt + toRoom * (1.3f / Flat(inRoom, maraAt));
        ASSERT_TRUE(this->WalkTo(inRoom)) << "into the room";
        ASSERT_TRUE(this->WalkTo(vector3(nearMara.x, 0.0f, nearMara.z))) << "up to Mara";
        // away from her again, and out through the garden door on the way
        doorMidWalk(inRoom, "CottageDoor", "garden");
        if (this->HasFatalFailure())
        {
            return;
        }
        // down the garden path, and back in through the garden's door on the way
        doorMidWalk(vector3(0.0f, 0.0f, 3.0f), "GardenDoor", "cottage");
        if (this->HasFatalFailure())
        {
            return;
        }
    }
    EXPECT_NE(std::string::npos, this->app->log.text.find("setting state of 'Mara' to 'greeting'"))
        << "Mara turned to greet him";
}

// A double click on the cottage door takes Tobin through at once, without the walk; the camera
// cuts no transition in until the garden has loaded. The fade covers the change as it does after
// a walk.
TEST_F(SampleExitsGlTest, ADoubleClickOnTheCottageDoorTakesTobinThroughAtOnce)
{
    ASSERT_TRUE(this->PointAtTheCottageDoorOfANewGame());
    const vector3 start = PositionOf(Tobin());
    ASSERT_TRUE(Managers::VekCameraManager::Instance()->GetTransitionsEnabled());
    this->DoubleClickTheMouse();
    float farthest = 0.0f;
    bool led = false;
    bool held = true;
    const std::vector<SeenFrame> seen = this->WatchTheDoor("garden", [&] {
        // in the frame he is sent through he belongs to the garden already
        if (Level() == "cottage" && Tobin() && (Tobin()->GetString(Attr::Level_) == "cottage"))
        {
            farthest = std::max(farthest, Flat(start, PositionOf(Tobin())));
            if (Managers::VekInputManager::Instance()->GetExitLock())
            {
                led = true;
                held = held && !Managers::VekCameraManager::Instance()->GetTransitionsEnabled();
            }
        }
    });
    ASSERT_FALSE(this->HasFailure()) << "the garden loads";
    EXPECT_LT(farthest, 0.2f) << "he did not walk to the door";
    EXPECT_TRUE(led) << "the exit led him out";
    EXPECT_TRUE(held) << "no camera transition while he was led out";
    ExpectTheFadeCoversTheChange(seen, "cottage", "garden");
    ASSERT_TRUE(this->ArriveIn("garden"));
    EXPECT_TRUE(Managers::VekCameraManager::Instance()->GetTransitionsEnabled()) << "the garden's camera blends again";
    EXPECT_FALSE(Managers::VekInputManager::Instance()->GetExitLock()) << "the mouse is the player's again";
}

// A player who goes on double-clicking the cottage door while it takes Tobin through: a double
// click in every frame from the first on, through the fade, the change of level and the garden's
// first frames, until the garden has faded in. The garden starts with two Tobins (the one who
// came and the garden's own), and the one left over is deleted in its second frame, where the
// garden door's answer to the press looked at every entity under the mouse and met the empty
// place he left. He stands in the garden alone.
TEST_F(SampleExitsGlTest, DoubleClicksOnTheCottageDoorThroughTheGardensFirstFramesLeaveTobinThereAlone)
{
    ASSERT_TRUE(this->PointAtTheCottageDoorOfANewGame());
    bool sawTwoTobins = false;
    this->DoubleClickTheMouse();
    this->WatchTheDoor("garden", [&] {
        sawTwoTobins = sawTwoTobins || ((Level() == "garden") && (Tobins() == 2));
        // the next frame's window pump takes the next double click in
        PutMouse(SDL_MOUSEBUTTONDOWN, this->mouse);
        PutMouse(SDL_MOUSEBUTTONUP, this->mouse);
        PutMouse(SDL_MOUSEBUTTONDOWN, this->mouse, 2);
        PutMouse(SDL_MOUSEBUTTONUP, this->mouse, 2);
    });
    ASSERT_FALSE(this->HasFailure()) << "the garden loads";
    EXPECT_TRUE(sawTwoTobins) << "the garden started with the Tobin who came and its own";
    ASSERT_STREQ("garden", Level().Get());
    EXPECT_EQ(1, Tobins()) << "the garden's own Tobin is gone";
}

// Through the doors both ways, each clicked as a player clicks it, watched frame by frame from
// the click until the next room has faded in. The player met the old room coming back lit,
// without Tobin, once the screen had darkened, and Tobin's first frames in the new room wrong
// (a second body at his feet, or bent over a pick-up); the fade now covers the change, and he
// stands from the first frame he is seen.
TEST_F(SampleExitsGlTest, TheFadeCoversTheChangeOfRoomThroughTheDoorsBothWaysAndTobinStandsFromTheFirstFrame)
{
    ASSERT_TRUE(this->PointAtTheCottageDoorOfANewGame());
    this->ClickTheMouse();
    std::vector<SeenFrame> seen = this->WatchTheDoor("garden");
    ASSERT_FALSE(this->HasFailure());
    ExpectTheFadeCoversTheChange(seen, "cottage", "garden");

    // the garden's door beside the doorstep he came out at
    ASSERT_TRUE(this->PointAtTheGardenDoor());
    this->ClickTheMouse();
    seen = this->WatchTheDoor("cottage");
    ASSERT_FALSE(this->HasFailure());
    ExpectTheFadeCoversTheChange(seen, "garden", "cottage");
}

// A door whose row in the game names no "TargetLevel" (the game left, its database changed, the
// game continued): the exit says at loading that it stays idle, and a click or a double click on
// it leaves Tobin, the camera and the mouse as they were; he walks where the player clicks next.
TEST_F(SampleExitsGlTest, AClickOrADoubleClickOnADoorThatLeadsNowhereChangesNothing)
{
    ASSERT_TRUE(this->LeaveANewGameForTheMenu());
    ASSERT_TRUE(this->ChangeTheLeftGame("UPDATE _Instance_ClickExit SET TargetLevel = '' WHERE Name = 'CottageDoor'"));
    this->app->log.text.clear();
    Click(this->Menu()->GetContinueButton());
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage"));
    EXPECT_NE(std::string::npos, this->app->log.text.find("'CottageDoor' lacks 'TargetLevel' or 'TargetEntry'"))
        << this->app->log.text;
    this->Settle();

    Game::Entity* door = Named("CottageDoor");
    ASSERT_NE(nullptr, door);
    auto* clicks = static_cast<Properties::ClickExitProperty*>(door->FindProperty(Properties::ClickExitProperty::RTTI));
    ASSERT_NE(nullptr, clicks);
    const vector3 start = PositionOf(Tobin());
    ASSERT_TRUE(this->PointAt(door, {vector3(0.0f, 1.5f, 0.0f), vector3(0.0f, 1.0f, -0.3f), vector3(0.0f, 1.7f, 0.3f)}))
        << "the mouse finds the door";
    for (const bool twice : {false, true})
    {
        SCOPED_TRACE(twice ? "a double click" : "a click");
        if (twice)
        {
            this->DoubleClickTheMouse();
        }
        else
        {
            this->ClickTheMouse();
        }
        // longer than a click takes to be confirmed and a walk to set off
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        for (int i = 0; (i < 30) || (std::chrono::steady_clock::now() < until); i++)
        {
            this->Step();
            ASSERT_EQ(Properties::ClickExitProperty::Idle, clicks->GetClickState()) << "the door takes no click";
            ASSERT_FALSE(Managers::VekInputManager::Instance()->GetExitLock()) << "the mouse stays the player's";
            ASSERT_TRUE(Managers::VekCameraManager::Instance()->GetTransitionsEnabled()) << "the camera blends on";
        }
        EXPECT_STREQ("cottage", Level().Get());
        EXPECT_LT(Flat(start, PositionOf(Tobin())), 0.1f) << "Tobin stays";
    }
    // the player goes on: a click on the floor walks him there (into the room, clear of the table)
    ASSERT_TRUE(this->WalkTo(start + vector3(-1.0f, 0.0f, -1.2f))) << "he walks where the player clicks";
}

// A new game begun in the garden ("-level garden"), seen through the camera that follows Tobin.
class SampleGardenViewGlTest : public SampleExitsGlTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "garden"});
    }
    // the level's shape drawn from the resource, null when none is
    static Graphics::Entity* FindShape(Graphics::Cell* cell, const char* resource)
    {
        for (int i = 0; i < cell->GetNumEntities(Graphics::Entity::Shape); i++)
        {
            Graphics::Entity* e = cell->GetEntityAt(Graphics::Entity::Shape, i);
            if (e->GetResourceName() == resource)
            {
                return e;
            }
        }
        for (int i = 0; i < cell->GetNumChildCells(); i++)
        {
            if (Graphics::Entity* e = FindShape(cell->GetChildCell(i), resource))
            {
                return e;
            }
        }
        return nullptr;
    }
    struct Share
    {
        float screen = 0.0f;
        float rightThird = 0.0f;
    };
    // the part of the screen, and of its right third, through which the camera's rays meet the
    // box of the shape drawn from the resource: a grid of rays over the picture, each tried
    // against the box's slabs. The shape is looked up each time: the level's shapes are made
    // again when the level is entered again.
    static Share ShareOf(const char* resource)
    {
        Graphics::Entity* shape = FindShape(Graphics::Server::Instance()->GetLevel()->GetRootCell(), resource);
        EXPECT_NE(nullptr, shape) << resource << " is drawn";
        if (nullptr == shape)
        {
            return Share();
        }
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
        const matrix44& view = camera->GetTransform();
        const float tanHalf = tanf(camera->GetCamera().GetAngleOfView() * 0.5f);
        const float aspect = camera->GetCamera().GetAspectRatio();
        const bbox3& box = shape->GetBox();
        const vector3 eye = view.translation();
        const int columns = 48;
        const int rows = 36;
        int hits = 0;
        int hitsRight = 0;
        for (int row = 0; row < rows; row++)
        {
            for (int column = 0; column < columns; column++)
            {
                const float x = (column + 0.5f) / columns * 2.0f - 1.0f;
                const float y = 1.0f - (row + 0.5f) / rows * 2.0f;
                // the camera looks down its -z axis
                const vector3 ray = view.x_axis() * (x * tanHalf * aspect) + view.y_axis() * (y * tanHalf) - view.z_axis();
                float nearest = 0.0f;
                float farthest = 1.0e9f;
                for (int axis = 0; axis < 3; axis++)
                {
                    const float o = (&eye.x)[axis];
                    const float d = (&ray.x)[axis];
                    const float lo = (&box.vmin.x)[axis];
                    const float hi = (&box.vmax.x)[axis];
                    if (fabsf(d) < 1.0e-6f)
                    {
                        farthest = ((o < lo) || (o > hi)) ? -1.0f : farthest;
                        continue;
                    }
                    const float t0 = (lo - o) / d;
                    const float t1 = (hi - o) / d;
                    nearest = std::max(nearest, std::min(t0, t1));
                    farthest = std::min(farthest, std::max(t0, t1));
                }
                if (farthest >= nearest)
                {
                    hits++;
                    hitsRight += (3 * column >= 2 * columns) ? 1 : 0;
                }
            }
        }
        Share share;
        share.screen = float(hits) / float(columns * rows);
        share.rightThird = float(hitsRight) / float((columns - 2 * columns / 3) * rows);
        return share;
    }
    // Tobin's middle lies in front of the camera and on the screen
    static bool TobinInView()
    {
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
        const vector3 middle = PositionOf(Tobin()) + vector3(0.0f, 1.0f, 0.0f);
        const vector3 toTobin = middle - camera->GetTransform().translation();
        // the camera looks down its -z axis
        if (dot(toTobin, camera->GetTransform().z_axis()) >= 0.0f)
        {
            return false;
        }
        const vector2 at = OnScreen(middle);
        return (at.x > 0.0f) && (at.x < 1.0f) && (at.y > 0.0f) && (at.y < 1.0f);
    }
};

TEST_F(SampleGardenViewGlTest, TheCottageWallBesideTheDoorstepStaysAStripAtTheEdgeWhileTheCameraFollowsTobin)
{
    // the cottage's wall with its door, west of the doorstep
    const char* wall = "garden/cottagedoor";
    ASSERT_TRUE(this->StepUntil([&] { return (this->app->GetCurrentState() == "Game") && Tobin(); }, 20.0));
    ASSERT_STREQ("garden", Level().Get());

    // the start view after the frames a player waits before the first click, and once the
    // camera has come to rest behind him (it glides from where the level's start camera stood)
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int i = 0; (i < 120) || (std::chrono::steady_clock::now() < settle); i++)
    {
        this->Step();
    }
    Share share = ShareOf(wall);
    EXPECT_GT(share.screen, 0.01f) << "the wall and its door are seen beside the doorstep";
    EXPECT_LT(share.screen, 1.0f / 3.0f) << "the wall does not fill the picture";
    EXPECT_LT(share.rightThird, 2.0f / 3.0f) << "the wall does not fill the right third";
    EXPECT_TRUE(TobinInView()) << "Tobin is seen at the start";
    // the game camera places the view and the listener under its own profiler; the listener
    // hears from midway between the view and the camera entity
    EXPECT_NE(nullptr, zKernelServer::Instance()->Lookup("/sys/var/VekCameraPropertyTest"));
    Game::Entity* gameCamera = Managers::VekCameraManager::Instance()->GetActiveCamera();
    ASSERT_NE(nullptr, gameCamera);
    if (Audio::Server::Instance()->GetListener())
    {
        const vector3 view = Graphics::Server::Instance()->GetCamera()->GetTransform().translation();
        const vector3 midway = view + (PositionOf(gameCamera) - view) * 0.5f;
        EXPECT_LT((Audio::Server::Instance()->GetListener()->GetListener().transform.translation() - midway).len(), 1e-3f);
    }

    // down the path to the gate and back towards the door: the camera follows him, and frame by
    // frame he stays in view and the wall a strip
    Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
    const vector3 cameraAtDoor = camera->GetTransform().translation();
    int frames = 0;
    float worst = 0.0f;
    float worstRight = 0.0f;
    bool lost = false;
    const auto look = [&] {
        if ((++frames % 4) != 0)
        {
            return;
        }
        const Share s = ShareOf(wall);
        worst = std::max(worst, s.screen);
        worstRight = std::max(worstRight, s.rightThird);
        lost = lost || !TobinInView();
    };
    ASSERT_TRUE(this->WalkTo(vector3(0.0f, 0.0f, 3.0f), look)) << "down the path to the gate";
    const vector3 cameraAtGate = camera->GetTransform().translation();
    EXPECT_GT(Flat(cameraAtDoor, cameraAtGate), 0.5f) << "the camera went along with him";
    // (beside the flower bed's east border: the bed takes clicks of its own, and the path north
    // of it is below the picture seen from the gate)
    ASSERT_TRUE(this->WalkTo(vector3(-0.5f, 0.0f, 0.8f), look)) << "back up the path towards the door";
    EXPECT_GT(frames, 20);
    EXPECT_LT(worst, 1.0f / 3.0f) << "no frame shows the wall over a third of the picture";
    EXPECT_LT(worstRight, 2.0f / 3.0f) << "no frame has the wall fill the right third";
    EXPECT_FALSE(lost) << "Tobin stayed in view in every frame looked at";
}

// The garden's stepping stones in a new game begun in the garden, clicked as a player clicks them:
// only the first takes clicks at first; a click on it walks Tobin there, and once he stands by it
// the next one wakes; a stone not yet woken ignores a click; the last one is counted.
class SampleSteppingStonesGlTest : public SampleExitsGlTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "garden"});
    }
    static Properties::LabyrinthTriggerProperty* StoneOf(Game::Entity* stone)
    {
        return static_cast<Properties::LabyrinthTriggerProperty*>(
            stone->FindProperty(Properties::LabyrinthTriggerProperty::RTTI));
    }
    bool PointAtStone(Game::Entity* stone)
    {
        return this->PointAt(stone, {vector3(0.0f, 0.03f, 0.0f), vector3(0.15f, 0.03f, 0.1f),
                                     vector3(-0.15f, 0.03f, -0.1f)});
    }
};

TEST_F(SampleSteppingStonesGlTest, TheStonesAnswerInTheirOrderWhenTobinIsClickedAcrossThem)
{
    using Stone = Properties::LabyrinthTriggerProperty;
    ASSERT_TRUE(this->StepUntil([&] { return (this->app->GetCurrentState() == "Game") && Tobin(); }, 20.0));
    ASSERT_STREQ("garden", Level().Get());
    // the camera glides to its place behind him and the narrator's first line ends
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < settle)
    {
        this->Step();
    }
    this->StepUntil([] { return !Managers::VekOffManager::Instance()->IsOffTextShown(); }, 20.0);
    Game::Entity* stones[3] = {Named("Stone1"), Named("Stone2"), Named("Stone3")};
    for (Game::Entity* stone : stones)
    {
        ASSERT_NE(nullptr, stone);
        ASSERT_NE(nullptr, StoneOf(stone));
    }
    EXPECT_TRUE(stones[0]->GetBool(Attr::TriggerActive));
    EXPECT_FALSE(stones[1]->GetBool(Attr::TriggerActive));
    EXPECT_FALSE(stones[2]->GetBool(Attr::TriggerActive));
    const int crossed = Counter("StonesCrossed");

    // the second stone is not woken yet: a click on it sends him nowhere
    ASSERT_TRUE(this->PointAtStone(stones[1])) << "the mouse finds the second stone";
    const vector3 before = PositionOf(Tobin());
    this->ClickTheMouse();
    for (int i = 0; i < 40; i++)
    {
        this->Step();
    }
    EXPECT_EQ(Stone::Idle, StoneOf(stones[1])->GetState());
    EXPECT_LT(Flat(before, PositionOf(Tobin())), 0.1f) << "he stays";

    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE("stone " + std::to_string(i + 1));
        ASSERT_TRUE(this->PointAtStone(stones[i])) << "the mouse finds the stone";
        const vector3 from = PositionOf(Tobin());
        this->ClickTheMouse();
        // he walks there; once he stands within its "EnterRadius" the stone's script has run
        const bool reached = this->StepUntil(
            [&] {
                return (StoneOf(stones[i])->GetState() == Stone::Done) &&
                       (Flat(PositionOf(Tobin()), PositionOf(stones[i])) <= stones[i]->GetFloat(Attr::EnterRadius) + 0.01f);
            },
            20.0);
        ASSERT_TRUE(reached) << "Tobin at " << PositionOf(Tobin()).x << " " << PositionOf(Tobin()).z << ", the stone in state "
                             << StoneOf(stones[i])->GetState() << "\n"
                             << this->app->log.text.substr(this->app->log.text.size() > 2000 ? this->app->log.text.size() - 2000 : 0);
        EXPECT_GT(Flat(from, PositionOf(Tobin())), 0.2f) << "he walked";
        if (i < 2)
        {
            EXPECT_TRUE(stones[i + 1]->GetBool(Attr::TriggerActive)) << "reaching a stone wakes the next";
        }
        if (i < 1)
        {
            EXPECT_FALSE(stones[i + 2]->GetBool(Attr::TriggerActive)) << "and only the next";
        }
    }
    EXPECT_EQ(crossed + 1, Counter("StonesCrossed")) << "the last stone is counted once";
}

// A new game begun in the cottage, whose lights are named after their "_ID" and all on at the
// first start; the story switches the lamp off, and the game saved and loaded again keeps it off
// and the daylight on, in the attributes and in the lights the level draws.
class SampleLightsGlTest : public SampleExitsGlTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "cottage"});
    }
    // "<name>=<Active> <drawn light on>" of the level's light
    static std::string LightOf(const char* name)
    {
        Game::Entity* light = Named(name);
        if (!light)
        {
            return std::string(name) + " missing";
        }
        auto* prop = static_cast<Properties::VekLightProperty*>(light->FindProperty(Properties::VekLightProperty::RTTI));
        const bool drawn = prop && prop->GetLightEntity() && prop->GetLightEntity()->IsActive();
        return std::string(name) + "=" + (light->GetBool(Attr::Active) ? "1" : "0") + " " + (drawn ? "lit" : "dark");
    }
};

TEST_F(SampleLightsGlTest, ALightTheStorySwitchedOffStaysOffInTheSavedGameLoadedAgain)
{
    ASSERT_TRUE(this->StepUntil([&] { return (this->app->GetCurrentState() == "Game") && Tobin(); }, 20.0));
    ASSERT_STREQ("cottage", Level().Get());
    this->Step();
    EXPECT_EQ("first_daylight=1 lit", LightOf("first_daylight")) << "on at the first start";
    EXPECT_EQ("first_lamp=1 lit", LightOf("first_lamp"));

    Ptr<Actions::Action> off = Actions::Action::CreateActionFromString("SetActive entity=first_lamp status=false");
    ASSERT_TRUE(off.isvalid());
    off->Execute();
    this->Step();
    EXPECT_EQ("first_lamp=0 dark", LightOf("first_lamp")) << "switched off by the story";

    const int lampBefore = Named("first_lamp")->GetUniqueId();
    ASSERT_TRUE(Managers::VekSaveGameManager::Instance()->SaveGame("lights.bh"));
    Managers::VekSaveGameManager::Instance()->LoadGame("lights.bh");
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->Step();
    ASSERT_NE(nullptr, Named("first_lamp"));
    EXPECT_NE(lampBefore, Named("first_lamp")->GetUniqueId()) << "the level was made again from the save";
    EXPECT_EQ("first_daylight=1 lit", LightOf("first_daylight")) << "loaded";
    EXPECT_EQ("first_lamp=0 dark", LightOf("first_lamp")) << "loaded: the lamp stays as it was saved";
}
}
