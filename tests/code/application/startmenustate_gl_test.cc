// The sample's main menu state in the opened application: its framework window exists exactly
// while the state is current; a click on "New game" or "Quit" asks for their states after the
// frame, the other buttons for nothing; the volume slider sets the music's volume.
#include <gtest/gtest.h>

#include "appfixture.h"
#include "application/startmenustate.h"
#include "foundation/server.h"
#include "script/zscriptserver.h"
#include "ui/canvas.h"
#include "ui/server.h"
#include "ui/slider.h"
#include "ui/textbutton.h"
#include "ui/window.h"

namespace
{
using apptest::AppTest;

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

    // an element of the menu's frame, or null
    UI::Element* Part(const char* name)
    {
        UI::Window* w = this->menu->GetWindow();
        UI::Element* frame = (w && w->GetCanvas()) ? w->GetCanvas()->FindChildElement("menu") : nullptr;
        return frame ? frame->FindChildElement(name) : nullptr;
    }

    // the left button down and up over the element's middle, through the UI's input
    static void Click(UI::Element* e)
    {
        const vector2 p = e->GetScreenPosition();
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

    static float MusicVolume()
    {
        zString result;
        EXPECT_TRUE(Foundation::Server::Instance()->GetScriptServer()->Run("/sys/servers/audio.getmastervolume Music",
                                                                            result));
        return float(atof(result.Get()));
    }

    Application::StartMenuState* menu = nullptr;
};

TEST_F(StartMenuTest, TheMenuWindowLivesExactlyWhileTheStateIsCurrent)
{
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        this->app->SetState("MainMenu");
        ASSERT_NE(nullptr, this->menu->GetWindow());
        EXPECT_TRUE(this->menu->GetWindow()->IsOpen());
        for (const char* name : {"NewGame", "Continue", "Options", "Quit"})
        {
            UI::Element* b = this->Part(name);
            ASSERT_NE(nullptr, b) << name;
            EXPECT_TRUE(b->IsA(UI::TextButton::RTTI)) << name;
        }
        this->app->SetState("Game");
        EXPECT_EQ(nullptr, this->menu->GetWindow());
    }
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
        UI::Element* button = this->Part(c.button);
        ASSERT_NE(nullptr, button);
        Click(button);
        EXPECT_STREQ(c.requested, this->app->GetRequestedState().Get());
        // the switch waits for the main loop: the menu is still there
        EXPECT_STREQ("MainMenu", this->app->GetCurrentState().Get());
        this->app->SetState("Game");
    }
}

TEST_F(StartMenuTest, TheVolumeSliderSetsTheMusicVolume)
{
    this->app->SetState("MainMenu");
    UI::Element* e = this->Part("volume");
    ASSERT_NE(nullptr, e);
    ASSERT_TRUE(e->IsA(UI::Slider::RTTI));
    auto* slider = static_cast<UI::Slider*>(e);
    // the value grows to the right: a click right of the knob pages up
    const rectangle track = slider->GetRange()->GetScreenSpaceRect();
    const vector2 right(track.hi.x - 0.01f, track.midpoint().y);
    EXPECT_TRUE(slider->OnLeftButtonDown(right));
    EXPECT_NEAR(0.1f, slider->GetValue(), 1e-5f);
    EXPECT_NEAR(0.1f / 0.9f, MusicVolume(), 1e-3f);
    slider->StepUp(10.0f);
    EXPECT_NEAR(1.0f, MusicVolume(), 1e-3f);
    this->app->SetState("Game");
}
}
