// The sample's main menu state in the opened application: the engine menu exists exactly while
// the state is current; "New game" and "Quit" ask for their states
// after the frame, the other buttons for nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "appfixture.h"
#include "application/startmenustate.h"
#include "gui/zguiwidget.h"
#include "kernel/zkernelserver.h"

namespace
{
using apptest::AppTest;

// where the start-up script builds the menu
const char* const MenuPath = "/res/gui/UserRootWindow/MainMenu";

class StartMenuTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(this->OpenApp());
        this->menu = Application::StartMenuState::Create();
        this->menu->SetName("MainMenu");
        this->menu->SetResourceName("gui/mainmenu");
        this->menu->SetNewGameState("Game");
        this->app->AddStateHandler(this->menu);
        Application::StateHandler* game = Application::StateHandler::Create();
        game->SetName("Game");
        this->app->AddStateHandler(game);
    }

    static zGuiWidget* Button(const char* name)
    {
        zString path(MenuPath);
        path.Append("/Layout/");
        path.Append(name);
        return static_cast<zGuiWidget*>(zKernelServer::Instance()->Lookup(path.Get()));
    }

    Application::StartMenuState* menu = nullptr;
};

TEST_F(StartMenuTest, TheMenuLivesExactlyWhileTheStateIsCurrent)
{
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        this->app->SetState("MainMenu");
        ASSERT_NE(nullptr, this->menu->GetMenu());
        EXPECT_EQ(zKernelServer::Instance()->Lookup(MenuPath), this->menu->GetMenu());
        EXPECT_NE(nullptr, this->menu->GetWindow());

        this->app->SetState("Game");
        EXPECT_EQ(nullptr, this->menu->GetMenu());
        EXPECT_EQ(nullptr, zKernelServer::Instance()->Lookup(MenuPath));
    }
}

TEST_F(StartMenuTest, EnteredAgainWithoutLeavingKeepsOneMenu)
{
    this->app->SetState("MainMenu");
    this->menu->OnStateEnter("MainMenu");
    ASSERT_NE(nullptr, this->menu->GetMenu());
    zRoot* parent = this->menu->GetMenu()->GetParent();
    int menus = 0;
    for (zRoot* child = parent->GetHead(); child; child = child->GetSucc())
    {
        menus += (0 == strcmp("MainMenu", child->GetName())) ? 1 : 0;
    }
    EXPECT_EQ(1, menus);
    this->app->SetState("Game");
    EXPECT_EQ(nullptr, zKernelServer::Instance()->Lookup(MenuPath));
}

TEST_F(StartMenuTest, NewGameAndQuitAskForTheirStatesAfterTheFrame)
{
    struct Case
    {
        const char* button;
        const char* requested;  // "": nothing asked for
    };
    const Case cases[] = {{"NewGame", "Game"}, {"Quit", "Exit"}, {"Continue", ""}, {"Options", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        this->app->SetState("MainMenu");
        zGuiWidget* button = Button(c.button);
        ASSERT_NE(nullptr, button);
        button->OnAction();
        EXPECT_STREQ(c.requested, this->app->GetRequestedState().Get());
        // the switch waits for the main loop: the menu is still there
        EXPECT_STREQ("MainMenu", this->app->GetCurrentState().Get());
        this->app->SetState("Game");
    }
}
}
