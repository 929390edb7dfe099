// Windows and their GUI resources: loading under "/res/gui", giving them back, a missing
// script, the element tree built from the resource, the hit test, events to the handler, and
// the window's own checks.
#include "uifixture.h"

#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zkernelserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "file/zfileserver2.h"
#include "ui/button.h"
#include "ui/eventhandler.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/progressbarwindow.h"
#include "ui/slider.h"
#include "ui/textbutton.h"
#include "ui/tiledlabel.h"

using namespace uitest;

namespace
{
class WindowTest : public UiTest
{
};

// Keeps event names like NameHandler, but has no hook.
class CountingHandler : public UI::EventHandler
{
public:
    void HandleEvent(UI::Event* event) override { this->names.push_back(event->GetEventName().Get()); }
    std::vector<std::string> names;
};
}

// Windows are made by their class, never by a name from data: the factory does not know them.
TEST_F(WindowTest, ANewWindowIsClosedAndNotMadeByName)
{
    Ptr<UI::Window> w = UI::Window::Create();
    EXPECT_FALSE(w->IsOpen());
    // Made by its own Create and still a UI::Window by RTTI, though the factory knows neither
    // name.
    Ptr<UI::ProgressBarWindow> p = UI::ProgressBarWindow::Create();
    EXPECT_TRUE(p->IsA(UI::Window::RTTI));
    EXPECT_FALSE(Foundation::Factory::Instance()->ClassExists("UI::Window"));
    EXPECT_FALSE(Foundation::Factory::Instance()->ClassExists("UI::ProgressBarWindow"));
}

TEST_F(WindowTest, OpeningLoadsTheResourceBelowTheGuiRootAndClosingGivesItBack)
{
    // An empty area will do, as nothing here asks for a hit test.
    AreaWindow* w = this->NewWindow("w", rectangle());
    w->Open();
    EXPECT_TRUE(w->IsOpen());
    EXPECT_TRUE(w->IsShown());
    zRoot* node = w->GetResourceNode();
    ASSERT_NE(nullptr, node);
    // The resource name is appended whole to "/res/gui/", so "gui/test" yields the doubled "gui".
    EXPECT_EQ(node, this->ks->Lookup("/res/gui/gui/test"));
    EXPECT_STREQ("ztransformnode", node->GetClass()->GetName());
    w->Close();
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(nullptr, w->GetResourceNode());
    // This window was the only user of the tree, so closing it removes the node and not just the
    // window's pointer to it.
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/gui/test"));

    // opened again, the tree is loaded afresh
    w->Open();
    // The window is left open on purpose of the check alone; TearDown closes it.
    EXPECT_NE(nullptr, this->ks->Lookup("/res/gui/gui/test"));
}

