// The in-game menu in the game's program, on the built sample: Escape in the garden (the window
// system's key events) opens it, the game time stands and the effect sounds pause, Escape again or
// "ContinueGame" (the window system's mouse) resumes; "OpenOptions" and "Credits" open their
// windows over the hidden menu and closing them shows it again; "Quit" goes to the main menu, or
// only closes the menu in a "-level" run. The rules of Toggle and what opening and closing do to
// the other windows, the managers and the HUD, over the whole engine.
#include <gtest/gtest.h>
#include <SDL.h>

#include <functional>
#include <string>

#include "audio3/zxactsound3.h"
#include "code/application/vekapptest.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "locale/zlocaleserver.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "ui/button.h"
#include "ui/consoleimpl.h"
#include "ui/ingame_menu/vekingamecredits.h"
#include "ui/ingame_menu/vekingamemenu.h"
#include "ui/ingame_menu/vekingameoptions.h"
#include "ui/story/vekdialoguiembedded2.h"
#include "ui/textbutton.h"
#include "ui/textlabel.h"
#include "ui/story/vekoffui.h"
#include "ui/vekinventoryui.h"
#include "ui/vekjournalui.h"
#include "ui/vekmainuiembedded.h"
#include "ui/vekquestlogui.h"
#include "util/textrenderer.h"

