// The UI server: its place in the input stack, the reference display, windows in the frame,
// the mouse over the UI, and the capture a press over the UI takes.
#include "uifixture.h"

#include "gui/zguiwindow.h"
#include "input2/inputserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace uitest;
using input2test::Log;
using input2test::Recorder;
using Input2::InputEvent;

namespace
{
class UiServerTest : public UiTest
{
protected:
    // a mouse move to the position, 0 to 1 of the screen
    void MoveTo(float x, float y)
    {
        InputEvent e;
        e.SetType(InputEvent::MouseMove);
        e.SetRelMousePos(vector2(x, y));
        e.SetAbsMousePos(vector2(x * 1024.0f, y * 768.0f));
        this->input->PutEvent(e);
    }
    void Put(InputEvent::Type type, int button = InputEvent::LeftButton)
    {
        InputEvent e;
        e.SetType(type);
        e.SetButton(button);
        this->input->PutEvent(e);
    }
};
}

TEST_F(UiServerTest, TheUisHandlerIsOfferedEveryEventFirstThoughAttachedLast)
{
    ASSERT_EQ(3, this->input->GetNumInputHandlers());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetInputHandlerAt(0));
    this->ui->Close();
    EXPECT_EQ(2, this->input->GetNumInputHandlers());
    EXPECT_EQ(nullptr, this->ui->GetInputHandler());
}

TEST_F(UiServerTest, TheReferenceDisplayIs1024By768UnlessSetOtherwise)
{
    EXPECT_EQ(1024, this->ui->GetDisplayWidth());
    EXPECT_EQ(768, this->ui->GetDisplayHeight());
    this->ui->SetDisplaySize(800, 600);
    EXPECT_EQ(600, this->ui->GetDisplayHeight());
}

TEST_F(UiServerTest, TheMouseIsOverTheUiWhereAnOpenShownWindowIs)
{
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.1f, 0.1f), vector2(0.4f, 0.4f)));
    w->Open();
    this->MoveTo(0.2f, 0.3f);
    EXPECT_TRUE(this->ui->IsMouseOverGui());
    EXPECT_FLOAT_EQ(0.3f, this->ui->GetMousePos().y);
    EXPECT_FLOAT_EQ(0.2f * 1024.0f, this->ui->GetMousePixelPos().x);
    this->MoveTo(0.5f, 0.3f);
    EXPECT_FALSE(this->ui->IsMouseOverGui());
    this->MoveTo(0.2f, 0.3f);
    w->Hide();
    EXPECT_FALSE(this->ui->IsMouseOverGui());
    w->Show();
    EXPECT_TRUE(this->ui->IsMouseOverGui());
    w->Close();
    EXPECT_FALSE(this->ui->IsMouseOverGui());
}

TEST_F(UiServerTest, APressOverTheUiIsHiddenFromTheGameWhichGetsNoKeysUntilTheRelease)
{
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    this->MoveTo(0.25f, 0.25f);
    EXPECT_TRUE(game->OfType(InputEvent::MouseMove).empty());

    this->Put(InputEvent::MouseButtonDown);
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonDown).empty());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetMouseCapture());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetKeyboardCapture());
    this->Put(InputEvent::KeyDown);
    EXPECT_TRUE(game->OfType(InputEvent::KeyDown).empty());

    // dragged out over the 3D view: the release still belongs to the UI and ends the capture
    this->MoveTo(0.9f, 0.9f);
    EXPECT_EQ(1u, game->OfType(InputEvent::MouseMove).size());
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonUp).empty());
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());

    // away from the UI the game gets buttons and keys
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ(1u, game->OfType(InputEvent::MouseButtonDown).size());
    EXPECT_EQ(1u, game->OfType(InputEvent::KeyDown).size());
}