// Two open copies of one resource (two fades, a menu over its own copy) must not drive each
// other's nodes, and a window opened again reads the resource, not what a copy left behind.
TEST_F(WindowTest, EachWindowOfOneResourceLoadsATreeOfItsOwn)
{
    // The canvas fills the view and holds one frame, "panel", whose position shows whose nodes
    // were moved.
    this->WriteResource("gui/menu", ".setlocalbox 0 0 0 2 1.5 0.1\n"
                                    "new ztransformnode panel\n"
                                    "sel panel\n"
                                    ".setstringattr ysGui true\n"
                                    ".setstringattr ysGuiType Frame\n"
                                    ".setlocalbox 0 0 0 0.5 0.5 0.1\n"
                                    "sel ..\n");
    auto open = [](const char* name) {
        Ptr<UI::Window> w = UI::Window::Create();
        w->SetResourceName("gui/menu");
        w->Open();
        // An EXPECT and not an ASSERT, because a fatal assertion returns void and this lambda
        // returns the window. The name only labels a failure.
        EXPECT_NE(nullptr, w->GetResourceNode()) << name;
        return w;
    };
    auto panel = [](UI::Window* w) { return w->GetCanvas()->FindChildElement("panel"); };
    Ptr<UI::Window> a = open("a");
    Ptr<UI::Window> b = open("b");
    EXPECT_NE(a->GetResourceNode(), b->GetResourceNode());
    EXPECT_EQ(a->GetResourceNode(), this->ks->Lookup("/res/gui/gui/menu"));
    // The first copy has the plain name, and the second, loaded while the first is open, gets ".2"
    // appended.
    EXPECT_EQ(b->GetResourceNode(), this->ks->Lookup("/res/gui/gui/menu.2"));
    const vector2 start = panel(a.get())->GetScreenPosition();
    // Only b's panel is moved. With shared nodes a's panel would follow, and the two checks below
    // would fail.
    panel(b.get())->SetScreenPosition(vector2(0.8f, 0.8f));
    EXPECT_NEAR(start.x, panel(a.get())->GetScreenPosition().x, 1e-5f);
    EXPECT_NEAR(start.y, panel(a.get())->GetScreenPosition().y, 1e-5f);

    // a opened again while b is open: the resource's place, not b's
    a->Close();
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/gui/menu"));
    EXPECT_NE(nullptr, this->ks->Lookup("/res/gui/gui/menu.2"));
    // The plain name is free again although ".2" is still in use, so a is loaded from the
    // resource: its panel is back at start while b's stays at 0.8.
    a->Open();
    EXPECT_NEAR(start.x, panel(a.get())->GetScreenPosition().x, 1e-5f);
    EXPECT_NEAR(0.8f, panel(b.get())->GetScreenPosition().x, 1e-5f);
    a->Close();
    b->Close();
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/gui/menu"));
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/gui/menu.2"));
}

TEST_F(WindowTest, AMissingResourceIsLoggedAndTheWindowOpensWithoutIt)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    w->SetResourceName("gui/nosuchwindow");
    // Opening is wrapped so that the logged message can be searched. The window still counts as
    // open, only without a resource node.
    const std::string out = kerneltest::CaptureOutput([&] { w->Open(); });
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(nullptr, w->GetResourceNode());
    EXPECT_NE(std::string::npos, out.find("gui/nosuchwindow")) << out;
    EXPECT_NE(std::string::npos, out.find("gfxlib:gui/nosuchwindow.z2")) << out;
    const std::string line = "UI::Canvas::OnCreate(): graphics resource doesn't exist 'gfxlib:gui/nosuchwindow.z2'!";
    const size_t first = out.find(line);
    EXPECT_NE(std::string::npos, first) << out;
    // Searching again from one past the first hit shows that the line came once. Were it absent,
    // first + 1 would wrap round to 0, the search would find nothing again, and only the check
    // above would fail.
    EXPECT_EQ(std::string::npos, out.find(line, first + 1)) << out;
    ASSERT_NE(nullptr, w->GetCanvas());
    // The canvas object exists even though its resource does not, so callers tell the two cases
    // apart by IsValid and not by a null pointer.
    EXPECT_FALSE(w->GetCanvas()->IsValid());
    EXPECT_EQ(0, w->GetCanvas()->GetNumChildElements());
    // a window without elements covers nothing, takes no input and closes cleanly
    Ptr<UI::Window> plain = UI::Window::Create();
    plain->SetResourceName("gui/nosuchwindow");
    // Captured only to keep the expected message out of the test's output.
    kerneltest::CaptureOutput([&] { plain->Open(); });
    EXPECT_FALSE(plain->Inside(vector2(0.5f, 0.5f)));
    Input2::InputEvent key;
    key.SetType(Input2::InputEvent::KeyDown);
    EXPECT_FALSE(plain->HandleInput(key));
    // Frame and render are called directly, to show that both cope with a canvas that has no node.
    plain->OnFrame();
    plain->OnRender();
    plain->Close();
    w->Close();
    EXPECT_EQ(nullptr, w->GetCanvas());
}