namespace
{
using Managers::UserInteraction;
using Managers::VekAudioManager;
using UI::VekIngameMenu;

class IngameMenuTest : public apptest::VekAppTest
{
protected:
    // the program started in the level, arrived there (its fade-in over)
    void Start(const char* level)
    {
        this->Open({"-level", level});
        ASSERT_TRUE(this->ArriveIn(level));
        ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
        ASSERT_TRUE(VekIngameMenu::HasInstance()) << "the game state made its menu";
    }
    static VekIngameMenu* IngameMenu()
    {
        return VekIngameMenu::Instance();
    }
    static double GameTime()
    {
        return Game::GameTimeSource::Instance()->GetTime();
    }
    // Escape on the window system's keyboard, and the frames until the game state took it
    void PressEscape()
    {
        apptest::PressEscape();
        this->Step();
        this->Step();
    }
    // the window system's mouse clicks the middle of the element
    void ClickOn(UI::Element* e)
    {
        ASSERT_NE(nullptr, e);
        this->ClickOnScreen(e->GetScreenSpaceRect().midpoint());
    }
    void ClickMenu(const char* button)
    {
        this->ClickOn(Part(IngameMenu(), button));
    }
    // the game time goes on over the frames
    bool TimeRuns()
    {
        const double before = GameTime();
        for (int i = 0; i < 3; i++)
        {
            this->Step();
        }
        return GameTime() > before;
    }
    // the looping effect, started as a level's effect starts, paused by the engine now
    static bool JinglePaused()
    {
        zSound3* sound = VekAudioManager::Instance()->GetSound(VekAudioManager::EffectSubsystem, "kapiteljingle");
        EXPECT_NE(nullptr, sound);
        return sound && (static_cast<zXACTSound3*>(sound)->GetState() & zXACTSound3::StatePaused);
    }
    static void StartJingle()
    {
        VekAudioManager::Instance()->PlaySound(VekAudioManager::EffectSubsystem, "kapiteljingle", 0.0f, nullptr);
    }
};

// The player's way in the garden: Escape opens the menu, the garden's clock stands and the
// effects pause; Escape again closes it, and both go on.
TEST_F(IngameMenuTest, EscapeInTheGardenStopsTheGameTimeAndEffectsUntilEscapeAgain)
{
    this->Start("garden");
    StartJingle();
    this->Step();
    ASSERT_FALSE(JinglePaused());
    ASSERT_TRUE(this->TimeRuns());

    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    EXPECT_TRUE(IngameMenu()->IsShown());
    EXPECT_TRUE(this->app->IsIngameMenuOpen());
    EXPECT_EQ(UserInteraction::GamePaused, UserInteraction::Instance()->GetGameState());
    EXPECT_FALSE(this->TimeRuns()) << "the game time stands while the menu is open";
    EXPECT_TRUE(JinglePaused());
    EXPECT_TRUE(Managers::VekSaveGameManager::Instance()->ScreenshotExists())
        << "the next save's thumbnail was taken as the menu opened";

    this->PressEscape();
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_FALSE(this->app->IsIngameMenuOpen());
    EXPECT_EQ(UserInteraction::Normal, UserInteraction::Instance()->GetGameState());
    EXPECT_TRUE(this->TimeRuns());
    EXPECT_FALSE(JinglePaused());
}

// "ContinueGame" closes the menu at its next frame, not inside the button's event (the button
// would go under its own handling); the player's click does that.
TEST_F(IngameMenuTest, ContinueGameClosesTheMenuAtTheNextFrame)
{
    this->Start("garden");
    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    UI::Event event;
    event.SetEventName("ContinueGame");
    const int ticks = apptest::LiveSounds("Allgemeiner Button");
    IngameMenu()->OnEvent(&event);
    EXPECT_EQ(ticks + 1, apptest::LiveSounds("Allgemeiner Button"));
    EXPECT_TRUE(IngameMenu()->IsOpen());
    EXPECT_TRUE(IngameMenu()->IsCloseRequested());
    IngameMenu()->OnFrame();
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_FALSE(IngameMenu()->IsCloseRequested());
    EXPECT_FALSE(this->app->IsIngameMenuOpen());

    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    this->ClickMenu("ContinueGame");
    this->Step();
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_FALSE(this->app->IsIngameMenuOpen());
    EXPECT_TRUE(this->TimeRuns());
}

// the menu's buttons that open a window over it, and the window each opens
struct MenuWindowRow
{
    const char* button;
    UI::Window* (*window)();
};
const MenuWindowRow MenuWindows[] = {{"OpenOptions", [] { return VekIngameMenu::Instance()->GetOptionsWindow(); }},
                                     {"Credits", [] { return VekIngameMenu::Instance()->GetCreditsWindow(); }}};

// "OpenOptions" and "Credits": the window opens over the hidden menu (the game still paused);
// its "Ok" closes it and the menu shows again, still open.
TEST_F(IngameMenuTest, OptionsAndCreditsOpenOverTheHiddenMenuWhichShowsAgainWhenTheyClose)
{
    this->Start("garden");
    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    for (const MenuWindowRow& row : MenuWindows)
    {
        SCOPED_TRACE(row.button);
        this->ClickMenu(row.button);
        UI::Window* w = row.window();
        ASSERT_NE(nullptr, w);
        EXPECT_TRUE(w->IsShown());
        EXPECT_TRUE(IngameMenu()->IsOpen());
        EXPECT_FALSE(IngameMenu()->IsShown()) << "the menu is hidden under its window";
        EXPECT_TRUE(this->app->IsIngameMenuOpen());
        EXPECT_FALSE(this->TimeRuns());

        this->ClickOn(Part(w, "Ok"));
        this->Step();
        EXPECT_FALSE(w->IsOpen());
        EXPECT_TRUE(IngameMenu()->IsShown()) << "closing the window shows the menu again";
        EXPECT_TRUE(this->app->IsIngameMenuOpen());
    }
    this->ClickMenu("ContinueGame");
    this->Step();
    EXPECT_FALSE(IngameMenu()->IsOpen());
}

// The button clicked to open a window over the menu is not lit when the menu shows again with the
// mouse elsewhere (on the window's "Ok"): the highlight follows where the mouse is as the window
// closes, not the last move the menu heard before it hid. Over the button again it lights.
TEST_F(IngameMenuTest, TheButtonThatOpenedAWindowIsNotLitOnceItClosesWithTheMouseElsewhere)
{
    this->Start("garden");
    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsShown());
    for (const MenuWindowRow& row : MenuWindows)
    {
        SCOPED_TRACE(row.button);
        UI::Element* e = Part(IngameMenu(), row.button);
        ASSERT_TRUE(e && e->IsA(UI::Button::RTTI));
        UI::Button* button = static_cast<UI::Button*>(e);
        const vector2 at = button->GetScreenSpaceRect().midpoint();
        this->ClickMenu(row.button);
        UI::Window* w = row.window();
        ASSERT_TRUE(w && w->IsShown());
        UI::Element* ok = Part(w, "Ok");
        ASSERT_NE(nullptr, ok);
        ASSERT_FALSE(button->Inside(ok->GetScreenSpaceRect().midpoint())) << "the window's Ok lies off the button";

        this->ClickOn(ok);
        this->Step();
        ASSERT_TRUE(IngameMenu()->IsShown());
        EXPECT_FALSE(button->IsMouseOver()) << "the mouse is on the closed window's Ok, not on the button";
        EXPECT_FALSE(button->GetStateNode(UI::Button::MouseOver)->IsActive()) << "drawn lit";
        EXPECT_TRUE(button->GetStateNode(UI::Button::Normal)->IsActive());

        this->MouseTo(at);
        EXPECT_TRUE(button->IsMouseOver());
        EXPECT_TRUE(button->GetStateNode(UI::Button::MouseOver)->IsActive());
    }
}

