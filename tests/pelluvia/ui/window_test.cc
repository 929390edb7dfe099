// Windows and their GUI resources: loading under "/res/gui", giving them back, a missing
// script, events to the handler, and the window's own checks.
#include "uifixture.h"

#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zkernelserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/eventhandler.h"

using namespace uitest;

namespace
{
class WindowTest : public UiTest
{
};

class CountingHandler : public UI::EventHandler
{
public:
    void HandleEvent(UI::Event* event) override { this->names.push_back(event->GetEventName().Get()); }
    std::vector<std::string> names;
};
}

TEST_F(WindowTest, TheFactoryMakesWindowsClosed)
{
    Ptr<Foundation::RefCounted> w = Foundation::Factory::Instance()->Create("UI::Window");
    ASSERT_TRUE(w->IsA(UI::Window::RTTI));
    EXPECT_FALSE(static_cast<UI::Window*>(w.get())->IsOpen());
    Ptr<Foundation::RefCounted> p = Foundation::Factory::Instance()->Create("UI::ProgressBarWindow");
    EXPECT_TRUE(p->IsA(UI::Window::RTTI));
}

TEST_F(WindowTest, OpeningLoadsTheResourceBelowTheGuiRootAndClosingGivesItBack)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    w->Open();
    EXPECT_TRUE(w->IsOpen());
    EXPECT_TRUE(w->IsShown());
    zRoot* node = w->GetResourceNode();
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(node, this->ks->Lookup("/res/gui/gui/test"));
    EXPECT_STREQ("ztransformnode", node->GetClass()->GetName());
    w->Close();
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(nullptr, w->GetResourceNode());
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/gui/test"));

    // opened again, the tree is loaded afresh
    w->Open();
    EXPECT_NE(nullptr, this->ks->Lookup("/res/gui/gui/test"));
}

TEST_F(WindowTest, WindowsOfOneResourceShareItsTreeUntilTheLastCloses)
{
    AreaWindow* a = this->NewWindow("a", rectangle());
    AreaWindow* b = this->NewWindow("b", rectangle());
    a->Open();
    b->Open();
    EXPECT_EQ(a->GetResourceNode(), b->GetResourceNode());
    a->Close();
    EXPECT_NE(nullptr, this->ks->Lookup("/res/gui/gui/test"));
    b->Close();
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/gui/test"));
}

TEST_F(WindowTest, AMissingResourceIsLoggedAndTheWindowOpensWithoutIt)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    w->SetResourceName("gui/nosuchwindow");
    const std::string out = kerneltest::CaptureOutput([&] { w->Open(); });
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(nullptr, w->GetResourceNode());
    EXPECT_NE(std::string::npos, out.find("gui/nosuchwindow")) << out;
    EXPECT_NE(std::string::npos, out.find("gfxlib:gui/nosuchwindow.z2")) << out;
}

TEST_F(WindowTest, ShowOpensAClosedWindowAndModalityFollowsTheFlag)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    w->SetModal(true);
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
    w->Show();
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w, this->ui->GetModalWindow());
    w->SetModal(false);
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
    w->SetModal(true);
    EXPECT_EQ(w, this->ui->GetModalWindow());
    w->Close();
    EXPECT_EQ(nullptr, this->ui->GetModalWindow());
}

TEST_F(WindowTest, EventsGoToTheHandlerAndAreDroppedWithoutOne)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    Ptr<UI::Event> event = UI::Event::Create();
    event->SetEventName("OK");
    w->OnEvent(event.get());
    Ptr<CountingHandler> handler(new CountingHandler);
    w->SetEventHandler(handler.get());
    w->OnEvent(event.get());
    EXPECT_EQ((std::vector<std::string>{"OK"}), handler->names);
}

TEST_F(WindowTest, MisusesAreFatal)
{
    const std::string file = "ui/window.cc";
    AreaWindow* w = this->NewWindow("w", rectangle());
    EXPECT_ENGINE_DEATH(w->SetEventHandler(nullptr), testenv::AssertionRegex("h", file));
    EXPECT_ENGINE_DEATH(w->OnEvent(nullptr), testenv::AssertionRegex("e", file));
    w->SetResourceName("");
    EXPECT_ENGINE_DEATH(w->Open(), testenv::AssertionRegex("this->resName.IsValid()", file));
    w->SetResourceName("gui/test");
    w->Open();
    EXPECT_ENGINE_DEATH(w->Open(), testenv::AssertionRegex("!this->IsOpen()", file));
}