TEST_F(WindowTest, OpeningBuildsTheElementTreeAndReopeningBuildsAFreshOne)
{
    this->WriteResource("gui/menu", ".setlocalbox 0 0 0 2 1.5 0.1\n"
                                    "new ztransformnode panel\n"
                                    "sel panel\n"
                                    ".setstringattr ysGui true\n"
                                    ".setstringattr ysGuiType Frame\n"
                                    ".setboolattr ysGuiClickThrough true\n"
                                    ".setlocalbox 0 0 0 1 1 0.1\n"
                                    "sel ..\n");
    Ptr<UI::Window> w = UI::Window::Create();
    w->SetResourceName("gui/menu");
    w->Open();
    UI::Canvas* canvas = w->GetCanvas();
    ASSERT_NE(nullptr, canvas);
    EXPECT_TRUE(canvas->IsValid());
    EXPECT_EQ(w.get(), canvas->GetWindow());
    // The canvas is named after the last part of the resource name, "menu" out of "gui/menu".
    EXPECT_STREQ("menu", canvas->GetName().Get());
    UI::Element* panel = canvas->FindChildElement("panel");
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(w.get(), panel->GetWindow());
    EXPECT_TRUE(panel->IsClickThrough());
    // This reference keeps the old element alive past Close. Without it the new panel could be
    // given the same address, and comparing the pointers below would prove nothing.
    Ptr<UI::Element> oldPanel(panel);
    // A state that is not in the resource: if the reopened panel is visible, it was built anew and
    // not carried over.
    panel->SetVisible(false);

    w->Close();
    // Closing the window ends the element, even though the test still holds the object.
    EXPECT_FALSE(oldPanel->IsValid());
    w->Open();
    UI::Element* fresh = w->GetCanvas()->FindChildElement("panel");
    ASSERT_NE(nullptr, fresh);
    EXPECT_NE(oldPanel.get(), fresh);
    EXPECT_TRUE(fresh->IsVisible());
    EXPECT_TRUE(fresh->IsClickThrough());

    // hiding hides the elements; the window stays open
    w->Hide();
    EXPECT_FALSE(fresh->IsVisible());
    // The canvas covers the screen, so the middle is missed only because the window is hidden; it
    // is hit again after Show.
    EXPECT_FALSE(w->Inside(vector2(0.5f, 0.5f)));
    w->Show();
    EXPECT_TRUE(fresh->IsVisible());
    EXPECT_TRUE(w->Inside(vector2(0.5f, 0.5f)));
    w->Close();
}

TEST_F(WindowTest, TheChildrenOnlyHitTestLetsBackgroundClicksReachTheGame)
{
    // a canvas over the whole screen with a bar in the lower left corner (x 0 to 0.25, y 2/3
    // to 1); the bar, a frame, is where its part is
    this->WriteResource("gui/bar", ".setlocalbox 0 0 0 2 1.5 0.1\n"
                                   "new ztransformnode bar\n"
                                   "sel bar\n"
                                   ".setstringattr ysGui true\n"
                                   ".setstringattr ysGuiType Frame\n"
                                   ".setposition -1.5 -1 0\n"
                                   ".setlocalbox 0 0 0 0.5 0.5 0.1\n"
                                   "sel ..\n");
    // Receives the events that the windows leave, as the game behind the UI would.
    input2test::Recorder* game = this->Attach(1, "game");
    Ptr<UI::Window> w = UI::Window::Create();
    w->SetResourceName("gui/bar");
    w->Open();
    // The frame counts as hit only where it has a child, so this part covers it completely.
    this->AddControl(w->GetCanvas()->FindChildElement("bar"), "part", vector3(0.0f, 0.0f, 0.0f),
                     vector3(0.5f, 0.5f, 0.1f));
    const vector2 background(0.5f, 0.5f);
    // The x of 0.125 is the bar's middle, (-1.5 + 2) / 4. The y of 0.8 is -0.9 in the view,
    // between the bar's edges at -1.5 and -0.5.
    const vector2 overBar(0.125f, 0.8f);
    EXPECT_TRUE(w->Inside(background));
    w->SetChildrenOnlyHitTest(true);
    EXPECT_FALSE(w->Inside(background));
    EXPECT_TRUE(w->Inside(overBar));

    this->MoveTo(background.x, background.y);
    this->Put(Input2::InputEvent::MouseButtonDown);
    this->Put(Input2::InputEvent::MouseButtonUp);
    // The press on the background passed through the window and reached the game.
    EXPECT_EQ(1u, game->OfType(Input2::InputEvent::MouseButtonDown).size());
    this->MoveTo(overBar.x, overBar.y);
    this->Put(Input2::InputEvent::MouseButtonDown);
    this->Put(Input2::InputEvent::MouseButtonUp);
    // Still one: the press on the bar stayed with the window. The part has consumes false, so it
    // is the hit test that holds the click back and not the control's answer.
    EXPECT_EQ(1u, game->OfType(Input2::InputEvent::MouseButtonDown).size());
    EXPECT_TRUE(game->OfType(Input2::InputEvent::MouseButtonUp).size() == 1u);
    w->Close();
}