// Escape with the options open over the menu goes back to the menu they came from, and a second
// Escape closes the menu; the next opening starts with new windows.
TEST_F(IngameMenuTest, ClosingTheMenuClosesItsOpenWindowAndTheNextOpeningHasFreshOnes)
{
    this->Start("garden");
    this->PressEscape();
    this->ClickMenu("OpenOptions");
    Ptr<UI::Window> options = IngameMenu()->GetOptionsWindow();
    ASSERT_TRUE(options.isvalid() && options->IsOpen());

    this->PressEscape();
    EXPECT_FALSE(options->IsOpen()) << "Escape leaves the options";
    EXPECT_TRUE(IngameMenu()->IsOpen());
    EXPECT_TRUE(IngameMenu()->IsShown()) << "back in the paused menu the options came from";
    EXPECT_TRUE(this->app->IsIngameMenuOpen());
    EXPECT_FALSE(this->TimeRuns());

    this->PressEscape();
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_FALSE(options->IsOpen()) << "the options closed with the menu";
    EXPECT_EQ(nullptr, IngameMenu()->GetOptionsWindow()) << "and were let go";
    EXPECT_FALSE(this->app->IsIngameMenuOpen());
    EXPECT_TRUE(this->TimeRuns());
    options = nullptr;
    EXPECT_FALSE(UI::VekIngameOptions::HasInstance());

    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsShown());
    this->ClickMenu("OpenOptions");
    ASSERT_NE(nullptr, IngameMenu()->GetOptionsWindow());
    EXPECT_TRUE(IngameMenu()->GetOptionsWindow()->IsOpen()) << "a new options window for the new opening";
}

// "Quit" from a game started in the main menu goes back there, and leaving the game closed the
// menu: time runs and the flag is off.
TEST_F(IngameMenuTest, QuitGoesToTheMainMenu)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    ASSERT_TRUE(this->StepUntil("Game", 5));
    this->Step();
    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    this->ClickMenu("Quit");
    ASSERT_TRUE(this->StepUntil("MainScreen", 3));
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_FALSE(this->app->IsIngameMenuOpen());
    EXPECT_FALSE(this->app->IsGameOver()) << "quitting to the menu is no game over";
}

// In a "-level" run there is no main menu: "Quit" closes the menu and the game goes on.
TEST_F(IngameMenuTest, QuitInALevelRunOnlyClosesTheMenu)
{
    this->Start("garden");
    this->PressEscape();
    this->ClickMenu("Quit");
    this->Step();
    EXPECT_STREQ("Game", this->app->GetCurrentState().Get());
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_TRUE(this->TimeRuns());
}