TEST_F(UiServerTest, KeysPassToTheGameWhileTheMouseIsOverAWindowUnlessAWindowTakesThem)
{
    Recorder* game = this->Attach(1, "game");
    AreaWindow* w = this->NewWindow("w", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    w->Open();
    this->MoveTo(0.25f, 0.25f);
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ(1u, game->OfType(InputEvent::KeyDown).size());
    w->takesInput = true;
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ(1u, game->OfType(InputEvent::KeyDown).size());
}

TEST_F(UiServerTest, APressOverTheEngineGuiBelongsToTheUiToo)
{
    Recorder* game = this->Attach(1, "game");
    ASSERT_TRUE(this->gui->Open());
    this->gui->NewWindow("zguiwindow", true)->SetModal(true);
    this->gui->Trigger();
    ASSERT_TRUE(this->gui->IsMouseOverGui());
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_TRUE(game->OfType(InputEvent::MouseButtonDown).empty());
    EXPECT_EQ(this->ui->GetInputHandler(), this->input->GetMouseCapture());
}

TEST_F(UiServerTest, AModalWindowAloneGetsTheInput)
{
    AreaWindow* a = this->NewWindow("a", rectangle(vector2(0.0f, 0.0f), vector2(0.2f, 0.2f)));
    AreaWindow* dialog = this->NewWindow("dialog", rectangle(vector2(0.5f, 0.5f), vector2(0.7f, 0.7f)));
    a->Open();
    dialog->SetModal(true);
    dialog->Open();
    EXPECT_EQ(dialog, this->ui->GetModalWindow());
    Log().clear();
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ((std::vector<std::string>{"dialog input 4"}), Log());

    // hiding it gives the input back to every window, oldest first
    dialog->Hide();
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
    Log().clear();
    this->Put(InputEvent::KeyDown);
    EXPECT_EQ((std::vector<std::string>{"a input 4", "dialog input 4"}), Log());
}

TEST_F(UiServerTest, AWindowClosedDuringTheFrameIsNotRunAndOneOpenedThenWaitsForTheNextFrame)
{
    AreaWindow* first = this->NewWindow("first", rectangle());
    AreaWindow* second = this->NewWindow("second", rectangle());
    AreaWindow* third = this->NewWindow("third", rectangle());
    first->Open();
    second->Open();
    static AreaWindow* toClose;
    static AreaWindow* toOpen;
    toClose = second;
    toOpen = third;
    first->onceHook = [](AreaWindow*) {
        toClose->Close();
        toOpen->Open();
    };
    Log().clear();
    this->ui->Trigger();
    EXPECT_EQ((std::vector<std::string>{"first frame"}), Log());
    EXPECT_EQ(2, this->ui->GetNumWindowEntries());
    EXPECT_EQ(third, this->ui->GetTopWindow());
    Log().clear();
    this->ui->Trigger();
    EXPECT_EQ((std::vector<std::string>{"first frame", "third frame"}), Log());
}

TEST_F(UiServerTest, TheTopWindowIsTheLastOpenedStillOpen)
{
    AreaWindow* a = this->NewWindow("a", rectangle());
    AreaWindow* b = this->NewWindow("b", rectangle());
    EXPECT_EQ(nullptr, this->ui->GetTopWindow());
    a->Open();
    b->Open();
    EXPECT_EQ(b, this->ui->GetTopWindow());
    b->Close();
    EXPECT_EQ(a, this->ui->GetTopWindow());
}

TEST_F(UiServerTest, ClosingTheServerClosesItsWindows)
{
    AreaWindow* a = this->NewWindow("a", rectangle());
    a->Open();
    this->ui->Close();
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(nullptr, a->GetResourceNode());
}

TEST_F(UiServerTest, MisusesAreFatal)
{
    const std::string file = "ui/server.cc";
    AreaWindow* a = this->NewWindow("a", rectangle());
    a->Open();
    EXPECT_ENGINE_DEATH(this->ui->AttachWindow(a), testenv::AssertionRegex("this->windows.Find(window) == 0", file));
    EXPECT_ENGINE_DEATH(this->ui->AttachWindow(nullptr), testenv::AssertionRegex("window", file));
    EXPECT_ENGINE_DEATH(this->ui->Open(), testenv::AssertionRegex("!this->isOpen", file));
    EXPECT_ENGINE_DEATH(UI::Server::Create(), testenv::AssertionRegex("0 == Singleton", file));
}