TEST_F(WindowTest, AWindowClosedByItsOwnElementsInputSurvivesTheCall)
{
    Ptr<UI::Window> w = UI::Window::Create();
    w->SetResourceName("gui/test");
    w->Open();
    RecordingControl* a = this->AddControl(w->GetCanvas(), "a", vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 1.5f, 0.1f));
    RecordingControl* b = this->AddControl(w->GetCanvas(), "b", vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 1.5f, 0.1f));
    // Were the key to reach b, HandleInput would return true and "b 4" would be in the log, so
    // both checks below would notice.
    b->consumes = true;
    // The hook is a plain function pointer, so its lambda cannot capture w; a static is reachable
    // without a capture.
    static UI::Window* window;
    window = w.get();
    a->onceHook = [](RecordingControl*) { window->Close(); };
    // Drops what opening and building may have logged, so that the comparison sees the key alone.
    input2test::Log().clear();
    Input2::InputEvent key;
    key.SetType(Input2::InputEvent::KeyDown);
    EXPECT_FALSE(w->HandleInput(key));
    // the sibling of the closed window's element sees nothing
    EXPECT_EQ((std::vector<std::string>{"a 4"}), input2test::Log());
    EXPECT_FALSE(w->IsOpen());
}

// A handler of an event posted while the window renders (a list's "UI_LUPDATE") closes the
// window: the render ends there, and the elements after the one that posted are not rendered.
TEST_F(WindowTest, AWindowClosedByAnEventPostedWhileItRendersSurvivesTheRender)
{
    // Posts its own label as an event each time it is rendered, so the handler's list shows which
    // controls were rendered and in what order.
    struct PostingControl : RecordingControl
    {
        explicit PostingControl(const std::string& name) : RecordingControl(name) {}
        void OnRender() override
        {
            RecordingControl::OnRender();
            // The post comes last, since the handler may close the window during this call and
            // nothing of the control is needed afterwards.
            this->PutEvent(zString(this->label.c_str()));
        }
    };
    Ptr<UI::Window> w = UI::Window::Create();
    w->SetResourceName("gui/test");
    Ptr<NameHandler> handler(new NameHandler);
    w->SetEventHandler(handler.get());
    w->Open();
    UI::Canvas* canvas = w->GetCanvas();
    // Added in this order, so "first" is rendered and posts before "second".
    for (const char* name : {"first", "second"})
    {
        zTransformNode* node = this->NewNode(canvas->GetGfxNode(), name, "", vector3(0.0f, 0.0f, 0.0f),
                                             vector3(0.0f, 0.0f, 0.0f), vector3(0.1f, 0.1f, 0.1f));
        Ptr<PostingControl> control(new PostingControl(name));
        control->SetGfxNode(node);
        control->SetWindow(w.get());
        canvas->AddChildElement(control.get());
    }
    static UI::Window* window;
    window = w.get();
    // The hook runs for the first event only. A second render would still add "second" to the
    // list, and the comparison below would fail.
    handler->onceHook = [](UI::Event*) { window->Close(); };
    this->ui->Render();
    EXPECT_EQ((std::vector<std::string>{"first"}), handler->names);
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(nullptr, w->GetCanvas());
    // the next frame finds the window gone
    this->ui->Trigger();
    this->ui->Render();
    EXPECT_EQ(nullptr, this->ui->GetTopWindow());
}