// The menu refuses to open during a dialog (or any state but Normal), with the input stifled,
// and while an item is held for combining; Escape still plays its sound. Once play is normal
// again it opens.
TEST_F(IngameMenuTest, TheMenuKeyDoesNothingInADialogWithStifledInputOrWhileCombining)
{
    this->Start("cottage");
    Managers::VekInputManager* input = Managers::VekInputManager::Instance();
    Managers::VekCombineManager* combine = Managers::VekCombineManager::Instance();
    const struct
    {
        const char* name;
        std::function<void()> set;
        std::function<void()> undo;
    } rows[] = {
        {"examining", [] { UserInteraction::Instance()->SetGameState(UserInteraction::ExamineItem, false); },
         [] { UserInteraction::Instance()->SetGameState(UserInteraction::Normal, true); }},
        {"input stifled", [input] { input->SetMouseStifle(true); }, [input] { input->SetMouseStifle(false); }},
        {"combining", [combine] { combine->StartCombine("oil_can"); }, [combine] { combine->CancelCombine(); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.set();
        EXPECT_FALSE(VekIngameMenu::CanOpen());
        EXPECT_FALSE(IngameMenu()->Toggle());
        EXPECT_FALSE(IngameMenu()->IsOpen());
        EXPECT_FALSE(this->app->IsIngameMenuOpen());
        // the last row's sound has ended first, so that the key's own is told from it
        this->StepUntil([] { return 0 == apptest::LiveSounds("Back Button"); }, 5.0);
        const int sounds = apptest::LiveSounds("Back Button");
        this->PressEscape();
        EXPECT_FALSE(IngameMenu()->IsOpen()) << "Escape does not open it either";
        EXPECT_EQ(sounds + 1, apptest::LiveSounds("Back Button")) << "but the key was heard";
        row.undo();
        EXPECT_TRUE(VekIngameMenu::CanOpen());
    }
    EXPECT_TRUE(IngameMenu()->Toggle());
    EXPECT_TRUE(IngameMenu()->IsOpen());
    EXPECT_TRUE(IngameMenu()->Toggle());
    EXPECT_FALSE(IngameMenu()->IsOpen());
}

// Escape with the journal open closes the journal only; the next Escape opens the menu.
TEST_F(IngameMenuTest, EscapeWithTheJournalOpenClosesOnlyTheJournal)
{
    this->Start("cottage");
    Managers::VekJournalManager::Instance()->OpenJournal();
    this->Step();
    ASSERT_TRUE(UI::VekJournalUI::Instance()->IsOpen());
    this->PressEscape();
    EXPECT_FALSE(UI::VekJournalUI::Instance()->IsOpen());
    EXPECT_FALSE(IngameMenu()->IsOpen());
    this->PressEscape();
    EXPECT_TRUE(IngameMenu()->IsOpen());
}

// Opening puts away what play had open: the inventory bar, the quest log, the journal, the
// console, and a remark (which never stands over the journal or the quest log: it is put away
// on an opening of its own); it takes the next save's thumbnail; closing gives the game back its
// state.
TEST_F(IngameMenuTest, OpeningClosesTheWindowsOfPlayAndClosingResumesTheGame)
{
    this->Start("cottage");
    Managers::VekInventoryManager* inventory = Managers::VekInventoryManager::Instance();
    Managers::VekJournalManager::Instance()->OpenJournal();
    UI::ConsoleImpl::Instance()->Show();
    this->Step();
    // the quest log puts itself away at its next frame outside normal play (the journal is
    // open): opened last, it is open with the others as the menu opens; the bar, which the
    // log's opening sends away, is opened after it, as the story's own opening of the bar does
    UI::VekQuestLogUI::Instance()->Open();
    inventory->OpenInventory();
    ASSERT_TRUE(inventory->IsInventoryOpen());
    ASSERT_TRUE(UI::VekQuestLogUI::Instance()->IsOpen());
    ASSERT_TRUE(UI::VekJournalUI::Instance()->IsOpen());
    Managers::VekSaveGameManager* saves = Managers::VekSaveGameManager::Instance();
    zFileServer2::Instance()->DeleteFile(saves->GetScreenshotFileName());

    // the level's first journal entry may still hold the bar open with its notice, which the
    // opening gives up
    IngameMenu()->Open();
    EXPECT_FALSE(inventory->IsInventoryOpen());
    EXPECT_FALSE(UI::VekQuestLogUI::Instance()->IsOpen());
    EXPECT_FALSE(UI::VekJournalUI::Instance()->IsOpen());
    EXPECT_FALSE(UI::ConsoleImpl::Instance()->IsVisible());
    EXPECT_TRUE(saves->ScreenshotExists());
    EXPECT_EQ(saves->GetScreenshotFileName(), saves->GetScreenshotPath());
    EXPECT_TRUE(this->app->IsIngameMenuOpen());
    EXPECT_EQ(UserInteraction::GamePaused, UserInteraction::Instance()->GetGameState());
    EXPECT_TRUE(Game::GameTimeSource::Instance()->IsPaused());

    IngameMenu()->Close();
    EXPECT_FALSE(this->app->IsIngameMenuOpen());
    EXPECT_EQ(UserInteraction::Normal, UserInteraction::Instance()->GetGameState());
    EXPECT_FALSE(Game::GameTimeSource::Instance()->IsPaused());
    EXPECT_TRUE(this->TimeRuns());

    Managers::VekOffManager::Instance()->ShowText("A remark while the menu opens.", 3);
    this->Step();
    ASSERT_TRUE(UI::VekOffUI::Instance()->IsOpen());
    IngameMenu()->Open();
    EXPECT_FALSE(UI::VekOffUI::Instance()->IsOpen());
    EXPECT_FALSE(Managers::VekOffManager::Instance()->IsOffTextShown());
    IngameMenu()->Close();
}

// A dialog whose bar is still open when the menu opens is ended with it.
TEST_F(IngameMenuTest, OpeningEndsARunningDialog)
{
    this->Start("cottage");
    Managers::VekDialogManager* dialogs = Managers::VekDialogManager::Instance();
    ASSERT_TRUE(dialogs->StartSpeakerDialog("Mara"));
    this->Step();
    ASSERT_TRUE(UI::VekDialogUIEmbedded2::Instance()->IsOpen());
    ASSERT_TRUE(dialogs->IsDialogActive());
    IngameMenu()->Open();
    EXPECT_FALSE(dialogs->IsDialogActive());
    EXPECT_FALSE(UI::VekDialogUIEmbedded2::Instance()->IsOpen());
    IngameMenu()->Close();
}

// Toggle drops the item held at the cursor and gives up the bar's journal notice, so the bar
// closes under the menu.
TEST_F(IngameMenuTest, ToggleGivesUpTheJournalNoticeAndTheCursorItem)
{
    this->Start("cottage");
    Managers::VekInventoryManager* inventory = Managers::VekInventoryManager::Instance();
    inventory->GetInventoryUI()->NotifyJournalEntry();
    ASSERT_TRUE(inventory->IsInventoryOpen());
    ASSERT_TRUE(inventory->GetInventoryUI()->GetJournalNotice());
    Managers::MouseCursorManager* cursor = Managers::MouseCursorManager::Instance();
    cursor->SetItemCursor("oil_can");
    ASSERT_TRUE(cursor->IsItemCursorActive());
    ASSERT_TRUE(IngameMenu()->Toggle());
    EXPECT_FALSE(inventory->GetInventoryUI()->GetJournalNotice());
    EXPECT_FALSE(inventory->IsInventoryOpen()) << "the notice no longer holds the bar";
    EXPECT_FALSE(cursor->IsItemCursorActive());
    EXPECT_STREQ("notSet", cursor->GetItemCursorName().Get());
    IngameMenu()->Toggle();
}

// One routine puts away what lies over play for the menu and for a cut-scene alike: the bar a
// journal notice holds open (a plain close does nothing then), the item hung at the cursor and the
// journal go as either begins.
TEST_F(IngameMenuTest, ACutsceneBeginningPutsAwayTheBarAJournalNoticeHoldsOpenAsTheMenuDoes)
{
    this->Start("garden");
    Managers::VekInventoryManager* inventory = Managers::VekInventoryManager::Instance();
    Managers::VekCutsceneManager* scenes = Managers::VekCutsceneManager::Instance();
    const struct
    {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    } rows[] = {
        {"the in-game menu", [] { IngameMenu()->Toggle(); }, [] { IngameMenu()->Toggle(); }},
        {"the gate's cut-scene", [scenes] { scenes->StartCutscene("GateOpens", true); },
         [scenes] { scenes->FinishCutscene(); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        inventory->GetInventoryUI()->NotifyJournalEntry();
        ASSERT_TRUE(inventory->IsInventoryOpen());
        ASSERT_TRUE(inventory->GetInventoryUI()->GetJournalNotice());
        Managers::MouseCursorManager::Instance()->SetItemCursor("oil_can");
        row.begin();
        EXPECT_FALSE(inventory->GetInventoryUI()->GetJournalNotice());
        EXPECT_FALSE(inventory->IsInventoryOpen()) << "the notice no longer holds the bar";
        EXPECT_FALSE(Managers::MouseCursorManager::Instance()->IsItemCursorActive());
        row.end();
        this->Step();
    }
}

// A closed menu is not opened by a window that shows it: that would skip the pause.
TEST_F(IngameMenuTest, ShowingAClosedMenuLeavesItClosed)
{
    this->Start("garden");
    IngameMenu()->Show();
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_FALSE(this->app->IsIngameMenuOpen());
    EXPECT_TRUE(this->TimeRuns());
}

// "LoadGame" opens the load/save window, made by its name, over the hidden menu; a program
// without that window class logs it and the menu stays as it is.
TEST_F(IngameMenuTest, LoadGameOpensTheLoadSaveWindowMadeByNameOrLogsWithoutIt)
{
    this->Start("garden");
    this->PressEscape();
    this->app->log.text.clear();
    this->ClickMenu("LoadGame");
    if (Foundation::Factory::Instance()->ClassExists(VekIngameMenu::LoadSaveClassName))
    {
        ASSERT_NE(nullptr, IngameMenu()->GetLoadSaveWindow());
        EXPECT_STREQ(VekIngameMenu::LoadSaveClassName, IngameMenu()->GetLoadSaveWindow()->GetRtti()->GetName().Get());
        EXPECT_TRUE(IngameMenu()->GetLoadSaveWindow()->IsOpen());
        EXPECT_FALSE(IngameMenu()->IsShown());
    }
    else
    {
        EXPECT_EQ(nullptr, IngameMenu()->GetLoadSaveWindow());
        EXPECT_TRUE(IngameMenu()->IsShown());
        EXPECT_NE(std::string::npos, this->app->log.text.find("UI::VekIngameLoadSave")) << this->app->log.text;
    }
    // Escape leaves the window for the menu, and then the menu
    if (IngameMenu()->GetLoadSaveWindow())
    {
        this->PressEscape();
        EXPECT_TRUE(IngameMenu()->IsShown());
    }
    this->PressEscape();
    EXPECT_FALSE(IngameMenu()->IsOpen());
    EXPECT_EQ(nullptr, IngameMenu()->GetLoadSaveWindow());
}

// While the menu is open the HUD's strip does not open the inventory bar; after it, it does.
TEST_F(IngameMenuTest, TheHudOpensNoInventoryWhileTheMenuIsOpen)
{
    this->Start("cottage");
    Managers::VekInventoryManager* inventory = Managers::VekInventoryManager::Instance();
    UI::Element* opener = Part(UI::VekMainUIEmbedded::Instance(), "inventory_opener");
    ASSERT_NE(nullptr, opener);
    const vector2 strip = UI::VekMainUIEmbedded::Instance()->GetOpenerRect().midpoint();
    const vector2 away(0.5f, 0.5f);
    apptest::PushMouseMove(away);
    this->Step();
    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    apptest::PushMouseMove(strip);
    this->Step();
    this->Step();
    EXPECT_FALSE(inventory->IsInventoryOpen()) << "the menu is open";
    apptest::PushMouseMove(away);
    this->Step();
    this->PressEscape();
    ASSERT_FALSE(IngameMenu()->IsOpen());
    apptest::PushMouseMove(strip);
    this->Step();
    this->Step();
    EXPECT_TRUE(inventory->IsInventoryOpen()) << "play again: the strip opens the bar";
}
}

namespace
{
// the text the renderer draws: its locale id's text when it localises
zString Shown(Util::TextRenderer* renderer)
{
    EXPECT_TRUE(renderer->GetLocalize());
    return zLocaleServer::Instance()->GetLocaleText(renderer->GetText());
}

// The menu's captions are the locale table's texts.
TEST_F(IngameMenuTest, TheMenuShowsItsCaptionsFromTheLocaleTable)
{
    this->Start("garden");
    this->PressEscape();
    const struct
    {
        const char* button;
        const char* caption;
    } rows[] = {{"ContinueGame", "Continue"}, {"OpenOptions", "Options"}, {"LoadGame", "Load / Save"},
                {"Credits", "Credits"}, {"Quit", "Quit to menu"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.button);
        UI::Element* e = Part(IngameMenu(), row.button);
        ASSERT_TRUE(e && e->IsA(UI::TextButton::RTTI));
        EXPECT_STREQ(row.caption, Shown(static_cast<UI::TextButton*>(e)->GetTextRenderer()).Get());
    }
    UI::Element* title = Part(IngameMenu(), "title");
    ASSERT_TRUE(title && title->IsA(UI::TextLabel::RTTI));
    EXPECT_STREQ("Paused", Shown(static_cast<UI::TextLabel*>(title)->GetTextRenderer()).Get());
}

// A click on the garden's ground through the open menu is no walk: Tobin stays where he is, also
// after the menu has closed; the same click in play makes him walk.
TEST_F(IngameMenuTest, AClickThroughTheMenuDoesNotWalkTobin)
{
    this->Start("garden");
    Game::Entity* tobin = Managers::EntityManager::Instance()->GetEntityByName("Tobin", true);
    ASSERT_NE(nullptr, tobin);
    auto where = [tobin] { return tobin->GetMatrix44(Attr::Transform).translation(); };
    const vector2 ground(0.15f, 0.85f);
    const vector3 start = where();
    this->PressEscape();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    this->ClickOnScreen(ground);
    this->PressEscape();
    ASSERT_FALSE(IngameMenu()->IsOpen());
    for (int i = 0; i < 20; i++)
    {
        this->Step();
    }
    EXPECT_LT((where() - start).len(), 0.01f) << "Tobin stayed";

    apptest::PushMouseButton(ground, SDL_BUTTON_LEFT, true);
    this->Step();
    apptest::PushMouseButton(ground, SDL_BUTTON_LEFT, false);
    EXPECT_TRUE(this->StepUntil([&] { return (where() - start).len() > 0.1f; }, 10.0))
        << "the same click in play walks him";
}
}
