// The main menu's questions in the game's program, on the built sample, asked and answered with the
// window system's mouse and keys as a player answers them: Escape is every question's Cancel (the
// menu's "Quit" question and the options' restart question shown over the menu), and a question
// goes with the menu it stands over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "application/guistatehandler.h"
#include "code/application/vekapptest.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/menu/questionwindow.h"
#include "ui/menu/quitgamewindow.h"

namespace
{
using apptest::VekAppTest;

class QuestionsTest : public VekAppTest
{
protected:
    // the window system's mouse clicks the middle of the element
    void ClickOn(UI::Element* e)
    {
        ASSERT_NE(nullptr, e);
        this->ClickOnScreen(e->GetScreenSpaceRect().midpoint());
    }
    void ClickMenu(const char* button)
    {
        this->ClickOn(Part(this->Menu()->GetWindow(), button));
    }
    // the options' graphics level "Low" and "Ok": the menu again, the restart question over it
    void AskForARestart()
    {
        this->ClickMenu("Options");
        ASSERT_TRUE(this->StepUntil("OptionsScreen", 5));
        UI::Window* options =
            static_cast<Application::GuiStateHandler*>(this->app->FindStateHandlerByName("OptionsScreen"))->GetWindow();
        UI::Element* graphics = Part(options, "graphics");
        ASSERT_NE(nullptr, graphics);
        this->ClickOn(graphics->FindChildElement("GraphicsLow"));
        this->ClickOn(Part(options, "Ok"));
        ASSERT_TRUE(this->StepUntil("MainScreen", 5));
    }
};

// Escape answers the question over the main menu as its Cancel does: "Back Button", the question
// gone within its closing frames, the menu still there taking clicks, and nothing of OK done (the
// program goes on; the restart question puts the graphics level back).
TEST_F(QuestionsTest, EscapeAnswersTheMainMenusQuestionsAsCancel)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    const zString level = this->app->GetGraphicsSetting();
    const struct
    {
        const char* label;
        std::function<void()> ask;
        std::function<UI::QuestionWindow*()> question;
    } rows[] = {
        {"Quit", [this] { this->ClickMenu("Quit"); }, [this] { return this->app->GetQuitGameWindow(); }},
        {"restart", [this] { this->AskForARestart(); }, [this] { return this->app->GetOkCancelWindow(); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        row.ask();
        UI::QuestionWindow* question = row.question();
        ASSERT_TRUE(question->IsAsking());
        ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
        const int sounds = apptest::LiveSounds("Back Button");

        apptest::PressEscape();
        this->Step();
        EXPECT_FALSE(question->IsAsking()) << "Escape answered the question";
        EXPECT_EQ(sounds + 1, apptest::LiveSounds("Back Button"));
        this->Step();
        this->Step();
        EXPECT_FALSE(question->IsOpen()) << "and it closed";
        EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
        EXPECT_FALSE(this->app->GetRequestedState().IsValid()) << "OK's state was not asked for";
        EXPECT_STREQ(level.Get(), this->app->GetGraphicsSetting().Get());
        EXPECT_TRUE(this->Menu()->GetWindow()->IsShown());
    }
    // the menu takes the player's clicks again: "Quit" asks once more
    this->ClickMenu("Quit");
    EXPECT_TRUE(this->app->GetQuitGameWindow()->IsAsking());
}

// A question the main menu asked goes with it, answered or not, whatever takes the menu away.
TEST_F(QuestionsTest, TheMenusQuestionGoesWithTheMenu)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    this->ClickMenu("Quit");
    ASSERT_TRUE(this->app->GetQuitGameWindow()->IsAsking());
    this->app->RequestState("CreditsScreen");
    this->Step();
    ASSERT_STREQ("CreditsScreen", this->app->GetCurrentState().Get());
    EXPECT_FALSE(this->app->GetQuitGameWindow()->IsOpen());
    EXPECT_FALSE(UI::QuestionWindow::AnyAsking());
}
}