TEST_F(WindowTest, TheSampleMainMenuHasItsBackdropPanelButtonsAndVolumeSlider)
{
    // Replaces the temporary folder that SetUp assigned, so "gfxlib:" now reads the sample's
    // exported data and not scripts written by the test.
    zFileServer2::Instance()->SetAssign("gfxlib", BRINHOLT_DATA_DIR "/export/gfxlib/");
    zFileServer2::Instance()->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    Ptr<UI::Window> w = UI::Window::Create();
    w->SetResourceName("gui/mainmenu");
    w->Open();
    UI::Canvas* canvas = w->GetCanvas();
    ASSERT_NE(nullptr, canvas);
    ASSERT_TRUE(canvas->IsValid());
    UI::Element* backdrop = canvas->FindChildElement("backdrop");
    ASSERT_NE(nullptr, backdrop);
    EXPECT_TRUE(backdrop->IsA(UI::Label::RTTI));
    UI::Element* menu = canvas->FindChildElement("menu");
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->IsA(UI::Frame::RTTI));
    // the frame in the middle of the screen
    const rectangle& r = menu->GetScreenSpaceRect();
    // Across the screen the frame is centred: 0.35 to 0.65 is -0.6 to 0.6 in the view. Its
    // vertical middle is 0.58, a little below the screen's.
    EXPECT_NEAR(0.35f, r.lo.x, 1e-3f);
    EXPECT_NEAR(0.65f, r.hi.x, 1e-3f);
    EXPECT_NEAR(0.38f, r.lo.y, 2e-3f);
    EXPECT_NEAR(0.78f, r.hi.y, 2e-3f);
    UI::Element* panel = menu->FindChildElement("panel");
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->IsA(UI::TiledLabel::RTTI));
    // the four buttons from top to bottom, each posting its name
    const char* const names[] = {"NewGame", "Continue", "Options", "Quit"};
    const char* const texts[] = {"New game", "Continue", "Options", "Quit"};
    float above = 0.0f;
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(names[i]);
        UI::Element* b = menu->FindChildElement(names[i]);
        ASSERT_NE(nullptr, b);
        // The type is asserted before the static_cast below, which does no check of its own.
        ASSERT_TRUE(b->IsA(UI::TextButton::RTTI));
        auto* button = static_cast<UI::TextButton*>(b);
        EXPECT_STREQ(names[i], button->GetEvent().Get());
        EXPECT_STREQ(texts[i], button->GetText().Get());
        // Screen y grows downwards, so each button has to lie further down than the one before.
        // Starting at 0, the first only has to be below the top edge.
        EXPECT_GT(button->GetScreenPosition().y, above);
        above = button->GetScreenPosition().y;
    }
    UI::Element* volume = menu->FindChildElement("volume");
    ASSERT_NE(nullptr, volume);
    ASSERT_TRUE(volume->IsA(UI::Slider::RTTI));
    auto* slider = static_cast<UI::Slider*>(volume);
    EXPECT_TRUE(slider->IsHorizontal());
    EXPECT_EQ(1, slider->GetDirection());
    // below the buttons; its knob a tenth of the track at its left end
    EXPECT_GT(slider->GetScreenPosition().y, above);
    const rectangle track = slider->GetRange()->GetScreenSpaceRect();
    const rectangle knob = slider->GetKnob()->GetScreenSpaceRect();
    EXPECT_NEAR(track.width() * 0.1f, knob.width(), 1e-4f);
    EXPECT_NEAR(track.lo.x, knob.lo.x, 1e-4f);
    w->Close();
}

