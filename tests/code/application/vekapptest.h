#pragma once
// The game's application opened in the test's process as the program opens it, on the built data
// folder, in user folders of its own, stepped pass by pass as the main loop steps it and driven by
// the UI's input events as a player drives it.
#include <gtest/gtest.h>
#include <SDL.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "application/statehandler.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "application/vekmainscreenstate.h"
#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "game/manager.h"
#include "game/vekserver.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "input2/inputevent.h"
#include "kernel/zkernelserver.h"
#include "loader/userprofile.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/story/vekoffmanager.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "support/capturinglog.h"
#include "support/testenv.h"
#include "ui/canvas.h"
#include "ui/ingame_menu/vekingameloadsave.h"
#include "ui/ingame_menu/vekingamemenu.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/server.h"
#include "ui/window.h"

namespace apptest
{
// the game's game server, noting every manager attached ("+ <class>") and removed ("- <class>")
class RecordingGameServer : public Game::VekServer
{
public:
    void AttachManager(Game::Manager* manager) override
    {
        this->log.push_back("+ " + std::string(manager->GetRtti()->GetName().Get()));
        Game::VekServer::AttachManager(manager);
    }
    void RemoveManager(Game::Manager* manager) override
    {
        this->log.push_back("- " + std::string(manager->GetRtti()->GetName().Get()));
        Game::VekServer::RemoveManager(manager);
    }
    std::vector<std::string> log;
};

class TestVekApp : public Application::VekApp
{
public:
    Game::Server* CreateGameServer() const override
    {
        this->recordingServer = new RecordingGameServer;
        return this->recordingServer;
    }
    // the notes of the game server since the last call
    std::vector<std::string> ManagerLog()
    {
        std::vector<std::string> out;
        out.swap(this->recordingServer->log);
        return out;
    }
    mutable RecordingGameServer* recordingServer = nullptr;
    // a small 4:3 window, of the width the next application opens with
    void SetupDisplayMode() override
    {
        VekApp::SetupDisplayMode();
        this->GetDisplayMode().SetWidth(Width);
        this->GetDisplayMode().SetHeight(Width * 3 / 4);
    }
    static inline int Width = 320;
    void SetupFromProfile() override
    {
        Foundation::Server::Instance()->GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        VekApp::SetupFromProfile();
    }
    testenv::CapturingLog log;
};

// a new application (of the class, a TestVekApp) whose profile and saves go to a new temporary
// home named after the tag; the home's path in home when asked
template<class APP = TestVekApp> APP* MakeAppInTemporaryHome(const char* tag, std::string* home = nullptr)
{
    const std::string made = testenv::MakeTempDir(tag);
    setenv("XDG_DATA_HOME", (made + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (made + "/state").c_str(), 1);
    if (home)
    {
        *home = made;
    }
    return new APP;
}

// as the program's run ends: the current state is left first, then the application closes
template<class APP> void CloseApp(APP* app)
{
    if (app->IsOpen())
    {
        if (app->GetCurrentState().IsValid() && (app->GetCurrentState() != "Exit"))
        {
            app->SetState("Exit");
        }
        app->Close();
    }
}

// closed as the run ends, then deleted
template<class APP> void CloseAndDelete(APP* app)
{
    CloseApp(app);
    delete app;
}

class VekAppTest : public testing::Test
{
protected:
    void SetUp() override { this->app = MakeAppInTemporaryHome<TestVekApp>("vekapp", &this->home); }
    void TearDown() override
    {
        this->CloseApp();
        delete this->app;
    }
    // the program ended as Run ends it, and a new one made in the same user folders, not opened
    void Restart()
    {
        this->CloseApp();
        delete this->app;
        this->app = new TestVekApp;
    }
    // the profile as the closed program left it
    std::string ProfilePath() const
    {
        return this->home + "/data/Larkspan Interactive/Brinholt/profiles/default/profile.xml";
    }
    void CloseApp() { apptest::CloseApp(this->app); }
    void Open(std::vector<const char*> args = {})
    {
        this->words = {"brinholt"};
        this->words.insert(this->words.end(), args.begin(), args.end());
        this->app->SetCmdLineArgs(zCmdLineArgs(int(this->words.size()), this->words.data()));
        ASSERT_TRUE(this->app->Open());
    }
    // one pass of the main loop, as Run makes it; drawn (when given) is called once the pass's
    // frame is on the screen, before the state change the pass asked for is made
    void Step(const std::function<void()>& drawn = {})
    {
        Application::StateHandler* handler = this->app->FindStateHandlerByName(this->app->GetCurrentState());
        ASSERT_NE(nullptr, handler);
        Ptr<Application::StateHandler> holder(handler);
        const zString next = handler->OnFrame();
        if (drawn)
        {
            drawn();
        }
        this->app->OnFrame();
        if (this->app->GetRequestedState().IsValid())
        {
            this->app->SetState(this->app->GetRequestedState());
        }
        else if (next != handler->GetName())
        {
            this->app->SetState(next);
        }
    }
    // steps until the state is current: at most n passes, or 20 s (a movie plays in real time)
    bool StepUntil(const char* state, int n = 1 << 30)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; (i < n) && (this->app->GetCurrentState() != state) &&
                        (std::chrono::steady_clock::now() < deadline);
             i++)
        {
            this->Step();
        }
        EXPECT_STREQ(state, this->app->GetCurrentState().Get());
        return this->app->GetCurrentState() == state;
    }
    // steps until done() holds, for at most the seconds of real time (the game runs on the
    // clock); false at the deadline or when a step failed fatally
    template<typename Done> bool StepUntil(Done done, double seconds = 30.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            this->Step();
            if (this->HasFatalFailure())
            {
                return false;
            }
        }
        return true;
    }
    // the left button down and up at the place (0 to 1 of the screen), through the UI's input
    static void ClickAt(const vector2& p)
    {
        Input2::InputEvent move;
        move.SetType(Input2::InputEvent::MouseMove);
        move.SetRelMousePos(p);
        UI::Server::Instance()->HandleInput(move);
        for (Input2::InputEvent::Type type : {Input2::InputEvent::MouseButtonDown, Input2::InputEvent::MouseButtonUp})
        {
            Input2::InputEvent click;
            click.SetType(type);
            click.SetButton(Input2::InputEvent::LeftButton);
            click.SetRelMousePos(p);
            UI::Server::Instance()->HandleInput(click);
        }
    }
    // the same over the element's middle
    static void Click(UI::Element* e)
    {
        ASSERT_NE(nullptr, e);
        ClickAt(e->GetScreenPosition());
    }
    // the window system's mouse moved to the point (0 to 1 of the screen) and its left button
    // pressed and released there, each in a frame of its own, as a hand clicks
    void ClickOnScreen(const vector2& p);
    // The game's message window (a kind that shows OK alone) open with the text, answered by its
    // OK or by Escape as a player answers it; the frame after it has closed
    void AnswerMessage(const char* text, bool byEscape);
    // the same in the middle of the element
    void ClickOn(UI::Element* e)
    {
        ASSERT_NE(nullptr, e);
        this->ClickOnScreen(e->GetScreenSpaceRect().midpoint());
    }
    // the next level, as a chapter or location change asks for it: the game state is left and
    // entered again in one pass; false when the game is not the state after it
    bool LoadLevel(const char* level)
    {
        Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
        game->SetSetupMode(Application::GameStateHandler::LoadLevel);
        game->SetLevelName(level);
        this->app->RequestState("Game");
        this->Step();
        EXPECT_STREQ("Game", this->app->GetCurrentState().Get());
        return this->app->GetCurrentState() == "Game";
    }
    // the frames a player waits before the first click: the narrator's first line ends and the
    // camera that follows Tobin comes to rest
    void Settle()
    {
        this->StepUntil([] { return !Managers::VekOffManager::Instance()->IsOffTextShown(); }, 20.0);
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < settle)
        {
            this->Step();
        }
    }
    // the class of what Tobin plays now ("" when idle)
    static std::string Playing()
    {
        Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
        Tobin()->HandleMessage(info);
        return info->GetActionClass().Get();
    }
    // where the world point lies on the screen through the level's camera (0..1 each way)
    static vector2 OnScreen(const vector3& world)
    {
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
        vector3 p;
        camera->GetViewProjection().transform_coord(p, world);
        return vector2(0.5f * p.x + 0.5f, -0.5f * p.y + 0.5f);
    }
    // the mouse moved to the point, and the frames until the game has looked under it
    void MouseTo(const vector2& at);
    // the game saved under the name, the program ended, a new one opened on a new game in the
    // level, and the save loaded into it; false (with a failure) when that cannot be done
    bool SaveAndLoadInANewRun(const char* name, const char* level)
    {
        EXPECT_TRUE(Managers::VekSaveGameManager::Instance()->SaveGame(name));
        return this->LoadInANewRun(name, level);
    }
    // the program ended, a new one opened on a new game in the level, and the save of the name
    // (made before) loaded into it; false (with a failure) when that cannot be done
    bool LoadInANewRun(const char* name, const char* level)
    {
        this->Restart();
        this->Open({"-level", level});
        if (this->HasFatalFailure() || !this->ArriveIn(level))
        {
            ADD_FAILURE() << "the new run does not arrive in " << level;
            return false;
        }
        Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
        game->SetSetupMode(Application::GameStateHandler::LoadSaveGame);
        game->SetSaveGameName(name);
        this->app->RequestState("Game");
        this->Step();
        if (!this->ArriveIn(level))
        {
            ADD_FAILURE() << "the save does not load into " << level;
            return false;
        }
        return true;
    }
    static UI::Element* Part(UI::Window* w, const char* name)
    {
        return (w && w->GetCanvas()) ? w->GetCanvas()->FindChildElement(name) : nullptr;
    }
    Application::VekMainScreenState* Menu()
    {
        return static_cast<Application::VekMainScreenState*>(this->app->FindStateHandlerByName("MainScreen"));
    }
    // the in-game menu, and its load/save window while that is what it shows; null where not made
    static UI::VekIngameMenu* IngameMenu()
    {
        return UI::VekIngameMenu::HasInstance() ? UI::VekIngameMenu::Instance() : nullptr;
    }
    static UI::VekIngameLoadSave* LoadSave()
    {
        UI::VekIngameMenu* menu = IngameMenu();
        UI::Window* w = menu ? menu->GetLoadSaveWindow() : nullptr;
        return (w && w->IsA(UI::VekIngameLoadSave::RTTI)) ? static_cast<UI::VekIngameLoadSave*>(w) : nullptr;
    }

    // the game's level, its player character, where an entity stands, distances on the ground
    static zString Level() { return Managers::SetupManager::Instance()->GetCurrentLevel(); }
    static Game::Entity* Tobin()
    {
        return Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : nullptr;
    }
    static vector3 PositionOf(Game::Entity* e) { return e->GetMatrix44(Attr::Transform).translation(); }
    static float Flat(const vector3& a, const vector3& b)
    {
        vector3 d = b - a;
        d.y = 0.0f;
        return d.len();
    }
    // steps until the level is loaded and its screen has lightened again
    bool ArriveIn(const char* level)
    {
        return this->StepUntil(
            [&] {
                return (this->app->GetCurrentState() == "Game") && (Level() == level) && Tobin() &&
                       Managers::VekCameraManager::HasInstance() && !Managers::VekCameraManager::Instance()->IsFading();
            },
            20.0);
    }
    // A new game begun by the menu's "New game" and left for the menu as a player leaves it: the
    // game kept in the profile, "Continue" offered; false where the menu or the cottage did not come
    bool LeaveANewGameForTheMenu()
    {
        if (!this->StepUntil("MainScreen"))
        {
            return false;
        }
        Click(Part(this->Menu()->GetWindow(), "NewGame"));
        this->Step();
        if (!this->ArriveIn("cottage"))
        {
            return false;
        }
        this->app->RequestState("MainScreen");
        this->Step();
        return this->app->GetCurrentState() == "MainScreen";
    }
    // The game the player left, changed behind the program's back: the SQL run on the profile's
    // world database; false, with SQLite's reason as a failure, where it did not run
    bool ChangeTheLeftGame(const char* sql)
    {
        const std::string file =
            zFileServer2::Instance()->ManglePath(this->app->GetUserProfile()->GetDatabasePath()).Get();
        sqlite3* db = nullptr;
        const bool done = (SQLITE_OK == sqlite3_open(file.c_str(), &db)) &&
                          (SQLITE_OK == sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
        if (!done)
        {
            ADD_FAILURE() << file << ": " << sqlite3_errmsg(db);
        }
        sqlite3_close(db);
        return done;
    }

    // The first column of the query's first row in the game the program left in the profile's
    // world database (also once it has closed): "<no row>" without a row, "<null>" for NULL
    std::string LeftGameValue(const char* sql) const
    {
        const std::string file = this->home + "/data/Larkspan Interactive/Brinholt/profiles/default/world.db4";
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::string value = "<no row>";
        if ((SQLITE_OK == sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) &&
            (SQLITE_OK == sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) && (SQLITE_ROW == sqlite3_step(stmt)))
        {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            value = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    TestVekApp* app = nullptr;
    std::vector<const char*> words;
    std::string home;
};

// the sounds of the cue the audio engine holds now: one for every start that has not ended
inline int LiveSounds(const char* cue)
{
    int n = 0;
    zRoot* pool = zResourceServer::Instance()->GetResourcePool(zResource::SoundInstance);
    for (zRoot* cur = pool->GetHead(); cur; cur = cur->GetSucc())
    {
        if (static_cast<zResource*>(cur)->GetFilename() == cue)
        {
            n++;
        }
    }
    return n;
}

// the window system's mouse moved to the point (0 to 1 of the screen); the next frame's window
// pump takes it in
inline void PushMouseMove(const vector2& p)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = int(p.x * zGfxServer2::Instance()->GetDisplayMode().GetWidth());
    ev.motion.y = int(p.y * zGfxServer2::Instance()->GetDisplayMode().GetHeight());
    ASSERT_EQ(1, SDL_PushEvent(&ev));
}

// a button of the window system's mouse going down or up at the point (0 to 1 of the screen)
inline void PushMouseButton(const vector2& p, Uint8 button, bool down)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = button;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = int(p.x * zGfxServer2::Instance()->GetDisplayMode().GetWidth());
    ev.button.y = int(p.y * zGfxServer2::Instance()->GetDisplayMode().GetHeight());
    ASSERT_EQ(1, SDL_PushEvent(&ev));
}