TEST_F(WindowTest, ShowOpensAClosedWindowAndModalityFollowsTheFlag)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    w->SetModal(true);
    // The flag alone does not count: the window becomes the modal one only when it is open as
    // well.
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
    w->Show();
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w, this->ui->GetModalWindow());
    // Changing the flag on an open window takes effect at once, in both directions.
    w->SetModal(false);
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
    w->SetModal(true);
    EXPECT_EQ(w, this->ui->GetModalWindow());
    w->Close();
    // The flag is still set here; closing is what ends the modality.
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
}

// A button lights where the mouse is among the windows that take the mouse, and follows as soon
// as the window taking it changes, with no move needed: a modal window opening over it puts it
// out; closing that window (or showing its hidden window again) lights it when the mouse stands
// on it then, and only then.
TEST_F(WindowTest, AButtonsHighlightFollowsTheMouseAsTheWindowTakingTheMouseChanges)
{
    // Script text for one button with a shape, 0.4 by 0.2 in the view. The two closing "sel .."
    // lead from the shape back to the button's parent, so the text can follow the canvas's own
    // commands.
    auto buttonAt = [](const std::string& name, const std::string& x) {
        return "new ztransformnode " + name + "\nsel " + name +
               "\n.setstringattr ysGui true\n.setstringattr ysGuiType Button\n.setstringattr ysGuiEvent Go\n"
               ".setposition " + x + " 0 0\n.setlocalbox 0 0 0 0.2 0.1 0.01\n"
               "new zshapenode shape\nsel shape\n.settexture DiffMap0 textures:system/white.dds\nsel ..\nsel ..\n";
    };
    // At x -1 the button "go" covers 0.2 to 0.3 of the screen's width, around (0.25, 0.5).
    this->WriteResource("gui/under", ".setlocalbox 0 0 0 2 1.5 0.1\n" + buttonAt("go", "-1"));
    // This canvas covers only 0.375 to 0.625 of the width, so it does not lie over "go". It takes
    // the mouse from there because it is modal, not because it is in the way.
    this->WriteResource("gui/over", ".setlocalbox 0 0 0 0.5 0.5 0.1\n" + buttonAt("ok", "1"));
    Ptr<UI::Window> under = UI::Window::Create();
    under->SetResourceName("gui/under");
    under->Open();
    Ptr<UI::Window> over = UI::Window::Create();
    over->SetResourceName("gui/over");
    over->SetModal(true);
    auto* go = static_cast<UI::Button*>(under->GetCanvas()->FindChildElement("go"));
    ASSERT_TRUE(go && go->IsA(UI::Button::RTTI));
    const vector2 onGo = go->GetScreenSpaceRect().midpoint();
    const vector2 away(0.9f, 0.9f);
    // If this point were on the button, the checks with the mouse away would prove nothing.
    ASSERT_FALSE(go->Inside(away));
    this->MoveTo(onGo.x, onGo.y);
    ASSERT_TRUE(go->IsMouseOver());

    over->Open();
    EXPECT_FALSE(go->IsMouseOver()) << "the modal window over it takes the mouse";
    // The mouse leaves while the modal window is open, so closing it must not bring back the
    // highlight from before.
    this->MoveTo(away.x, away.y);
    over->Close();
    EXPECT_FALSE(go->IsMouseOver()) << "closed with the mouse away from the button";

    over->Open();
    // The mouse returns under the modal window. The button stays dark for now, but the position
    // counts once that window closes.
    this->MoveTo(onGo.x, onGo.y);
    EXPECT_FALSE(go->IsMouseOver()) << "the move went to the modal window";
    // a window opened under the modal one lights nothing either
    Ptr<UI::Window> second = UI::Window::Create();
    // A second copy of the same resource, so its button lies at the same place as "go" and under
    // the mouse.
    second->SetResourceName("gui/under");
    second->Open();
    auto* secondGo = static_cast<UI::Button*>(second->GetCanvas()->FindChildElement("go"));
    ASSERT_NE(nullptr, secondGo);
    EXPECT_FALSE(secondGo->IsMouseOver()) << "opened under the modal window";
    over->Close();
    EXPECT_TRUE(go->IsMouseOver()) << "closed with the mouse on the button";
    // Both copies light up without a move, as the mouse stands on both buttons.
    EXPECT_TRUE(secondGo->IsMouseOver());
    // Closed so that the remaining checks concern the first window alone.
    second->Close();

    under->Hide();
    EXPECT_FALSE(go->IsMouseOver()) << "hidden";
    under->Show();
    EXPECT_TRUE(go->IsMouseOver()) << "shown again under the mouse";
    // This time the mouse goes away and comes back while the window is hidden, so Show has to go
    // by where the mouse is now and not by a remembered highlight.
    under->Hide();
    this->MoveTo(away.x, away.y);
    this->MoveTo(onGo.x, onGo.y);
    EXPECT_FALSE(go->IsMouseOver());
    under->Show();
    EXPECT_TRUE(go->IsMouseOver()) << "the mouse came while it was hidden";
    under->Close();
}

TEST_F(WindowTest, EventsGoToTheHandlerAndAreDroppedWithoutOne)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    Ptr<UI::Event> event = UI::Event::Create();
    event->SetEventName("OK");
    // The window has no handler yet, and it is not open either. The event is dropped and not kept
    // for later, which is why the list below holds "OK" once although it is sent twice.
    w->OnEvent(event.get());
    Ptr<CountingHandler> handler(new CountingHandler);
    w->SetEventHandler(handler.get());
    w->OnEvent(event.get());
    EXPECT_EQ((std::vector<std::string>{"OK"}), handler->names);
}

TEST_F(WindowTest, MisusesAreFatal)
{
    // Each expected message is matched together with its source file, so an assertion that fails
    // elsewhere does not satisfy the check.
    const std::string file = "ui/window.cc";
    AreaWindow* w = this->NewWindow("w", rectangle());
    EXPECT_ENGINE_DEATH(w->SetEventHandler(nullptr), testenv::AssertionRegex("h", file));
    EXPECT_ENGINE_DEATH(w->OnEvent(nullptr), testenv::AssertionRegex("e", file));
    w->SetResourceName("");
    EXPECT_ENGINE_DEATH(w->Open(), testenv::AssertionRegex("this->resName.IsValid()", file));
    w->SetResourceName("gui/test");
    // A proper open, so that the next one meets a window that is already open.
    w->Open();
    EXPECT_ENGINE_DEATH(w->Open(), testenv::AssertionRegex("!this->IsOpen()", file));
    // a resource without a canvas node is broken content
    this->WriteResource("gui/nocanvas", "");
    const std::string path = this->gfxlibDir + "/gui/nocanvas.z2";
    // WriteResource puts the canvas settings into each script, so the file is written over with
    // the header line alone. The node then loads, but is no canvas.
    ASSERT_TRUE(testenv::WriteFile(path, "# $parser:ztclserver$ $class:ztransformnode$\n"));
    Ptr<UI::Window> bare = UI::Window::Create();
    bare->SetResourceName("gui/nocanvas");
    // The check sits in the canvas and not in the window. A file that is absent is only logged,
    // while one that loads without a canvas node is fatal.
    EXPECT_ENGINE_DEATH(bare->Open(), testenv::AssertionRegex("canvasNode", "ui/canvas.cc"));
}