// keys of the window going down (or up) in the order given: the next frame's window pump takes
// them in
inline void PushKeys(std::initializer_list<SDL_Keycode> keys, bool down)
{
    for (SDL_Keycode key : keys)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.keysym.sym = key;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(1, SDL_PushEvent(&ev));
    }
}

// Escape pressed and released on the window: the next frame's window pump takes it in
inline void PressEscape()
{
    PushKeys({SDLK_ESCAPE}, true);
    PushKeys({SDLK_ESCAPE}, false);
}

// How a save was cut short: as a full disk leaves a file, in the middle of a page, its header
// still counting the pages it had (the list sees the cut); or at a page's end with the header
// counting only the pages kept, so that only a load finds the pages its tables lack.
enum class Cut
{
    Seen,
    Hidden,
};

// a copy of the save (a real one of the game) cut short to about half its pages, at to; false
// (with a failure) where the save is too small to cut
inline bool CutShortCopy(const std::string& from, const std::string& to, Cut cut)
{
    std::string bytes = testenv::ReadFile(from);
    const size_t header = 100;
    const size_t sizeField =
        (bytes.size() >= header) ? ((size_t((unsigned char)bytes[16]) << 8) | (unsigned char)bytes[17]) : 0;
    const size_t pageSize = (1 == sizeField) ? 65536 : sizeField;
    const size_t kept = pageSize ? bytes.size() / pageSize / 2 : 0;
    if (kept < 2)
    {
        ADD_FAILURE() << from << " (" << bytes.size() << " bytes) is too small to cut short";
        return false;
    }
    if (Cut::Seen == cut)
    {
        bytes.resize(kept * pageSize + pageSize / 3);
    }
    else
    {
        bytes.resize(kept * pageSize);
        // the page count, big-endian at 28, stays trusted: the change counter at 24 is untouched
        for (int i = 0; i < 4; i++)
        {
            bytes[28 + i] = char((kept >> (8 * (3 - i))) & 0xFF);
        }
    }
    return testenv::WriteFile(to, bytes);
}

inline void VekAppTest::MouseTo(const vector2& at)
{
    PushMouseMove(at);
    this->Step();
    this->Step();
}

inline void VekAppTest::AnswerMessage(const char* text, bool byEscape)
{
    UI::OkCancelWindow* message = this->app->GetOkCancelWindow();
    ASSERT_TRUE(message->IsOpen()) << "the player is told";
    EXPECT_STREQ(text, message->GetText().Get());
    ASSERT_NE(nullptr, Part(message, "Cancel"));
    EXPECT_FALSE(Part(message, "Cancel")->IsVisible()) << "a message asks nothing: OK alone";
    if (byEscape)
    {
        PressEscape();
    }
    else
    {
        this->ClickOn(Part(message, "Ok"));
    }
    ASSERT_TRUE(this->StepUntil([&] { return !message->IsOpen(); }, 5.0)) << "the answer closes it";
    this->Step();
}

inline void VekAppTest::ClickOnScreen(const vector2& p)
{
    PushMouseMove(p);
    this->Step();
    PushMouseButton(p, SDL_BUTTON_LEFT, true);
    this->Step();
    PushMouseButton(p, SDL_BUTTON_LEFT, false);
    this->Step();
}
}
